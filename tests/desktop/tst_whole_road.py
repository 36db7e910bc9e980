"""The road of one alarm through the real program: the arrow of the clock strip opens the options
window, the add-row's plus opens the editor filled with the current time, an alarm a minute
ahead with a program to run is confirmed and lands in alarm.lst, the options window is hidden;
when its minute comes the notification window appears, the alarm is switched off in alarm.lst, and ten seconds later the
program has run."""

import os
import stat
import tempfile
import time

from xharness import XSession, fail, main

STRIP_WIDTH = 181
RECORD_SIZE = 1281
# A few seconds before a minute boundary, so the alarm's minute comes soon; the clock runs on.
FAKE_START = "@2026-12-15 08:59:30"
ALARM_TIME = "09:00"

OPTIONS_SIZE = (720, 473)
EDITOR_SIZE = (464, 339)
NOTIFICATION_SIZE = (464, 294)
# The add-row's plus: the state button of row 0 in the alarm list, which starts at (10, 46).
PLUS_IN_OPTIONS = (10 + 20, 46 + 52)
# The editor's parts, inside the editor.
TIME_FIELD = (8 + 71 + 20, 42 + 11 + 10)
MESSAGE_BOX = (8 + 90 + 100, 132 + 6 + 20)
PATH_BOX = (8 + 90 + 100, 215 + 6 + 20)
APPLY_BUTTON = (280 + 41, 299 + 16)
# The hide button at the right of the options window's caption bar.
HIDE_BUTTON = (5 + 653 + 26, 5 + 4 + 10)


def read_records(path):
    """The list file's records as (time, date, text, execute, rule, in_use)."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except FileNotFoundError:
        return None
    records = []
    for start in range(0, len(data) - RECORD_SIZE + 1, RECORD_SIZE):
        record = data[start:start + RECORD_SIZE]
        slots = [record[256 * i + 1:256 * i + 1 + record[256 * i]].decode("cp1251") for i in range(5)]
        records.append((*slots, record[1280] != 0))
    return records


def window_of_size(x, pid, size):
    for wid in x.search(pid=pid):
        if x.geometry(wid)[2:] == size:
            return wid
    return None


def check_no_taskbar_entry(x, wid, what):
    if "_NET_WM_STATE_SKIP_TASKBAR" not in x.net_wm_state(wid):
        fail("the %s has a taskbar entry" % what)


def test():
    with XSession() as x, tempfile.TemporaryDirectory() as folder:
        marker = os.path.join(folder, "alarm-ran")
        script = os.path.join(folder, "on-alarm.sh")
        with open(script, "w") as file:
            file.write("#!/bin/sh\ntouch '%s'\n" % marker)
        os.chmod(script, stat.S_IRWXU)
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")

        app = x.start(faketime=FAKE_START)
        x.wait_until(lambda: x.instance_listening(), what="the program running")

        # The arrow at the strip's left end opens the options window.
        def options_after_click():
            x.click(x.width - STRIP_WIDTH + 5, 12)
            time.sleep(0.3)
            return window_of_size(x, app.pid, OPTIONS_SIZE)

        options = x.wait_until(options_after_click, what="the options window after a click on the arrow")

        check_no_taskbar_entry(x, options, "options window")

        # The add-row's plus opens the editor, filled with the current time.
        x.click_window(options, *PLUS_IN_OPTIONS)
        editor = x.wait_until(lambda: window_of_size(x, app.pid, EDITOR_SIZE), what="the alarm editor")
        check_no_taskbar_entry(x, editor, "alarm editor")
        x.click_window(editor, *TIME_FIELD)
        x.key("Home")
        x.type_text(ALARM_TIME)
        x.click_window(editor, *MESSAGE_BOX)
        x.type_text("Road test")
        x.click_window(editor, *PATH_BOX)
        x.type_text(script)
        x.click_window(editor, *APPLY_BUTTON)

        x.wait_until(lambda: not x.search(pid=app.pid, name="^BudForm$"), timeout=5, what="the editor closed")
        records = x.wait_until(lambda: read_records(list_path), timeout=5, what="alarm.lst written")
        if len(records) != 1:
            fail("alarm.lst holds %s" % records)
        alarm_time, alarm_date, text, execute, rule, in_use = records[0]
        if (alarm_time, alarm_date, text, execute, rule, in_use) != (
                ALARM_TIME, "15.12.2026", "Road test", script, "-", True):
            fail("alarm.lst holds %s" % (records[0],))

        # The options window goes; the alarm still comes.
        x.click_window(options, *HIDE_BUTTON)
        x.wait_until(lambda: x.map_state(options) != "IsViewable", timeout=5, what="the options window hidden")

        # The alarm's minute comes: the notification window, the alarm switched off, the program
        # run ten seconds later.
        notification = x.wait_until(lambda: window_of_size(x, app.pid, NOTIFICATION_SIZE), timeout=60,
                                    what="the notification window")
        check_no_taskbar_entry(x, notification, "notification window")
        if "_NET_WM_STATE_ABOVE" not in x.net_wm_state(notification):
            fail("the notification window is not kept above other windows")
        if os.path.exists(marker):
            fail("the program ran before the countdown ended")
        x.wait_until(lambda: read_records(list_path) and not read_records(list_path)[0][5], timeout=5,
                     what="the alarm switched off in alarm.lst")
        x.wait_until(lambda: os.path.exists(marker), timeout=20, what="the alarm's program run")
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))


main(test)
