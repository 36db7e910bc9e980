"""The whole road from a user's seat, with the real program under Xvfb, openbox and a faked
clock: start; the strip at the top-right; the arrow; an alarm added through the editor by typing
and seen in the list; switched off and on; edited, past a refused date; alarms that fire: one
left to count down while the options window is hidden, one opened at once with Execute, one
closed; one deleted; quit with the close button; a new start finding the list as it was. Every
window the road meets stays out of the taskbar. (A second start while the program runs is the
single-instance test's part.)"""

import os
import time

from seat import (COLUMN_BUTTON, HIDE_BUTTON, NOTIFICATION_SIZE, OPTIONS_SIZE, STATE_BUTTON,
                  STRIP_SIZE, Notification, OptionsWindow, marker_script, quiet_pointer, read_alarms, read_bytes,
                  quit_program, screen_rgb, wait_for_strip, windows_of)
from xharness import XSession, fail, main

# Tuesday, 15 December 2026; the clock runs on from here.
FAKE_START = "@2026-12-15 09:00:00"
LIME, GREEN = (0, 255, 0), (0, 128, 0)


def check_strip(x, app):
    """The strip at its corner, showing lit and unlit dots (it is painted just after it maps)."""
    wid = wait_for_strip(x, app)

    def dots():
        pixels = [pixel for row in screen_rgb(x, x.width - STRIP_SIZE[0], 0, *STRIP_SIZE) for pixel in row]
        return pixels.count(LIME) >= 50 and pixels.count(GREEN) >= 500

    x.wait_until(dots, timeout=5, what="lit and unlit dots on the strip")
    return wid


def check_out_of_taskbar(x, window, what):
    if "_NET_WM_STATE_SKIP_TASKBAR" not in x.net_wm_state(window.wid):
        fail("the %s has a taskbar entry" % what)


def wait_alarms(x, path, predicate, what):
    return x.wait_until(lambda: os.path.isfile(path) and predicate(read_alarms(path)), timeout=10, what=what)


def add_first_alarm(x, options, listed):
    editor = options.click_add(0)
    check_out_of_taskbar(x, editor, "alarm editor")
    editor.type_time("0930")
    editor.type_date("16122026")
    editor.append_message("Tea break")
    editor.apply()
    wait_alarms(x, listed, lambda alarms: alarms == [{"Time": "09:30", "Date": "16.12.2026", "Text": "Tea break",
                                                      "Execute": "", "Rule": "-", "InUse": True}],
                "the new alarm in alarm.lst")
    quiet_pointer(x)
    # The list shows it, with the add-row after it.
    if options.row_ink(0, COLUMN_BUTTON) < 30:
        fail("the new alarm's row shows no text")
    if options.row_ink(1, STATE_BUTTON) == 0:
        fail("no add-row's plus after the new alarm")
    if options.row_ink(2, STATE_BUTTON) != 0:
        fail("a row too many after the new alarm")


def switch_off_and_on(x, options, listed):
    for in_use in (False, True):
        options.click_state(0)
        wait_alarms(x, listed, lambda alarms: alarms[0]["InUse"] == in_use, "the alarm switched to %s" % in_use)
        quiet_pointer(x)
        if (options.row_ink(0, STATE_BUTTON) > 0) != in_use:
            fail("the state button does not show the alarm %s" % ("on" if in_use else "off"))


def edit_alarm(x, options, listed):
    before = read_bytes(listed)
    editor = options.click_edit(0)
    editor.type_date("31112026")
    editor.apply_refused()
    if read_bytes(listed) != before:
        fail("a refused input changed alarm.lst")
    editor.type_date("17122026")
    editor.append_message(" with Anna")
    editor.apply()
    wait_alarms(x, listed, lambda alarms: alarms[0]["Date"] == "17.12.2026"
                and alarms[0]["Text"] == "Tea break with Anna" and alarms[0]["InUse"], "the edited alarm")


def add_due_alarm(x, app, options, row, script):
    """An alarm at the editor's proposal (now), opening the script: due at the next check.
    Returns the notification windows shown before it."""
    known = windows_of(x, app, NOTIFICATION_SIZE)
    editor = options.click_add(row)
    editor.append_message("Alarm %d" % row)
    editor.type_execute(script)
    editor.apply()
    return known


def wait_notification(x, app, known, row):
    notification = Notification.wait(x, app, known)
    if notification.countdown_ink() == 0:
        fail("the notification of alarm %d shows no countdown" % row)
    return notification


def count_down_while_hidden(x, app, options, listed):
    """Left alone, the countdown opens the script after ten seconds; the due check goes on while
    the options window is hidden, and the arrow brings the window back."""
    script, marker = marker_script(x.home, "countdown")
    known = add_due_alarm(x, app, options, 1, script)
    options.click_caption_button(HIDE_BUTTON)
    x.wait_until(lambda: x.map_state(options.wid) != "IsViewable", timeout=5, what="the options window hidden")
    notification = wait_notification(x, app, known, 1)
    check_out_of_taskbar(x, notification, "notification window")
    if "_NET_WM_STATE_ABOVE" not in x.net_wm_state(notification.wid):
        fail("the notification window is not kept above other windows")
    started = time.monotonic()
    x.wait_until(lambda: os.path.exists(marker), timeout=20, what="the script opened after the countdown")
    if time.monotonic() - started < 7:
        fail("the script was opened before the countdown ended")
    wait_alarms(x, listed, lambda alarms: len(alarms) == 2 and not alarms[1]["InUse"]
                and alarms[1]["Execute"] == script, "the fired alarm off, its script kept")
    notification.close()
    return OptionsWindow.open(x, app)


def execute_and_close(x, app, options, listed):
    # Execute opens the script at once.
    script, marker = marker_script(x.home, "execute")
    notification = wait_notification(x, app, add_due_alarm(x, app, options, 2, script), 2)
    notification.execute()
    x.wait_until(lambda: os.path.exists(marker), timeout=5, what="the script opened by Execute")
    notification.close()

    # Close ends the countdown: the script is never opened.
    script, marker = marker_script(x.home, "close")
    notification = wait_notification(x, app, add_due_alarm(x, app, options, 3, script), 3)
    notification.close()
    time.sleep(12)
    if os.path.exists(marker):
        fail("a closed notification opened its script")
    with open(os.path.join(x.home, "countdown.fired")) as fired:
        if fired.read() != "fired\n":
            fail("the counted-down script ran more than once")
    alarms = read_alarms(listed)
    if [alarm["Text"] for alarm in alarms] != ["Tea break with Anna", "Alarm 1", "Alarm 2", "Alarm 3"]:
        fail("alarm.lst holds %s" % alarms)
    if [alarm["InUse"] for alarm in alarms] != [True, False, False, False]:
        fail("the fired alarms are not all switched off: %s" % alarms)


def test():
    with XSession() as x:
        listed = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        app = x.start(faketime=FAKE_START)
        check_strip(x, app)

        options = OptionsWindow.open(x, app)
        left, top, width, height = x.geometry(options.wid)
        if (width, height) != OPTIONS_SIZE or (left, top) != ((x.width - width) // 2, (x.height - height) // 2):
            fail("the options window is at %s" % ((left, top, width, height),))
        check_out_of_taskbar(x, options, "options window")
        if os.path.exists(listed):
            fail("alarm.lst was written before any change")

        add_first_alarm(x, options, listed)
        switch_off_and_on(x, options, listed)
        edit_alarm(x, options, listed)
        options = count_down_while_hidden(x, app, options, listed)
        execute_and_close(x, app, options, listed)

        # Deleting the last alarm leaves three and the add-row in its place.
        options.click_delete(3)
        wait_alarms(x, listed, lambda alarms: len(alarms) == 3, "three alarms after deleting one")
        quiet_pointer(x)
        if options.row_ink(3, COLUMN_BUTTON) != 0 or options.row_ink(3, STATE_BUTTON) == 0:
            fail("the deleted row is not the add-row now")

        shown = options.list_pixels()
        shots = os.environ.get("VESKCLOCK_SHOTS", "/tmp")
        x.screenshot(os.path.join(shots, "whole-road-before-restart.png"))
        saved = read_bytes(listed)
        if quit_program(x, app, options) != 0:
            fail("the program ended with an error: %s" % x.output_of(app))
        if read_bytes(listed) != saved:
            fail("quitting changed alarm.lst")

        # Started again, it shows the list as it was and leaves the file alone.
        again = x.start(faketime=FAKE_START)
        check_strip(x, again)
        options = OptionsWindow.open(x, again)
        quiet_pointer(x)
        # Its first showing loads the fonts, which may take a moment on a busy machine.
        try:
            x.wait_until(lambda: options.list_pixels() == shown, timeout=5, what="the list as it was")
        except Exception:
            x.screenshot(os.path.join(shots, "whole-road-restart.png"))
            fail("the list looks different after a new start")
        if read_bytes(listed) != saved:
            fail("a new start rewrote alarm.lst")


main(test)
