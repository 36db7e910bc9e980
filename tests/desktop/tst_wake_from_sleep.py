"""Whether a sleeping computer wakes for the next alarm, as the kernel holds it: run as root, the
running clock holds a wake timer (CLOCK_REALTIME_ALARM) armed for its next alarm; a user whose
clock lacks the capability is told by --status that the computer will not wake and why; and the
wake helper installed beside the program with the capability cap_wake_alarm holds the wake timer
for such a user's running clock, and ends with it; once killed three times it is given up, and
--status says the computer will not wake.

Needs root: it runs the program as root, and as the user nobody (through setpriv of util-linux)
with a helper it gives the capability with setcap (libcap2-bin)."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from seat import wait_for_strip, write_alarms
from xharness import XSession, fail, main, skip

CLOCK_REALTIME = 0
CLOCK_REALTIME_ALARM = 8
HELPER = os.path.join("libexec", "veskclock", "veskclock-wake")
NOBODY = 65534
# How far the kernel's remaining time may be from the one the test works out.
SLACK = 3


def alarm_in_an_hour():
    """An alarm an hour or so from now, on a whole minute, and its moment in seconds since 1970."""
    moment = (int(time.time()) // 60 + 61) * 60
    local = time.localtime(moment)
    alarm = {"Time": time.strftime("%H:%M", local), "Date": time.strftime("%d.%m.%Y", local),
             "Text": "Wake up", "Execute": "", "Rule": "-", "InUse": True}
    return alarm, moment


def timers(pid):
    """The timerfds a process holds, each as {"clockid", "flags", "left"}, from /proc: left is the
    whole seconds the kernel shows until it rings."""
    found = []
    folder = "/proc/%d/fd" % pid
    for fd in os.listdir(folder):
        try:
            if os.readlink(os.path.join(folder, fd)) != "anon_inode:[timerfd]":
                continue
            with open("/proc/%d/fdinfo/%s" % (pid, fd)) as info:
                text = info.read()
        except FileNotFoundError:
            continue
        field = lambda pattern: re.search(pattern, text, re.M).group(1)
        found.append({"clockid": int(field(r"^clockid: (\d+)$")),
                      "flags": int(field(r"^settime flags: (\d+)$"), 8),
                      "left": int(field(r"^it_value: \((\d+), \d+\)$"))})
    return found


def armed_for(pid, clockid, moment):
    """The process holds a timer of the clock armed (absolute) for the moment."""
    left = moment - time.time()
    return any(timer["clockid"] == clockid and timer["flags"] & 1 and abs(timer["left"] - left) <= SLACK
               for timer in timers(pid))


def children(pid, name):
    """The pids of the process's children of that name."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read()
        except FileNotFoundError:
            continue
        command, rest = fields[fields.index("(") + 1:fields.rindex(")")], fields[fields.rindex(")") + 2:].split()
        if command == name[:15] and int(rest[1]) == pid:
            found.append(int(entry))
    return found


def ended(pid):
    """The process has ended: gone, or a zombie its new parent has not reaped yet."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def as_root_the_clock_holds_a_wake_timer(x):
    alarm, moment = alarm_in_an_hour()
    write_alarms(os.path.join(x.data_home, "VeskClock", "alarm.lst"), [alarm])
    app = x.start()
    wait_for_strip(x, app)
    x.wait_until(lambda: armed_for(app.pid, CLOCK_REALTIME_ALARM, moment), timeout=10,
                 what="the clock's wake timer armed for %s %s (it holds %s)" % (alarm["Time"], alarm["Date"],
                                                                               timers(app.pid)))
    if children(app.pid, "veskclock-wake"):
        fail("a clock that may set wake timers started the wake helper")
    x.kill(app)


class NobodysSession:
    """Folders of the user nobody's own, in a folder all may pass through, and the environment of
    a program run there as nobody; the program itself as an install copied there."""

    def __init__(self, x):
        self.x = x
        self.root = tempfile.mkdtemp(prefix="veskclock-nobody-")
        os.chmod(self.root, 0o755)
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "run")
        for folder in (self.home, self.runtime):
            os.makedirs(folder, mode=0o700)
            os.chown(folder, NOBODY, NOBODY)
        self.env = {**x.env, "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                    "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
                    "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"), "TMPDIR": self.home}

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def write_alarms(self, alarms):
        path = os.path.join(self.env["XDG_DATA_HOME"], "VeskClock", "alarm.lst")
        write_alarms(path, alarms)
        for folder, _, files in os.walk(self.home):
            for name in [folder] + [os.path.join(folder, name) for name in files]:
                os.chown(name, NOBODY, NOBODY)

    def install(self, capability):
        """The program and its wake helper placed as an install places them, the helper with the
        capability when asked; the program's path."""
        program = os.path.join(self.root, "prefix", "bin", "VeskClock")
        helper = os.path.join(self.root, "prefix", HELPER)
        built = os.path.join(os.path.dirname(os.path.dirname(os.environ["VESKCLOCK_BINARY"])), HELPER)
        for source, target in ((os.environ["VESKCLOCK_BINARY"], program), (built, helper)):
            os.makedirs(os.path.dirname(target), mode=0o755, exist_ok=True)
            shutil.copy(source, target)
        if capability:
            setcap = shutil.which("setcap") or "/usr/sbin/setcap"
            result = subprocess.run([setcap, "cap_wake_alarm+ep", helper], stderr=subprocess.PIPE)
            if result.returncode != 0:
                skip("setcap cannot give the helper its capability here: %s" % result.stderr.decode().strip())
        return program, helper

    @staticmethod
    def command(program, *args):
        return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups", "--", program, *args]

    def status(self, program):
        env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        result = subprocess.run(self.command(program, "--status"), env=env, cwd=self.home, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=20)
        lines = [line for line in result.stdout.decode().splitlines() if line.startswith("Wake from sleep: ")]
        if len(lines) != 1:
            fail("--status as nobody printed %r, %r" % (result.stdout.decode(), result.stderr.decode()))
        return lines[0]


def without_the_capability_status_says_why(nobody):
    program, helper = nobody.install(capability=False)
    said = nobody.status(program)
    if "will not wake from sleep" not in said or "cap_wake_alarm" not in said or \
            ("setcap cap_wake_alarm+ep %s" % helper) not in said:
        fail("--status as nobody, the helper without the capability: %r" % said)


def the_helper_wakes_for_nobodys_clock(x, nobody):
    program, helper = nobody.install(capability=True)
    alarm, moment = alarm_in_an_hour()
    nobody.write_alarms([alarm])
    said = nobody.status(program)
    if said != "Wake from sleep: The computer wakes from sleep for it, through %s." % helper:
        fail("--status as nobody, the helper with the capability: %r" % said)

    app = x.start(binary="setpriv", args=nobody.command(program)[1:], env=nobody.env, cwd=nobody.home)
    wait_for_strip(x, app)
    started = x.wait_until(lambda: children(app.pid, "veskclock-wake"), timeout=10,
                           what="the wake helper started by nobody's clock")
    if len(started) != 1:
        fail("the clock started %d wake helpers" % len(started))
    x.wait_until(lambda: armed_for(started[0], CLOCK_REALTIME_ALARM, moment), timeout=10,
                 what="the helper's wake timer armed for %s %s (it holds %s)" % (alarm["Time"], alarm["Date"],
                                                                                timers(started[0])))
    if not armed_for(app.pid, CLOCK_REALTIME, moment):
        fail("nobody's clock holds %s rather than its own timer on the wall clock" % timers(app.pid))
    if nobody.status(program) != said:
        fail("--status changed once the clock ran: %r" % nobody.status(program))
    # However the clock ends, the end of the helper's input ends the helper.
    x.kill(app)
    x.wait_until(lambda: ended(started[0]), timeout=10, what="the wake helper gone with the clock")


def a_helper_killed_three_times_is_given_up(x, nobody):
    """A helper killed each time the clock starts it is given up after its third start: --status
    then says the computer will not wake, and why, while that clock runs."""
    program, _ = nobody.install(capability=True)
    nobody.write_alarms([alarm_in_an_hour()[0]])
    app = x.start(binary="setpriv", args=nobody.command(program)[1:], env=nobody.env, cwd=nobody.home)
    wait_for_strip(x, app)
    helper_pid = x.wait_until(lambda: children(app.pid, "veskclock-wake"), timeout=10,
                              what="the wake helper started by nobody's clock")[0]
    for start in range(2, 4):
        os.kill(helper_pid, signal.SIGKILL)
        killed = helper_pid
        helper_pid = x.wait_until(
            lambda: [pid for pid in children(app.pid, "veskclock-wake") if pid != killed and not ended(pid)],
            timeout=15, what="the wake helper started again (start %d)" % start)[0]
    os.kill(helper_pid, signal.SIGKILL)
    said = x.wait_until(lambda: (lambda line: line if "gave up" in line else None)(nobody.status(program)),
                        timeout=15, interval=1, what="--status saying the clock gave up on its wake helper")
    if "will not wake" not in said or "ended 3 times" not in said:
        fail("--status once the clock gave up on its helper: %r" % said)
    if [pid for pid in children(app.pid, "veskclock-wake") if not ended(pid)]:
        fail("the clock started its wake helper a fourth time")
    if not x.alive(app):
        fail("the clock ended: %s" % x.output_of(app))
    x.kill(app)
    if "will not wake" in nobody.status(program):
        fail("--status still says the clock gave up on its helper once that clock ended")


def test():
    if os.geteuid() != 0:
        skip("runs the program as root and as nobody: run it as root")
    with XSession() as x:
        as_root_the_clock_holds_a_wake_timer(x)
        nobody = NobodysSession(x)
        try:
            without_the_capability_status_says_why(nobody)
            the_helper_wakes_for_nobodys_clock(x, nobody)
            a_helper_killed_three_times_is_given_up(x, nobody)
        finally:
            nobody.close()


main(test)
