"""The editor never falls behind the options window it is open over, under openbox: a click on
the options window beside the editor (on a row's plus, on the caption bar, on the footer)
changes nothing of the list, leaves the editor above the options window in the window
manager's stacking order and in front with the keyboard, and Escape then still closes it. The
window manager knows the editor as a dialog of the options window."""

import os
import re
import time

from seat import EDITOR_SIZE, STATE_BUTTON, OptionsWindow, read_alarms, wait_gone, windows_of
from xharness import XSession, fail, main


def stacking(x):
    """The managed windows from the bottom up, as the window manager stacks them."""
    value = x.root_xprop("_NET_CLIENT_LIST_STACKING") or ""
    return [int(wid, 16) for wid in re.findall(r"0x[0-9a-fA-F]+", value)]


def check_on_top(x, editor, options, what):
    def above():
        order = stacking(x)
        return editor.wid in order and options.wid in order and order.index(editor.wid) > order.index(options.wid)

    x.wait_until(above, timeout=5, what="the editor above the options window after %s" % what)
    x.wait_until(lambda: x.active_window() == editor.wid, timeout=5, what="the editor in front after %s" % what)
    # The window manager may restack a moment after the click; the order must hold.
    time.sleep(0.5)
    if not above():
        fail("the editor fell behind the options window after %s: %s" % (what, stacking(x)))


def test():
    with XSession() as x:
        path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        app = x.start(args=["--show"])
        options = OptionsWindow.find(x, app)
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        editor = options.click_add(0)
        transient = x.xprop(editor.wid, "WM_TRANSIENT_FOR") or ""
        if "0x%x" % options.wid not in transient:
            fail("the editor is not a dialog of the options window: WM_TRANSIENT_FOR %r" % transient)

        left, top, width, height = options.row_box(0, STATE_BUTTON)
        for place, what in (((left + width // 2, top + height // 2), "a click on row 0's plus"),
                            ((120, 15), "a click on the caption bar"),
                            ((60, 460), "a click on the footer")):
            options.click(place)
            check_on_top(x, editor, options, what)

        if windows_of(x, app, EDITOR_SIZE) != [editor.wid]:
            fail("a click on the blocked window opened another editor: %s" % windows_of(x, app, EDITOR_SIZE))
        if os.path.isfile(path) and read_alarms(path):
            fail("a click on the options window changed the list: %s" % read_alarms(path))
        x.key("Escape")
        wait_gone(x, editor.wid, "the editor to close on Escape")
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front again")


main(test)
