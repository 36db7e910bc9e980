"""The strip's minute turns with the clock's: the real program, under a faked clock started a
tenth, a half and nine tenths of a second past 07:29:45, shows 07:30 on its strip within 50 ms
of 07:30:00. The instant is the program's own: its clock category tells the moment of its clock
at which the shown minute turned, so a busy machine moves it only as far as it delays the
program itself."""

import re

from seat import wait_for_strip
from xharness import FakeClock, XSession, fail, main

START = "2026-12-18 07:29:45"
PHASES = (0.1, 0.5, 0.9)
SHOWN = re.compile(r"the clock shows (\d\d:\d\d) from 2026-12-18T07:(\d\d):(\d\d\.\d\d\d)")
# How long after the minute the strip may turn to it.
LATEST = 0.05


def minute_turns(output):
    """(shown minute, seconds past 07:00 of the instant it turned) for each turn logged."""
    return [(shown, int(minute) * 60 + float(seconds)) for shown, minute, seconds in SHOWN.findall(output)]


def turn_lateness(x, phase):
    """Seconds past 07:30:00 at which a program started at the phase shows 07:30."""
    clock = FakeClock(x.home, START, fraction=phase)
    app = x.start(env={**clock.env(), "QT_LOGGING_RULES": "veskclock.clock.debug=true"})
    wait_for_strip(x, app)

    def turned():
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))
        return [turn for turn in minute_turns(x.output_of(app)) if turn[0] == "07:30"]

    turns = x.wait_until(turned, timeout=60, interval=0.2, what="the strip showing 07:30")
    first_shown = minute_turns(x.output_of(app))[0][0]
    x.kill(app)
    if first_shown != "07:29":
        fail("started at %.1f s past 07:29:45, the strip first showed %s: no minute turn to time"
             % (phase, first_shown))
    return turns[0][1] - 30 * 60


def test():
    with XSession() as x:
        for phase in PHASES:
            late = turn_lateness(x, phase)
            print("started %.1f s past a second: the strip shows 07:30 %+.3f s after the minute" % (phase, late))
            if late < 0:
                fail("started %.1f s past a second, the strip showed 07:30 %.3f s before the minute" % (phase, -late))
            if late > LATEST:
                fail("started %.1f s past a second, the strip showed 07:30 %.3f s after the minute" % (phase, late))


main(test)
