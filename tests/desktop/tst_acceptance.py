"""The whole road from a user's seat, with the real program under Xvfb, openbox and a faked
clock: start; the strip at the top-right; the arrow; an alarm added through the editor by typing
and seen in the list; switched off and on; edited, past a refused date; alarms that fire: one
left to count down, one opened at once with Execute, one closed; one deleted; a second start
handing over; quit with the close button; a new start finding the list as it was."""

import os
import time

from seat import (CLOSE_BUTTON, COLUMN_BUTTON, OPTIONS_SIZE, STATE_BUTTON, STRIP_SIZE, Notification,
                  OptionsWindow, marker_script, quiet_pointer, read_alarms, read_bytes, screen_rgb,
                  wait_for_strip, windows_of)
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


def wait_alarms(x, path, predicate, what):
    return x.wait_until(lambda: os.path.isfile(path) and predicate(read_alarms(path)), timeout=10, what=what)


def add_first_alarm(x, options, listed):
    editor = options.click_add(0)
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
    """An alarm at the editor's proposal (now), opening the script: due at the next check."""
    known = windows_of(x, app, (464, 294))
    editor = options.click_add(row)
    editor.append_message("Alarm %d" % row)
    editor.type_execute(script)
    editor.apply()
    notification = Notification.wait(x, app, known)
    if notification.countdown_ink() == 0:
        fail("the notification of alarm %d shows no countdown" % row)
    return notification


def fire_alarms(x, app, options, listed):
    folder = x.home
    # Left alone, the countdown opens the script after ten seconds.
    script, marker = marker_script(folder, "countdown")
    notification = add_due_alarm(x, app, options, 1, script)
    started = time.monotonic()
    x.wait_until(lambda: os.path.exists(marker), timeout=20, what="the script opened after the countdown")
    if time.monotonic() - started < 7:
        fail("the script was opened before the countdown ended")
    wait_alarms(x, listed, lambda alarms: len(alarms) == 2 and not alarms[1]["InUse"], "the fired alarm off")
    notification.close()

    # Execute opens it at once.
    script, marker = marker_script(folder, "execute")
    notification = add_due_alarm(x, app, options, 2, script)
    notification.execute()
    x.wait_until(lambda: os.path.exists(marker), timeout=5, what="the script opened by Execute")
    notification.close()

    # Close ends the countdown: the script is never opened.
    script, marker = marker_script(folder, "close")
    notification = add_due_alarm(x, app, options, 3, script)
    notification.close()
    time.sleep(12)
    if os.path.exists(marker):
        fail("a closed notification opened its script")
    with open(os.path.join(folder, "countdown.fired")) as fired:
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
        if os.path.exists(listed):
            fail("alarm.lst was written before any change")

        add_first_alarm(x, options, listed)
        switch_off_and_on(x, options, listed)
        edit_alarm(x, options, listed)
        fire_alarms(x, app, options, listed)

        # Deleting the last alarm leaves three and the add-row in its place.
        options.click_delete(3)
        wait_alarms(x, listed, lambda alarms: len(alarms) == 3, "three alarms after deleting one")
        quiet_pointer(x)
        if options.row_ink(3, COLUMN_BUTTON) != 0 or options.row_ink(3, STATE_BUTTON) == 0:
            fail("the deleted row is not the add-row now")

        # A second start hands over to the first, which comes to the front, and ends.
        other = x.start(args=("-geometry", "+0+0", "another program"), binary="xmessage")
        x.wait_until(lambda: x.active_window() in x.search(cls="^Xmessage$"), what="another program in front")
        second = x.start(faketime=FAKE_START)
        if x.wait_exit(second) != 0:
            fail("the second start ended with an error: %s" % x.output_of(second))
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        if not x.alive(app) or len(windows_of(x, app, STRIP_SIZE)) != 1:
            fail("the first instance did not stay as it was")
        x.kill(other)

        quiet_pointer(x)
        shown = options.list_pixels()
        saved = read_bytes(listed)
        options.click_caption_button(CLOSE_BUTTON)
        if x.wait_exit(app) != 0:
            fail("the program ended with an error: %s" % x.output_of(app))
        if read_bytes(listed) != saved:
            fail("quitting changed alarm.lst")

        # Started again, it shows the list as it was and leaves the file alone.
        again = x.start(faketime=FAKE_START)
        check_strip(x, again)
        options = OptionsWindow.open(x, again)
        quiet_pointer(x)
        if options.list_pixels() != shown:
            x.screenshot(os.path.join(os.environ.get("VESKCLOCK_SHOTS", "/tmp"), "acceptance-restart.png"))
            fail("the list looks different after a new start")
        if read_bytes(listed) != saved:
            fail("a new start rewrote alarm.lst")


main(test)
