"""Whole-process measurement of VeskClock against a bare Qt strip (run by scripts/measure).

Both programs run in turn, bare strip first, under one Xvfb with openbox, each run with fresh
XDG_DATA_HOME and XDG_RUNTIME_DIR folders (so every VeskClock is a first instance with no
alarms). Per run:

    start   exec to the first mapped window of the program's pid, timed by MapWait from X events,
            with the CPU time the program used until then (which a busy machine does not inflate)
    PSS     /proc/<pid>/smaps_rollup after the window has been up for --settle seconds, with its
            own part (Pss_Anon + Pss_Shmem) beside it, which other processes sharing the
            libraries do not move
    CPU     utime + stime of /proc/<pid>/stat over --idle seconds of idle, scaled to one minute;
            the run time of every thread from /proc/<pid>/task/*/schedstat beside it, because
            the tick-counted figure moves in 10 ms steps
    wakeups voluntary context switches of every thread (/proc/<pid>/task/*/status) over the
            same idle time, scaled to one minute

After the runs, the alarm's lateness (ring_lateness.py): --rings times, VeskClock under a faked
clock started a few seconds before an alarm's minute, from the minute to its notification on
screen; the median and the worst are printed beside the idle cost, which ringing on the minute
must not raise. Then --rings times, with a PulseAudio server of its own, the time from a
notification on screen to its sound in the server's null sink (median and worst).

For VeskClock each run also times, once idle has been measured, the alarm editor's first
showing: a click on the options window's plus button to the editor viewable, taken from X
events by MapWait --shown-by, with the CPU time the program used in between. The click is
xdotool's, with its pointer moved there in the same command, too quickly for a tooltip, and no
pause after the release (xdotool otherwise waits 100 ms), so its end comes a few milliseconds
after the release the button acts on. The editor builds its controls then, at its first showing.

A start alone varies a lot on a shared machine, so before the runs each program also starts
--starts more times, alternating, ended as soon as it is mapped; the start medians are taken
over those and the runs' starts. Each program first starts once uncounted, so that no first run
pays alone for reading libraries from disk. It prints every run, every start time, the medians
and VeskClock's ratios to the bare strip against the targets.
"""

import argparse
import datetime
import math
import os
import re
import signal
import statistics
import subprocess
import sys
import time
import types

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "desktop"))
from seat import OptionsWindow, STATE_BUTTON, STRIP_SIZE, windows_of  # noqa: E402
from xharness import XSession, fail  # noqa: E402

import ring_lateness  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
START_RATIO_LIMIT = 1.15
PSS_MARGIN_LIMIT_MB = 2.0
# Idle CPU is judged on the run time of all threads, read at nanosecond resolution: utime and
# stime count whole clock ticks, of which an idle minute of either program has only a few.
CPU_RATIO_LIMIT = 1.0


def read(path):
    with open(path) as file:
        return file.read()


def memory_kb(pid):
    """PSS, and the part of it in the process's own memory (anonymous and shared memory, no
    mapped files). PSS shares each library page among the processes that map it, so it moves
    with whatever else runs on the machine; the own part does not."""
    rollup = read("/proc/%d/smaps_rollup" % pid)

    def field(name):
        return int(re.search(r"^%s:\s+(\d+) kB" % name, rollup, re.M).group(1))

    return field("Pss"), field("Pss_Anon") + field("Pss_Shmem")


def threads(pid):
    return os.listdir("/proc/%d/task" % pid)


def cpu_ticks(pid):
    # The fields after the command name, which is in parentheses and may hold blanks.
    fields = read("/proc/%d/stat" % pid).rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def run_time_ns(pid):
    total = 0
    for task in threads(pid):
        try:
            total += int(read("/proc/%d/task/%s/schedstat" % (pid, task)).split()[0])
        except FileNotFoundError:
            pass  # the thread ended meanwhile
    return total


def voluntary_switches(pid):
    total = 0
    for task in threads(pid):
        try:
            status = read("/proc/%d/task/%s/status" % (pid, task))
        except FileNotFoundError:
            continue
        total += int(re.search(r"^voluntary_ctxt_switches:\s+(\d+)", status, re.M).group(1))
    return total


def idle_sample(pid):
    return cpu_ticks(pid), run_time_ns(pid), voluntary_switches(pid)


def mapped_report(x, launcher):
    def report():
        match = re.search(r"^(\d+) (-?[\d.]+) (-?[\d.]+)$", x.output_of(launcher), re.M)
        if match is None and not x.alive(launcher):
            fail("the program ended before its window was mapped:\n" + x.output_of(launcher))
        return match

    match = x.wait_until(report, timeout=40, interval=0.05, what="MapWait's report")
    pid, elapsed, cpu = int(match.group(1)), float(match.group(2)), float(match.group(3))
    if elapsed < 0:
        fail("no window of pid %d was mapped within 30 s" % pid)
    return pid, elapsed, cpu


def start_mapped(x, mapwait, binary, run_folder):
    data_home = os.path.join(run_folder, "data")
    runtime_dir = os.path.join(run_folder, "run")
    for folder in (data_home, runtime_dir):
        os.makedirs(folder, mode=0o700)
    launcher = x.start(binary=mapwait, args=[binary],
                       env={"XDG_DATA_HOME": data_home, "XDG_RUNTIME_DIR": runtime_dir})
    return (launcher,) + mapped_report(x, launcher)


def start_only(x, mapwait, binary, run_folder):
    """A start that ends as soon as the window is mapped: (start ms, start CPU ms)."""
    launcher, pid, start_ms, start_cpu_ms = start_mapped(x, mapwait, binary, run_folder)
    os.kill(pid, signal.SIGTERM)
    x.wait_exit(launcher)
    return start_ms, start_cpu_ms


def editor_shown(x, mapwait, pid):
    """(ms, CPU ms) from a click on the add-row's plus button to the alarm editor viewable."""
    program = types.SimpleNamespace(pid=pid)
    strip = windows_of(x, program, STRIP_SIZE)[0]
    left, top, _, _ = x.geometry(strip)
    x.click(left + 5, top + 12)
    options = OptionsWindow.find(x, program)
    window_left, window_top, _, _ = x.geometry(options.wid)
    box_left, box_top, width, height = options.row_box(0, STATE_BUTTON)
    plus = (window_left + box_left + width // 2, window_top + box_top + height // 2)
    output = x.run(mapwait, "--shown-by", str(pid), "xdotool", "mousemove", str(plus[0]), str(plus[1]),
                   "click", "--delay", "0", "1", check=False)
    match = re.search(r"^\d+ ([\d.]+) ([\d.]+)$", output, re.M)
    if match is None:
        fail("the alarm editor did not show after a click on the plus button: %r" % output)
    return float(match.group(1)), float(match.group(2))


def measure_once(x, mapwait, binary, run_folder, settle, idle, editor):
    launcher, pid, start_ms, start_cpu_ms = start_mapped(x, mapwait, binary, run_folder)
    time.sleep(settle)
    pss, own = memory_kb(pid)
    ticks0, ns0, switches0 = idle_sample(pid)
    time.sleep(idle)
    ticks1, ns1, switches1 = idle_sample(pid)
    editor_ms, editor_cpu_ms = editor_shown(x, mapwait, pid) if editor else (None, None)
    os.kill(pid, signal.SIGTERM)
    x.wait_exit(launcher)
    per_minute = 60.0 / idle
    return {
        "start_ms": start_ms,
        "start_cpu_ms": start_cpu_ms,
        "pss_mb": pss / 1024.0,
        "own_mb": own / 1024.0,
        "cpu_ms": (ticks1 - ticks0) * 1000.0 / CLOCK_TICKS * per_minute,
        "run_ms": (ns1 - ns0) / 1e6 * per_minute,
        "wakeups": (switches1 - switches0) * per_minute,
        "editor_ms": editor_ms,
        "editor_cpu_ms": editor_cpu_ms,
    }


COLUMNS = [("start_ms", "start ms", "%8.1f"), ("start_cpu_ms", "start CPU ms", "%12.1f"), ("pss_mb", "PSS MB", "%6.1f"), ("own_mb", "own MB", "%6.1f"),
           ("cpu_ms", "CPU ms/min", "%10.0f"), ("run_ms", "run ms/min", "%10.1f"),
           ("wakeups", "wakeups/min", "%11.0f")]


def print_row(label, values):
    print("%-22s" % label + "  ".join(fmt % values[key] for key, _, fmt in COLUMNS))


def verdict(value, limit):
    if math.isnan(value):
        return "no verdict: the idle window is too short to measure"
    return "ok" if value <= limit else "MISSED"


def report(results, starts, idle, settle, lateness_ms, sound_ms):
    qt_version = subprocess.run(["pkg-config", "--modversion", "Qt6Core"], stdout=subprocess.PIPE,
                                text=True).stdout.strip() or "?"
    print("VeskClock against a bare Qt %s strip, %s UTC" % (
        qt_version, datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M")))
    runs = len(results["bare"])
    print("Xvfb + openbox, %d alternating runs each, PSS after %g s, idle window %g s (per minute below)"
          % (runs, settle, idle))
    print("start time over %d alternating starts each (the runs' and %d more); medians of those below"
          % (len(starts["bare"]), len(starts["bare"]) - runs))
    print()
    print("%-22s" % "" + "  ".join(title for _, title, _ in COLUMNS))
    medians = {}
    for name in ("bare", "veskclock"):
        for index, values in enumerate(results[name]):
            print_row("%s run %d" % (name, index + 1), values)
        medians[name] = {key: statistics.median(v[key] for v in results[name]) for key, _, _ in COLUMNS}
        medians[name]["start_ms"] = statistics.median(ms for ms, _ in starts[name])
        medians[name]["start_cpu_ms"] = statistics.median(cpu for _, cpu in starts[name])
    print()
    for name in ("bare", "veskclock"):
        times = sorted(ms for ms, _ in starts[name])
        print("%-22s" % ("%s starts" % name) + " ".join("%.0f" % ms for ms in times))
    print()
    for name in ("bare", "veskclock"):
        print_row("%s median" % name, medians[name])
    bare, vesk = medians["bare"], medians["veskclock"]

    def ratio(key):
        # A short idle window may see no whole clock tick of the bare strip's CPU.
        return vesk[key] / bare[key] if bare[key] else float("nan")

    print()
    print("start        %.2f x bare   (limit %.2f x)   %s" % (
        ratio("start_ms"), START_RATIO_LIMIT, verdict(ratio("start_ms"), START_RATIO_LIMIT)))
    margin = vesk["pss_mb"] - bare["pss_mb"]
    print("PSS          %+.1f MB       (limit +%.0f MB)   %s   [own memory: %+.1f MB]" % (
        margin, PSS_MARGIN_LIMIT_MB, verdict(margin, PSS_MARGIN_LIMIT_MB), vesk["own_mb"] - bare["own_mb"]))
    print("idle CPU     %.2f x bare   (limit %.1f x)   %s   [utime + stime in clock ticks: %.2f x]" % (
        ratio("run_ms"), CPU_RATIO_LIMIT, verdict(ratio("run_ms"), CPU_RATIO_LIMIT), ratio("cpu_ms")))
    if lateness_ms:
        print(ring_lateness.summary(lateness_ms))
    if sound_ms:
        print(ring_lateness.sound_summary(sound_ms))
    print("wakeups      %.2f x bare" % ratio("wakeups"))
    print("start CPU    %.2f x bare" % ratio("start_cpu_ms"))
    editor = results["veskclock"]
    print()
    print("editor       %.1f ms from the click on plus to the editor viewable, at its first showing"
          " (median; runs: %s), CPU %.1f ms" % (
              statistics.median(run["editor_ms"] for run in editor),
              " ".join("%.1f" % run["editor_ms"] for run in editor),
              statistics.median(run["editor_cpu_ms"] for run in editor)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--veskclock", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--mapwait", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--starts", type=int, default=10,
                        help="starts each measured for start time only, besides the runs (10)")
    parser.add_argument("--idle", type=float, default=60, help="seconds of idle measured (60)")
    parser.add_argument("--settle", type=float, default=5, help="seconds from mapped to PSS (5)")
    parser.add_argument("--rings", type=int, default=10,
                        help="alarms timed from their minute to their notification on screen (10)")
    args = parser.parse_args()

    results = {"bare": [], "veskclock": []}
    programs = (("bare", args.bare), ("veskclock", args.veskclock))
    starts = {"bare": [], "veskclock": []}
    with XSession() as x:
        # One uncounted start each first, so that no program's first run pays alone for reading
        # its libraries from disk.
        for name, binary in programs:
            start_only(x, args.mapwait, binary, os.path.join(x.home, "%s-warm-up" % name))
        for start in range(args.starts):
            for name, binary in programs:
                folder = os.path.join(x.home, "%s-start-%d" % (name, start))
                starts[name].append(start_only(x, args.mapwait, binary, folder))
        for run in range(args.runs):
            for name, binary in programs:
                folder = os.path.join(x.home, "%s-%d" % (name, run))
                results[name].append(measure_once(x, args.mapwait, binary, folder, args.settle, args.idle,
                                                  editor=name == "veskclock"))
                print("%s run %d done" % (name, run + 1), file=sys.stderr, flush=True)
        lateness_ms = ring_lateness.measure(x, args.veskclock, args.rings)
        sound_ms = ring_lateness.sound_lateness(x, args.veskclock, args.rings)
    for name in starts:
        starts[name] += [(run["start_ms"], run["start_cpu_ms"]) for run in results[name]]
    report(results, starts, args.idle, args.settle, lateness_ms, sound_ms)


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # the harness fails with TestFailure; report any cause in one line
        print("scripts/measure: %s" % error, file=sys.stderr)
        sys.exit(1)
