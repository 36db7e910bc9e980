"""The command line of the real program, as a terminal, a script or a cron job uses it: with no
display, --in adds an alarm the running clock rings once, no sooner than asked; --list prints
it, then switched off; an entry the editor would refuse changes nothing; --help and --version
answer without a display; --status to a full output fails; with no option and no display (none named, or one with no server) the
program says so; --show brings the running clock's options window up, or starts one with it
shown."""

import os
import time

from layout import project_version
from seat import (NOTIFICATION_SIZE, OPTIONS_SIZE, Notification, command, list_path, read_alarms,
                  read_bytes, start_sound_server, wait_for_strip, windows_of)
from xharness import FakeClock, XSession, fail, main


def missing_display():
    """A display number with no X server behind it."""
    number = 99
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return number


def expect(outcome, status, what):
    if outcome[0] != status:
        fail("%s: status %d, not %d; stderr: %s" % (what, outcome[0], status, outcome[2]))


def test():
    with XSession() as x:
        # --status counts an alarm no one would hear as one that does not ring.
        start_sound_server(x)
        listed = list_path(x.data_home)
        clock = FakeClock(x.home, "2026-12-15 09:00:30")
        app = x.start(env=clock.env())
        wait_for_strip(x, app)

        expect(command(x, "--in", "1m", "Tea", env=clock.env()), 0, "--in 1m")
        tea = {"Time": "09:02", "Date": "15.12.2026", "Text": "Tea", "Execute": "", "Rule": "-", "InUse": True}
        if read_alarms(listed) != [tea]:
            fail("alarm.lst holds %r" % read_alarms(listed))
        # The next ring comes last.
        status, out, _ = command(x, "--list", env=clock.env())
        if (status, out) != (0, "1\ton\t09:02\t15.12.2026\t-\tTea\t\t15.12.2026 09:02\n"):
            fail("--list printed %r (status %d)" % (out, status))
        # The alarm will ring, as --status says; a status nobody can read is a failure.
        expect(command(x, "--status", env=clock.env()), 0, "--status with the clock running")
        status, _, err = command(x, "--status", env=clock.env(), full_output=True)
        if status != 1 or "cannot write to standard output" not in err:
            fail("--status to a full output: status %d, stderr %r" % (status, err))

        # Ten seconds before its minute: the running clock rings it, not sooner (a few seconds'
        # room for the clock's move to reach the program).
        clock.set("2026-12-15 09:01:50")
        moved = time.monotonic()
        Notification.wait(x, app, timeout=22)
        if time.monotonic() - moved < 7:
            fail("the alarm rang %.1f s after the clock was moved ten seconds before its minute"
                 % (time.monotonic() - moved))
        time.sleep(11)
        if len(windows_of(x, app, NOTIFICATION_SIZE)) != 1:
            fail("the alarm rang more than once")
        status, out, _ = command(x, "--list", env=clock.env())
        if out != "1\toff\t09:02\t15.12.2026\t-\tTea\t\t\n":
            fail("--list after the alarm printed %r" % out)

        before = read_bytes(listed)
        status, out, err = command(x, "--add", "07:30", "31.04.2027", "Spring")
        if status != 2 or "Only 30 days in April" not in err or out:
            fail("--add with 31.04 gave status %d, stderr %r, stdout %r" % (status, err, out))
        if read_bytes(listed) != before:
            fail("a refused --add changed alarm.lst")

        for args, text in ((["--version"], "VeskClock %s\n" % project_version()), (["--help"], "Usage: VeskClock")):
            for display in (False, True):
                status, out, _ = command(x, *args, display=display)
                if status != 0 or not out.startswith(text):
                    fail("%s printed %r (status %d)" % (args[0], out, status))
        if windows_of(x, app, OPTIONS_SIZE):
            fail("an option that needs no display reached the running clock")

        status, out, err = command(x)
        if status != 1 or out or len(err.strip().splitlines()) != 1 or "display" not in err:
            fail("no option and no display: status %d, stderr %r" % (status, err))
        # A DISPLAY that names no server says the same, and Qt never aborts.
        status, out, err = command(x, env={"DISPLAY": ":%d" % missing_display()})
        if status != 1 or out or len(err.strip().splitlines()) != 1 or "no display" not in err:
            fail("a display with no server: status %d, stderr %r" % (status, err))

        expect(command(x, "--show", display=True), 0, "--show")
        x.wait_until(lambda: windows_of(x, app, OPTIONS_SIZE), timeout=10, what="the options window shown")
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))

        # With no clock running, --show starts one with its options window shown.
        x.kill(app)
        x.wait_exit(app)
        shown = x.start(args=["--show"])
        wait_for_strip(x, shown)
        x.wait_until(lambda: windows_of(x, shown, OPTIONS_SIZE), timeout=10,
                     what="the options window of a clock started with --show")


main(test)
