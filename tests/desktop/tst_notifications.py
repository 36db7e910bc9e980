"""Notifications a user cannot miss, with the real program and its clock set by faketime:

- the alarm editor open, two alarms fire: both notifications take input (Execute opens its
  path at once, Close closes and nothing is opened ten seconds on), and the editor is still
  open and still holds the options window;
- with another program's window active, a new notification comes to the front with the focus
  on Close: Enter closes one, Escape another; Enter held down before a notification appeared
  and released after does not close it;
- three alarms due in one check open three windows at three places on the screen;
- an alarm stored for an hour earlier fires at start and its caption bar says when it was due,
  a wider caption than the "Message" of alarms fired on time."""

import os
import time

from seat import (HIDE_BUTTON, NOTIFICATION_SIZE, Notification, OptionsWindow, alarm_record, marker_script,
                  screen_rgb, wait_for_strip, wait_gone, windows_of, write_list)
from xharness import XSession, fail, main

DAY = "15.12.2026"
# Every alarm here is due at 09:00; the first due-alarm check comes five seconds after the start.
ON_TIME_START = "@2026-12-15 08:59:55"
# Time to open the options window and the editor before the alarms fire.
EDITOR_START = "@2026-12-15 08:59:47"
CHECK_WAIT = 20
# Ten seconds of countdown, and some more.
PAST_COUNTDOWN = 13
# The caption bar inside a notification window: left, top, width, height.
CAPTION_BAR = (5, 5, 454, 29)


def start(x, name, alarms, faketime=ON_TIME_START):
    data_home = os.path.join(x.home, name)
    write_list(data_home, b"".join(alarms))
    app = x.start(faketime=faketime, env={"XDG_DATA_HOME": data_home})
    wait_for_strip(x, app)
    return app


def notifications(x, app, count):
    """The program's notification windows once there are count of them, in the order they opened
    (each one a step further down the screen)."""
    found = x.wait_until(lambda: len(windows_of(x, app, NOTIFICATION_SIZE)) == count and
                         windows_of(x, app, NOTIFICATION_SIZE), timeout=CHECK_WAIT,
                         what="%d notification windows" % count)
    return [Notification(x, app, wid) for wid in sorted(found, key=lambda wid: x.geometry(wid)[1])]


def other_program_in_front(x):
    """An xmessage window of another program, made the active window by a click."""
    x.start(binary="xmessage", args=["-center", "another program"])
    wid = x.wait_for_window(cls="^Xmessage$")
    x.click_window(wid, 10, 10)
    x.wait_until(lambda: x.active_window() == wid, timeout=5, what="the other program in front")
    return wid


def caption_columns(x, wid):
    """The columns of the caption bar that hold text, and the bar's pixels."""
    left, top, _, _ = x.geometry(wid)
    bar_left, bar_top, width, height = CAPTION_BAR
    pixels = screen_rgb(x, left + bar_left + 3, top + bar_top + 3, width - 6, height - 6)
    dark = [column for column in range(width - 6) if any(sum(row[column]) < 300 for row in pixels)]
    if not dark:
        fail("a notification's caption bar shows no text")
    return dark[-1] - dark[0] + 1, pixels


def case_beside_the_editor():
    with XSession() as x:
        execute_script, executed = marker_script(x.home, "executed")
        closed_script, closed_opened = marker_script(x.home, "closed")
        app = start(x, "editor", [alarm_record("09:00", DAY, "Closed", True, closed_script),
                                  alarm_record("09:00", DAY, "Executed", True, execute_script)],
                    faketime=EDITOR_START)
        options = OptionsWindow.open(x, app)
        editor = options.click_add(2)
        if windows_of(x, app, NOTIFICATION_SIZE):
            fail("the alarms fired before the editor was open")

        closed, executed_window = notifications(x, app, 2)
        appeared = time.monotonic()
        executed_window.execute()
        x.wait_until(lambda: os.path.exists(executed), timeout=5, what="Execute to open the path at once")
        executed_window.close()
        closed.close()
        time.sleep(max(0, appeared + PAST_COUNTDOWN - time.monotonic()))
        if os.path.exists(closed_opened):
            fail("a notification closed while the editor was open still opened its path")

        if editor.wid not in x.search():
            fail("the editor closed when the notifications did")
        options.click(HIDE_BUTTON)
        time.sleep(1)
        if x.map_state(options.wid) != "IsViewable":
            fail("the options window took a click while the editor was open")
        if x.map_state(editor.wid) != "IsViewable":
            fail("the editor went away")


def case_in_front_of_another_program():
    for key in ("Return", "Escape"):
        with XSession() as x:
            app = start(x, "keys", [alarm_record("09:00", DAY, "Keys", True)])
            other = other_program_in_front(x)
            (notification,) = notifications(x, app, 1)
            x.wait_until(lambda: x.active_window() == notification.wid, timeout=5,
                         what="the notification as the active window")
            x.key(key)
            wait_gone(x, notification.wid, "%s to close the notification" % key)
            if other not in x.search():
                fail("%s reached the other program's window" % key)


def case_enter_held_before():
    with XSession() as x:
        app = start(x, "held", [alarm_record("09:00", DAY, "Held", True)])
        other_program_in_front(x)
        # Held as on a keyboard, Enter repeats.
        x.run("xset", "r", "on")
        x.run("xdotool", "keydown", "Return")
        try:
            (notification,) = notifications(x, app, 1)
            x.wait_until(lambda: x.active_window() == notification.wid, timeout=5,
                         what="the notification as the active window")
            time.sleep(1)
        finally:
            x.run("xdotool", "keyup", "Return")
        time.sleep(1)
        if notification.wid not in x.search():
            fail("Enter held down before the notification appeared closed it")
        x.key("Return")
        wait_gone(x, notification.wid, "Enter pressed afresh to close the notification")


def case_three_at_once_one_late():
    with XSession() as x:
        app = start(x, "three", [alarm_record("09:00", DAY, "First", True),
                                 alarm_record("09:00", DAY, "Second", True),
                                 alarm_record("08:00", DAY, "Late", True)],
                    faketime="@2026-12-15 09:00:00")
        windows = notifications(x, app, 3)
        corners = [x.geometry(window.wid)[:2] for window in windows]
        if len(set(corners)) != 3:
            fail("three notifications share top-left corners: %s" % corners)
        for left, top in corners:
            if left < 0 or top < 0 or left + NOTIFICATION_SIZE[0] > x.width or top + NOTIFICATION_SIZE[1] > x.height:
                fail("a notification reaches off the screen at %s" % ((left, top),))

        # The last one opened lies on top; each is read, then closed to show the one below.
        captions = []
        for window in reversed(windows):
            captions.append(caption_columns(x, window.wid))
            window.close()
        (late_width, late), (second_width, second), (first_width, first) = captions
        if first != second:
            fail("two alarms fired on time show different captions")
        if late_width < 3 * first_width:
            fail("the late alarm's caption (%d pixels of text) does not say when it was due, beside %d for "
                 "\"Message\"" % (late_width, first_width))


def test():
    for case in (case_three_at_once_one_late, case_in_front_of_another_program, case_enter_held_before,
                 case_beside_the_editor):
        try:
            case()
        except Exception as failure:
            fail("%s: %s" % (case.__name__, failure))


main(test)
