"""A launcher's request right after the clock's start is never lost: ten times, each with a
fresh clock and two busy loops beside it taking both processors, `VeskClock --show` is started
at once after the clock (every other time once the clock's strip stands at its corner, as at
login). One of the two ends with status 0, having handed over to the other, or steps down for
one that took its place; the one left runs the clock, strip and all, and shows the options
window every time: a start never ends with 0 having done nothing."""

import subprocess
import sys

from seat import OPTIONS_SIZE, STRIP_SIZE, wait_for_strip, windows_of
from xharness import XSession, fail, main

ATTEMPTS = 10
BUSY_LOOPS = 2


def busy_loops():
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(BUSY_LOOPS)]


def show_at_start(x, attempt, wait_for_the_strip):
    clock = x.start()
    if wait_for_the_strip:
        wait_for_strip(x, clock, timeout=60)
    later = x.start(args=("--show",))
    programs = (clock, later)

    # One of the two hands over to the other, or takes the place of one that did not answer.
    running = x.wait_until(lambda: [app for app in programs if x.alive(app)][:1] if not all(map(x.alive, programs))
                           else None, timeout=60, what="one clock left running (attempt %d)" % attempt)[0]
    for app in programs:
        if not x.alive(app) and app.returncode != 0:
            fail("attempt %d: %s ended with status %d:\n%s"
                 % (attempt, "--show" if app is later else "the clock", app.returncode, x.output_of(app)))
    x.wait_until(lambda: windows_of(x, running, OPTIONS_SIZE), timeout=10,
                 what="the options window after --show (attempt %d)" % attempt)
    wait_for_strip(x, running)
    how = "--show answered" if running is clock else "--show runs the clock"
    print("attempt %d (%s): %s" % (attempt, "after the strip" if wait_for_the_strip else "at once", how))
    x.kill(running)
    x.wait_exit(running)


def test():
    loops = busy_loops()
    try:
        with XSession() as x:
            for attempt in range(ATTEMPTS):
                show_at_start(x, attempt, wait_for_the_strip=attempt % 2 == 1)
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()


main(test)
