"""Whether a clock runs to ring what the command line adds: with no clock of this user running,
--in adds the alarm (status 0) and says on standard error that it rings only while VeskClock
runs; with one running it says nothing more, and --status names the display it runs on. The
running clock writes its entry in the user's autostart folder once an alarm is on, so the next
login starts it."""

import os

from seat import command, start_sound_server, wait_for_strip
from xharness import XSession, fail, main

ENTRY_NAME = "org.veskclock.VeskClock.desktop"
NOT_RUNNING = "the alarm rings only while VeskClock runs"


def entry_text(path):
    try:
        with open(path, encoding="utf-8") as entry:
            return entry.read()
    except FileNotFoundError:
        return None


def test():
    with XSession() as x:
        entry = os.path.join(x.home, ".config", "autostart", ENTRY_NAME)
        # --status counts an alarm no one would hear as one that does not ring.
        start_sound_server(x)

        status, out, err = command(x, "--status")
        if status != 1 or "Next alarm: none" not in out or "Clock: not running" not in out:
            fail("--status with no clock and no alarm: status %d, stdout %r" % (status, out))

        status, out, err = command(x, "--in", "20m", "Tea")
        if status != 0 or NOT_RUNNING not in err or "VeskClock &" not in err or out:
            fail("--in with no clock running: status %d, stderr %r, stdout %r" % (status, err, out))
        status, out, _ = command(x, "--remove", "1")
        if status != 0:
            fail("--remove 1 gave status %d" % status)

        # A clock with no alarm on leaves the autostart folder alone.
        app = x.start()
        wait_for_strip(x, app)
        if entry_text(entry) is not None:
            fail("the clock wrote its autostart entry with no alarm on")

        status, out, err = command(x, "--in", "20m", "Tea")
        if status != 0 or err or out:
            fail("--in with a clock running: status %d, stderr %r, stdout %r" % (status, err, out))
        written = x.wait_until(lambda: entry_text(entry), timeout=15,
                               what="the autostart entry once an alarm is on")
        if "X-VeskClock-StartAtLogin=true" not in written or os.environ["VESKCLOCK_BINARY"] not in written:
            fail("the autostart entry reads %r" % written)

        status, out, err = command(x, "--status")
        if status != 0 or ("Clock: runs on display %s\n" % x.display) not in out or "Start at login: yes" not in out:
            fail("--status with a clock running: status %d, stdout %r, stderr %r" % (status, out, err))
        if not x.alive(app):
            fail("the clock ended: %s" % x.output_of(app))


main(test)
