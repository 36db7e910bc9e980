"""Forms asked to stay out of the taskbar carry _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER once
mapped, and a form that stays on top keeps _NET_WM_STATE_ABOVE beside them."""

import os

from xharness import XSession, fail, main

SKIP = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}
ABOVE = "_NET_WM_STATE_ABOVE"

EXPECTED = {
    "probe-skip": (True, False),
    "probe-skip-ontop": (True, True),
    "probe-skip-ontop-borderless": (True, True),
    "probe-taskbar": (False, False),
}


def test():
    with XSession() as x:
        probe = x.start(binary=os.environ["VESKCLOCK_FORM_PROBE"])
        for title, (skips, above) in EXPECTED.items():
            wid = x.wait_for_window(name="^%s$" % title, pid=probe.pid)

            def states_settled():
                states = x.net_wm_state(wid)
                return [states] if (not above or ABOVE in states) else None

            [states] = x.wait_until(states_settled, what="the states of " + title)
            if skips and not SKIP <= states:
                fail("%s is not kept out of taskbar and pager: %s" % (title, sorted(states)))
            if not skips and states & SKIP:
                fail("%s is kept out of the taskbar unasked: %s" % (title, sorted(states)))
            if above != (ABOVE in states):
                fail("%s: above is %s, expected %s" % (title, ABOVE in states, above))


main(test)
