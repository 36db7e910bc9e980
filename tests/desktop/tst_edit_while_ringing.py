"""The alarm editor open on a daily alarm when it rings, on the real program under faketime: the
notification is closed and the editor saved unchanged, and the alarm has rung once, its one row
moved on to tomorrow. The same with two programs over one alarm.lst, either of which may ring it
(the due check of the one with the editor open, or of the other)."""

import contextlib
import os
import time

from seat import NOTIFICATION_SIZE, Notification, OptionsWindow, read_alarms, wait_for_strip, windows_of, write_alarms
from xharness import FakeClock, XSession, fail, main

# Three further checks, five seconds apart, and some slack.
PAST_THREE_CHECKS = 16


def pills(date):
    return {"Time": "07:30", "Date": date, "Text": "Pills", "Execute": "", "Rule": "daily", "InUse": True}


def notifications(sessions):
    return [(x, app, wid) for x, app in sessions for wid in windows_of(x, app, NOTIFICATION_SIZE)]


def rings_once_while_edited(programs):
    with contextlib.ExitStack() as stack:
        displays = [stack.enter_context(XSession()) for _ in range(programs)]
        one = displays[0]
        list_path = os.path.join(one.data_home, "VeskClock", "alarm.lst")
        write_alarms(list_path, [pills("18.12.2026")])
        sessions = []
        for x in displays:
            clock = FakeClock(x.home, "2026-12-18 07:29:35")
            sessions.append((x, x.start(env={**clock.env(), "XDG_DATA_HOME": one.data_home})))
        for x, app in sessions:
            wait_for_strip(x, app)
        editor = OptionsWindow.open(one, sessions[0][1]).click_edit(0)

        one.wait_until(lambda: notifications(sessions), timeout=40, what="a notification window")
        one.wait_until(lambda: read_alarms(list_path) == [pills("19.12.2026")], timeout=10,
                       what="the daily alarm moved on to tomorrow")
        rung = notifications(sessions)
        for x, app, wid in rung:
            Notification(x, app, wid).close()
        editor.apply()

        time.sleep(PAST_THREE_CHECKS)
        if len(rung) != 1 or notifications(sessions):
            fail("the alarm rang %d times" % (len(rung) + len(notifications(sessions))))
        if read_alarms(list_path) != [pills("19.12.2026")]:
            fail("the list after the unchanged save: %s" % read_alarms(list_path))
        for x, app in sessions:
            if not x.alive(app):
                fail("a program ended: %s" % x.output_of(app))


def test():
    for programs in (1, 2):
        rings_once_while_edited(programs)


main(test)
