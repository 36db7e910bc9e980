"""The borderless windows from a user's seat: dragging the options window by its caption bar moves
it, and the editor's cancel button ends the modal editor with its result, adding nothing."""

import os

from seat import wait_for_strip
from xharness import XSession, fail, main

STRIP_WIDTH = 181
OPTIONS_SIZE = (720, 473)
EDITOR_SIZE = (464, 339)
# The middle of the options window's caption bar, clear of its two buttons.
CAPTION_POINT = (360, 5 + 14)
# The add-row's plus: the state button of row 0 in the alarm list.
PLUS_IN_OPTIONS = (10 + 20, 46 + 52)
# The editor's cancel button (a cross), inside the editor.
CANCEL_BUTTON = (372 + 41, 299 + 16)
DRAG = (-150, 90)
# How far the held pointer stirs while the window manager has not yet taken the move.
STIR = 3


def window_of_size(x, pid, size):
    for wid in x.search(pid=pid):
        if x.geometry(wid)[2:] == size and x.map_state(wid) == "IsViewable":
            return wid
    return None


def open_options(x, app):
    wait_for_strip(x, app)
    x.click(x.width - STRIP_WIDTH + 5, 12)
    return x.wait_until(lambda: window_of_size(x, app.pid, OPTIONS_SIZE), timeout=10,
                        what="the options window after a click on the arrow")


def drag_caption(x, options):
    left, top = x.geometry(options)[:2]
    start = (left + CAPTION_POINT[0], top + CAPTION_POINT[1])
    x.move(*start)
    x.run("xdotool", "mousedown", "1")
    # The window manager moves the window once the program has handed it the press, which a busy
    # machine may do only a while later: until the window follows, the held pointer stirs a few
    # pixels to and fro, each stir a motion the move can start from.
    stirred = [0]

    def following():
        stirred[0] = STIR - stirred[0]
        x.move(start[0] + stirred[0], start[1] + stirred[0])
        return tuple(x.geometry(options)[:2]) != (left, top)

    x.wait_until(following, timeout=10, interval=0.05, what="the options window following the drag")
    x.move(start[0] + DRAG[0], start[1] + DRAG[1])
    x.run("xdotool", "mouseup", "1")
    # The window ends moved by the drag, less the stir the move may have started from.
    target = (left + DRAG[0], top + DRAG[1])
    x.wait_until(lambda: all(abs(at - to) <= STIR for at, to in zip(x.geometry(options)[:2], target)),
                 timeout=5, what="the options window moved by the drag to %s (it is at %s)" % (
                     target, x.geometry(options)[:2]))


def cancel_editor(x, app, options, list_path):
    x.click_window(options, *PLUS_IN_OPTIONS)
    editor = x.wait_until(lambda: window_of_size(x, app.pid, EDITOR_SIZE), what="the alarm editor")
    x.click_window(editor, *CANCEL_BUTTON)
    x.wait_until(lambda: x.map_state(editor) != "IsViewable", timeout=5, what="the editor ended by cancel")
    # A cancelled add saves the list unchanged: still no alarm in it.
    x.wait_until(lambda: os.path.exists(list_path), timeout=5, what="alarm.lst saved after the editor")
    if os.path.getsize(list_path) != 0:
        fail("a cancelled editor added an alarm: alarm.lst has %d bytes" % os.path.getsize(list_path))
    if x.map_state(options) != "IsViewable":
        fail("the options window went away with the editor")


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        app = x.start()
        x.wait_until(lambda: x.instance_listening(), what="the program running")
        options = open_options(x, app)
        drag_caption(x, options)
        cancel_editor(x, app, options, list_path)
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))


main(test)
