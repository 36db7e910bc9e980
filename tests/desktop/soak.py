"""Soak run of VeskClock: the real program for hours of clock time in minutes of wall time.

    python3 soak.py [--alarms 10] [--first 37] [--spacing 60]     (VESKCLOCK_BINARY names the program)
    python3 soak.py --ring [--alarms 10] [--first 5] [--spacing 8]

The program runs under libfaketime with its clock 60 times faster than the wall clock, from
FAKE_START (20:00 on 15 December 2026, so a ten-hour run crosses midnight). Its alarm list holds
the alarms, --first clock minutes after the start and then every --spacing minutes; each names
its own script, which appends the script's name and the time to a log. The run passes when every
alarm opened exactly once, in order, none before its time and none more than LATE_LIMIT after
it, the program's own memory at the end is within OWN_LIMIT_KB of its value after the first
alarm (see memory_kb; PSS is reported beside it, not held to a limit), the program is still
running and it has switched every fired alarm off in its file. The first notification window
loads the font system once, as any first window with text does; the limit is on what the
windows after it leave behind. Each notification window is closed with
its Close button once its alarm has opened, as its user would.

With --ring the alarm sound is on (RingMinutes=RING_MINUTES, played into a PulseAudio null sink
of the soak's own) and each notification rings unanswered for its whole ring time before its
Close button closes it. These alarms name no script: the countdown would open it after ten
seconds, and opening the path answers the notification and ends its ring. The soak tells when
each ring started and stopped by the sound library's thread, and reads those moments from the
program's own clock (see clock_of); the log gets each ring's start. Besides the order, times and
memory held as above, the ring run passes when the sound was heard in every ring, every ring
lasted its ring time to within RING_END_MARGIN and the program's thread count after every ring
is what it was before the first alarm.

The ringing alarms lie three clock minutes more than the ring time apart, not one: on a busy
machine a ring starts up to a wall-clock second after its alarm's time, which is a clock minute
here, and the first one more than that (it loads the sound library; its window shows later
still). With one minute between a ring's end and the next alarm, the next notification opened,
beside the one still open and over its Close button, as the soak clicked that button, and the
click closed nothing.

How the clock is sped up: libfaketime's "x60" speeds up CLOCK_MONOTONIC as well as the wall
clock (unless FAKETIME_DONT_FAKE_MONOTONIC=1) and shortens the timeouts of poll and the sleeps to match.
Qt's timers are measured on the monotonic clock, so the program's own timers (due check every
5 s, clock and strip return every 1 s, countdown every 1 s) keep their intervals in clock time:
the program runs exactly as on a real day, only 60 times faster, and a check still comes every
five clock seconds. Keeping the monotonic clock real would instead leave 300 clock seconds
between checks and stretch the ten-second countdown to ten clock minutes.

The program is started through the faketime wrapper with FAKETIME_DONT_RESET=1: the wrapper
shares one time base with every process below it, so the scripts the alarms start (which
inherit the library) read the same clock as the program, not a clock of their own that starts
again at FAKE_START.
"""

import argparse
import datetime
import os
import re
import signal
import stat
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from seat import SinkRecording, alarm_record, loud, read_alarms, start_sound_server, wait_gone  # noqa: E402
from xharness import XSession, fail, main  # noqa: E402

SPEED = 60
FAKE_START = datetime.datetime(2026, 12, 15, 20, 0, 0)
# The due check comes every 5 s and the countdown takes 10 s; the rest is room for a busy
# machine, where one wall-clock second is a clock minute.
LATE_LIMIT = datetime.timedelta(minutes=3)
# The program's own memory (see memory_kb): every closed notification window hands its memory
# back, so what stays is caches; a window kept alive would cost about a megabyte.
OWN_LIMIT_KB = 512
# Wall-clock seconds the program gets to settle before its memory is first read, and after the
# last alarm for a second opening to show.
SETTLE_SECONDS = 2.0
AFTER_LAST_SECONDS = 3.0

NOTIFICATION_NAME = "^AlarmForm$"
CLOSE_BUTTON_CENTRE = (170 + 121 // 2, 253 + 32 // 2)

RING_MINUTES = 5
# How far a ring's length as the soak sees it may be from the ring time: the soak polls the
# thread count every 10 ms and reads the clock after, a clock second or more on a busy machine.
RING_END_MARGIN = datetime.timedelta(seconds=20)


def enabled_flags(path):
    return [alarm["InUse"] for alarm in read_alarms(path)]


def write_script(path, name, log):
    with open(path, "w") as script:
        script.write('#!/bin/sh\necho "%s $(date "+%%Y-%%m-%%d %%H:%%M:%%S")" >> "%s"\n' % (name, log))
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def memory_kb(pid):
    """The process's own memory, the pages it has written (Private_Dirty: heap, stacks, its
    libraries' relocated data), and its PSS. Both other measures move with whatever else runs on
    the machine: PSS shares each library page among the processes that map it, and a clean
    library page counts as private (Private_Clean) while no other process maps it, so a bare Qt
    program starting or ending beside it moves the unique set (Private_Clean + Private_Dirty) by
    some 18 MB and PSS by half that. The pages it has written belong to it alone either way."""
    with open("/proc/%d/smaps_rollup" % pid) as rollup:
        text = rollup.read()

    def field(name):
        return int(re.search(r"^%s:\s+(\d+) kB" % name, text, re.M).group(1))

    return {"own": field("Private_Dirty"), "pss": field("Pss")}


def clock_of(pid):
    """The program's clock: date run with the program's own environment, whose FAKETIME_SHARED
    names the faketime wrapper's time base, as the alarms' scripts read it."""
    with open("/proc/%d/environ" % pid, "rb") as environ:
        env = dict(item.decode().split("=", 1) for item in environ.read().split(b"\0") if b"=" in item)
    stamp = subprocess.run(["date", "+%Y-%m-%d %H:%M:%S"], env=env, stdout=subprocess.PIPE, check=True).stdout
    return datetime.datetime.strptime(stamp.decode().strip(), "%Y-%m-%d %H:%M:%S")


def thread_count(pid):
    return len(os.listdir("/proc/%d/task" % pid))


def child_of(pid):
    with open("/proc/%d/task/%d/children" % (pid, pid)) as children:
        found = children.read().split()
    return int(found[0]) if found else None


def read_log(path):
    if not os.path.exists(path):
        return []
    entries = []
    with open(path) as log:
        for line in log:
            name, stamp = line.strip().split(" ", 1)
            entries.append((name, datetime.datetime.strptime(stamp, "%Y-%m-%d %H:%M:%S")))
    return entries


class Soak:
    def __init__(self, x, binary, alarms, first, spacing, ring=False):
        self.x = x
        self.ring = ring
        self.binary = binary
        self.folder = os.path.join(x.home, "soak")
        os.makedirs(self.folder)
        self.log = os.path.join(self.folder, "opened.log")
        self.list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        self.alarms = [("alarm-%02d" % (i + 1), FAKE_START + datetime.timedelta(minutes=first + i * spacing))
                       for i in range(alarms)]
        self.memory = {}
        self.wrapper = None
        self.pid = None
        # The thread count before the first alarm, and the clock moments each ring started and stopped.
        self.threads = {}
        self.rings = []

    def write_alarms(self):
        portable = os.path.join(os.path.dirname(os.path.abspath(self.binary)), "alarm.lst")
        if os.path.exists(portable):
            fail("%s exists: the program would use it instead of the soak's list" % portable)
        os.makedirs(os.path.dirname(self.list_path), mode=0o700)
        with open(self.list_path, "wb") as alarm_list:
            for name, moment in self.alarms:
                script = "" if self.ring else os.path.join(self.folder, name + ".sh")
                if script:
                    write_script(script, name, self.log)
                alarm_list.write(alarm_record(moment.strftime("%H:%M"), moment.strftime("%d.%m.%Y"),
                                              "Soak " + name, True, script))

    def write_settings(self):
        """Without --ring the soak holds what the program keeps while its windows come and go and
        its list is saved; the sound library, which loads once at the first ring, has its own
        test (tst_event_sound) and stays out of these figures."""
        settings = os.path.join(self.x.env["XDG_CONFIG_HOME"], "VeskClock", "VeskClock.conf")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w") as written:
            if self.ring:
                written.write("[Notification]\nSound=true\nRingMinutes=%d\n" % RING_MINUTES)
            else:
                written.write("[Notification]\nSound=false\n")

    def start(self):
        self.write_settings()
        if self.ring:
            start_sound_server(self.x)
        spec = "@%s x%d" % (FAKE_START.strftime("%Y-%m-%d %H:%M:%S"), SPEED)
        wrapper = self.x.start(binary="faketime", args=["-f", spec, self.binary],
                               env={"FAKETIME_DONT_RESET": "1", "FAKETIME_NO_CACHE": "1",
                                    "FAKETIME_DONT_FAKE_MONOTONIC": "0"})
        self.wrapper = wrapper
        self.pid = self.x.wait_until(lambda: self.x.alive(wrapper) and child_of(wrapper.pid),
                                     what="the program started by faketime")
        self.x.wait_for_window(pid=self.pid)
        time.sleep(SETTLE_SECONDS)
        self.memory["start"] = memory_kb(self.pid)
        self.threads["start"] = thread_count(self.pid)

    def check_alive(self):
        if not self.x.alive(self.wrapper) or not os.path.exists("/proc/%d" % self.pid):
            fail("the program ended during the soak:\n" + self.x.output_of(self.wrapper))

    def close_notifications(self, expected):
        """Closes the open notification windows with their Close buttons. Every window opens at
        the same place, under the pointer resting where the last one was closed."""
        windows = self.x.wait_until(lambda: self.x.search(name=NOTIFICATION_NAME, pid=self.pid),
                                    what="the notification window of %s" % expected)
        for wid in windows:
            self.x.click_window(wid, *CLOSE_BUTTON_CENTRE)
        self.x.wait_until(lambda: not self.x.search(name=NOTIFICATION_NAME, pid=self.pid),
                          what="the notification windows closed")

    def run(self):
        if self.ring:
            self.follow_rings()
        else:
            self.follow_scripts()
        time.sleep(AFTER_LAST_SECONDS)
        self.check_alive()
        self.memory["end"] = memory_kb(self.pid)

    def follow_rings(self):
        """Each alarm's notification, left ringing for its ring time, then closed. The soak notes in
        the log when each ring started, as the scripts note their opening without --ring."""
        with SinkRecording(self.x, os.path.join(self.folder, "ringing.raw")) as recording:
            for name, due in self.alarms:
                self.check_alive()
                heard_from = recording.since()
                started, ended = self.follow_ring(name, due)
                with open(self.log, "a") as log:
                    log.write("%s %s\n" % (name, started.strftime("%Y-%m-%d %H:%M:%S")))
                if not loud(recording.samples(heard_from)):
                    fail("the ring of %s was not heard" % name)
                self.rings.append((started, ended))
                self.close_rung(name)
                self.memory[name] = memory_kb(self.pid)

    def follow_ring(self, name, due):
        """The clock moments the ring of one alarm started and stopped, told by the sound library's
        thread: the program makes it when a ring starts and ends it when the ring stops, so the
        thread count must come back to the one before the first alarm. The notification window
        may show later than the ring starts: the first ring loads the sound library first."""
        quiet = self.threads["start"]
        started = self.wait_for_threads(lambda count: count > quiet,
                                        due + LATE_LIMIT, "the ring of %s to start" % name)
        self.x.wait_until(lambda: self.x.search(name=NOTIFICATION_NAME, pid=self.pid),
                          what="the notification window of %s" % name)
        ring_time = datetime.timedelta(minutes=RING_MINUTES)
        ended = self.wait_for_threads(lambda count: count == quiet, started + ring_time + RING_END_MARGIN,
                                      "the threads back to the %d before the first alarm after the ring of %s"
                                      % (quiet, name))
        if abs(ended - started - ring_time) > RING_END_MARGIN:
            fail("the ring of %s lasted from %s to %s, not its %d minutes" % (name, started, ended, RING_MINUTES))
        return started, ended

    def wait_for_threads(self, predicate, until, what):
        """The program's clock once its thread count meets the predicate, at the latest by the
        clock moment until (and a wall-clock margin for a busy machine)."""
        wall = max(0.0, (until - clock_of(self.pid)).total_seconds() / SPEED)
        self.x.wait_until(lambda: predicate(thread_count(self.pid)), timeout=wall + 5, interval=0.01,
                          what="%s (%d threads)" % (what, thread_count(self.pid)))
        return clock_of(self.pid)

    def close_rung(self, name):
        """Closes the notification whose ring is over, the only one open: a later one would open
        over its Close button (see the docstring). The next one may open while the soak waits for
        this one to go."""
        windows = self.x.search(name=NOTIFICATION_NAME, pid=self.pid)
        if len(windows) != 1:
            fail("%d notification windows open when the ring of %s was over, not its own alone: the next "
                 "alarm came before its Close (clock %s)" % (len(windows), name, clock_of(self.pid)))
        self.x.click_window(windows[0], *CLOSE_BUTTON_CENTRE)
        wait_gone(self.x, windows[0], "the notification window of %s closed" % name)

    def follow_scripts(self):
        last = self.alarms[-1][1] + LATE_LIMIT
        deadline = time.monotonic() + (last - FAKE_START).total_seconds() / SPEED + 30
        seen = 0
        while seen < len(self.alarms) and time.monotonic() < deadline:
            self.check_alive()
            entries = read_log(self.log)
            for name, _ in entries[seen:]:
                self.close_notifications(name)
                self.memory[name] = memory_kb(self.pid)
            seen = len(entries)
            time.sleep(0.1)

    def stop(self):
        # The wrapper removes its shared clock from /dev/shm once the program has ended, which
        # it does on SIGTERM; the session's own clean-up would kill the wrapper first.
        if self.pid is None or not self.x.alive(self.wrapper):
            return
        if os.path.exists("/proc/%d" % self.pid):
            os.kill(self.pid, signal.SIGTERM)
        self.x.wait_exit(self.wrapper)

    def verify(self):
        entries = read_log(self.log)
        problems = []
        names = [name for name, _ in entries]
        expected = [name for name, _ in self.alarms]
        if names != expected:
            problems.append("opened %s, expected each of %s once in order" % (names, expected))
        for (name, opened), (_, due) in zip(entries, self.alarms):
            if opened < due:
                problems.append("%s opened at %s, before its time %s" % (name, opened, due))
            elif opened > due + LATE_LIMIT:
                problems.append("%s opened at %s, more than %s after %s" % (name, opened, LATE_LIMIT, due))
        growth = self.memory["end"]["own"] - self.after_first_alarm()["own"]
        if growth > OWN_LIMIT_KB:
            problems.append("own memory grew by %d kB after the first alarm, more than %d kB (%s)" % (
                growth, OWN_LIMIT_KB, self.memory_summary()))
        if any(enabled_flags(self.list_path)):
            problems.append("alarms still enabled in the file: %s" % enabled_flags(self.list_path))
        if problems:
            fail("; ".join(problems))

    def memory_summary(self):
        return ", ".join("%s own %d kB (PSS %d kB)" % (moment, kb["own"], kb["pss"]) for moment, kb in self.memory.items())

    def after_first_alarm(self):
        return self.memory.get(self.alarms[0][0], self.memory["start"])

    def summary(self):
        start, first, end = self.memory["start"], self.after_first_alarm(), self.memory["end"]
        delays = [(opened - due).total_seconds() for (_, opened), (_, due) in zip(read_log(self.log), self.alarms)]
        return ("%d alarms from %s to %s opened once each, in order, %d to %d clock seconds after "
                "their time; own memory after start %d kB, after the first alarm %d kB, at the end %d kB "
                "(%+d kB since the first alarm; PSS %+d kB since the start)" % (
                    len(self.alarms), self.alarms[0][1], self.alarms[-1][1], min(delays), max(delays),
                    start["own"], first["own"], end["own"], end["own"] - first["own"],
                    end["pss"] - start["pss"]) + self.ring_summary())

    def ring_summary(self):
        if not self.ring:
            return ""
        lengths = [(ended - started).total_seconds() for started, ended in self.rings]
        return ("; each was heard and rang %d to %d clock seconds, the thread count back to the %d before "
                "the first alarm after each ring" % (min(lengths), max(lengths), self.threads["start"]))


def soak(alarms, first, spacing, verbose=False, ring=False):
    binary = os.environ.get("VESKCLOCK_BINARY")
    if not binary:
        fail("VESKCLOCK_BINARY is not set")
    with XSession() as x:
        # The program starts in the session's home folder.
        run = Soak(x, os.path.abspath(binary), alarms, first, spacing, ring)
        run.write_alarms()
        try:
            run.start()
            run.run()
        finally:
            run.stop()
        if verbose:
            print("Memory after start and after each alarm: " + run.memory_summary())
        run.verify()
        print(run.summary())


def parse_arguments():
    parser = argparse.ArgumentParser(description="Soak run of VeskClock under a clock 60 times faster.")
    parser.add_argument("--alarms", type=int, default=10)
    parser.add_argument("--first", type=int, help="clock minutes from the start to the first alarm "
                        "(default 37, with --ring 5)")
    parser.add_argument("--spacing", type=int, help="clock minutes between alarms (default 60, with --ring 8)")
    parser.add_argument("--ring", action="store_true",
                        help="the alarm sound on, each notification ringing for %d minutes" % RING_MINUTES)
    arguments = parser.parse_args()
    # Ringing alarms lie three minutes more than the ring time apart (see the docstring).
    first, spacing = (5, RING_MINUTES + 3) if arguments.ring else (37, 60)
    arguments.first = first if arguments.first is None else arguments.first
    arguments.spacing = spacing if arguments.spacing is None else arguments.spacing
    return arguments


if __name__ == "__main__":
    arguments = parse_arguments()
    main(lambda: soak(arguments.alarms, arguments.first, arguments.spacing, verbose=True, ring=arguments.ring))
