"""A second start hands over to the running instance and ends; the first keeps running with its
options window hidden, and every window it shows stays out of the taskbar. Once the options
window is shown, a later start brings it in front of another program."""

import os

from seat import STRIP_SIZE, OptionsWindow, windows_of
from xharness import XSession, fail, main


def test():
    with XSession() as x:
        first = x.start()
        x.wait_until(x.instance_listening, what="the first instance listening")

        second = x.start()
        status = x.wait_exit(second, timeout=15)
        if status != 0:
            fail("the second start ended with status %d:\n%s" % (status, x.output_of(second)))
        if not x.alive(first):
            fail("the first instance ended too")
        if os.path.exists(x.instance_socket(second.pid)):
            fail("the second start left its reply socket behind")

        # The answer named the options window, which stays hidden.
        options = x.search(name="^VeskClock$", pid=first.pid, visible=False)
        if not options:
            fail("the running instance has no options window")
        if any(x.map_state(wid) == "IsViewable" for wid in options):
            fail("a second start showed the options window")

        # Override-redirect windows never reach a taskbar; all others must ask to stay out.
        for wid in x.search(pid=first.pid):
            if x.override_redirect(wid):
                continue
            states = x.net_wm_state(wid)
            if "_NET_WM_STATE_SKIP_TASKBAR" not in states:
                fail("window 0x%x of the program is in the taskbar: %s" % (wid, sorted(states)))

        # The running instance goes on answering, and brings its shown options window to the front.
        options = OptionsWindow.open(x, first)
        x.start(args=("-geometry", "+0+0", "another program"), binary="xmessage")
        x.wait_until(lambda: x.active_window() in x.search(cls="^Xmessage$"), what="another program in front")
        third = x.start()
        if x.wait_exit(third, timeout=15) != 0:
            fail("the third start did not end cleanly")
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        if not x.alive(first):
            fail("the first instance ended after the third start")
        if len(windows_of(x, first, STRIP_SIZE)) != 1:
            fail("the first instance did not keep its one strip")


main(test)
