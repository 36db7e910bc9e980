"""Two programs over one alarm.lst, as the same user runs them on two displays (a VNC session
beside the local one): each on its own X server with its own runtime folder, so each is the
single instance of its display. A due alarm with a program to run fires once in all (one
notification window, the program run once), also when the lock file cannot be used (a folder
stands in its place, so the programs lock the list's folder); and alarms added in both, one of
them while the other program's editor was open, all end up in the list file."""

import os
import tempfile
import time

from seat import (NOTIFICATION_SIZE, Notification, OptionsWindow, alarm_record, marker_script,
                  read_alarms, wait_for_strip, windows_of)
from xharness import XSession, fail, main

# A few seconds before the alarm's minute; the clock runs on from here.
FAKE_START = "@2026-12-15 08:59:52"
# Two further checks of each program, each five seconds apart, and some slack.
PAST_TWO_CHECKS = 12


def notifications(sessions):
    return sum(len(windows_of(x, app, NOTIFICATION_SIZE)) for x, app in sessions)


def marker_lines(marker):
    if not os.path.exists(marker):
        return 0
    with open(marker) as lines:
        return len(lines.readlines())


def wait_texts(x, path, texts, what):
    x.wait_until(lambda: [alarm["Text"] for alarm in read_alarms(path)] == texts, timeout=10, what=what)


def test():
    for lock_file_usable in (True, False):
        fires_once(lock_file_usable)


def fires_once(lock_file_usable):
    with XSession() as one, XSession() as two, tempfile.TemporaryDirectory() as folder:
        script, marker = marker_script(folder, "shared")
        path = os.path.join(one.data_home, "VeskClock", "alarm.lst")
        os.makedirs(os.path.dirname(path))
        if not lock_file_usable:
            os.makedirs(path + ".lock")
        with open(path, "wb") as listed:
            listed.write(alarm_record("09:00", "15.12.2026", "Shared", True, script))

        first = one.start(faketime=FAKE_START)
        second = two.start(faketime=FAKE_START, env={"XDG_DATA_HOME": one.data_home})
        sessions = [(one, first), (two, second)]
        for x, app in sessions:
            wait_for_strip(x, app)

        one.wait_until(lambda: notifications(sessions) > 0, timeout=40, what="a notification window")
        one.wait_until(lambda: marker_lines(marker) > 0, timeout=20, what="the alarm's program run")
        time.sleep(PAST_TWO_CHECKS)
        if notifications(sessions) != 1 or marker_lines(marker) != 1:
            fail("the alarm fired %d times and its program ran %d times" %
                 (notifications(sessions), marker_lines(marker)))
        if read_alarms(path)[0]["InUse"]:
            fail("the fired alarm is still on in alarm.lst")
        # The notification stands above the windows used below.
        if not lock_file_usable:
            return
        for x, app in sessions:
            for wid in windows_of(x, app, NOTIFICATION_SIZE):
                Notification(x, app, wid).close()

        # The second program's editor is open while the first adds an alarm; its own alarm
        # then joins the list after the first one's.
        late = OptionsWindow.open(two, second).click_add(1)
        late.type_time("2330")
        late.append_message("Added on two")
        early = OptionsWindow.open(one, first).click_add(1)
        early.type_time("2300")
        early.append_message("Added on one")
        early.apply()
        wait_texts(one, path, ["Shared", "Added on one"], "the first program's alarm in alarm.lst")
        late.apply()
        wait_texts(one, path, ["Shared", "Added on one", "Added on two"], "both programs' alarms in alarm.lst")
        for x, app in sessions:
            if not x.alive(app):
                fail("a program ended: %s" % x.output_of(app))


main(test)
