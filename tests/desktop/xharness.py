"""Desktop test harness: the real VeskClock under its own X server and window manager.

Python 3 standard library only; the outside programs it and the tests start are listed in
OUTSIDE_PROGRAMS with their Debian packages (all in the test packages of scripts/deps), and
main() fails at once, in one line, when one of them is missing.

    from xharness import XSession, fail

    with XSession() as x:                         # Xvfb :N 1280x1024x24 + openbox, private HOME
        app = x.start()                           # the program from $VESKCLOCK_BINARY
        x.wait_until(lambda: x.instance_listening(), what="first instance listening")
        wid = x.wait_for_window(pid=app.pid, visible=True)
        assert "_NET_WM_STATE_SKIP_TASKBAR" in x.net_wm_state(wid)
    # everything started in the session is killed, its temporary folders removed

XSession(width=1280, height=1024, depth=24, window_manager=True, screens=1)
    A context manager. Entering starts `Xvfb -displayfd` (it picks a free display number),
    with screens > 1 a root window that many screens wide, cut into side-by-side monitors of
    width x height by set_screens (Xvfb's own Xinerama stacks its screens at one origin);
    turns the keyboard's autorepeat off (`xset r on` for a key held on purpose); gives the
    session its own temporary HOME, XDG_RUNTIME_DIR (mode 0700), XDG_DATA_HOME,
    XDG_CONFIG_HOME, XDG_CACHE_HOME and TMPDIR and no bus or sound server of the desktop it runs
    from, so that sessions run side by side without meeting; starts openbox (not with
    window_manager false: a bare X server) and waits until it manages windows
    (_NET_SUPPORTING_WM_CHECK on the root window, then a throwaway xmessage window mapped). Leaving kills every process the session
    started (programs first, then openbox, then Xvfb) and removes the temporary folders.

Attributes
    display        ":N"
    env            the environment programs get (DISPLAY, HOME, XDG_*, QT_QPA_PLATFORM=xcb)
    home, runtime_dir, data_home   the session's private folders
    width, height  the size of the (primary) screen

Screens
    set_screens(sizes)   side-by-side monitors of [(width, height)] through `xrandr --setmonitor`,
                         the first primary; programs see the change as screens coming, going or
                         changing size
    monitors() -> [str]  the monitors as `xrandr --listmonitors` lists them

Programs
    start(args=(), binary=None, faketime=None, env=None, cwd=None) -> subprocess.Popen
        Starts the program ($VESKCLOCK_BINARY unless binary is given) in its own process group.
        faketime is a libfaketime spec: "@2009-02-03 09:04:55" starts the clock there and lets
        it run, "2009-02-03 09:04:55" freezes it, "+2d" shifts it. The library of the faketime
        package is preloaded (FAKETIME_NO_CACHE=1, monotonic clock left real), so proc.pid is
        the program's own pid. env adds or overrides variables. Output goes to a file in the
        session folder; output_of(proc) returns it.
    A clock that jumps while the program runs: clock = FakeClock(folder, "2009-02-03 09:04:55")
        starts there and runs on; x.start(env=clock.env()) gives it to the program, and
        clock.set("2009-02-03 09:10:00") (or clock.set_instant(seconds since the epoch)) moves it
        at once (libfaketime reads the clock's file at every clock call);
        FakeClock(folder, moment, fraction=0.5) starts half a second past it.
    run(*command, check=True, timeout=30) -> str
        Runs a command on the session's display and returns its standard output.
    wait_exit(proc, timeout=20) -> int
        Waits for a started program to end and returns its exit status; fails on timeout.
    alive(proc) -> bool
    kill(proc, sig=signal.SIGKILL)

Windows (window ids are ints)
    search(name=None, cls=None, pid=None, visible=True) -> [wid]
        xdotool search; name and cls are regular expressions; with visible only mapped windows.
    wait_for_window(name=None, cls=None, pid=None, visible=True, timeout=20) -> wid
    geometry(wid) -> (x, y, width, height)   absolute position of the window's inside
    map_state(wid) -> "IsViewable" | "IsUnMapped" | "IsUnviewable"
    override_redirect(wid) -> bool           a window the window manager leaves alone
    xprop(wid, prop) -> str | None           the value part of `xprop -id wid prop`
    root_xprop(prop) -> str | None
    net_wm_state(wid) -> set of atom names of _NET_WM_STATE
    active_window() -> wid | None
    screenshot(path, wid=None)               PNG of the root window or of one window

Input (xdotool)
    move(x, y), click(x, y, button=1), key(*keys) (e.g. key("Escape"), key("ctrl+a")),
    type_text(text), click_window(wid, x, y, button=1) (x, y inside the window)

Single-instance channel
    instance_socket(address=0) -> path of the running instance's (or a reply) socket
    instance_listening() -> bool
    send_raw(data, address=0) -> bool         connects, sends bytes, closes
    send_message(code, handle, address=0)     a well-formed message (12 bytes, little endian)

Waiting
    wait_until(predicate, timeout=20, interval=0.1, what="condition") -> the true value
        Polls predicate until it returns something true; fails with `what` on timeout.
    fail(message)  raises TestFailure (any exception makes the script exit non-zero)
    skip(message)  ends a test that cannot run here: it prints SKIP and the reason and exits with
                   SKIPPED (77), which ctest counts as skipped where the test's SKIP_RETURN_CODE
                   says so

A test script ends with `main(test)`: it checks that every outside program is there, runs
test(), prints PASS, or FAIL and the reason and exits with status 1 (or SKIP, see skip()).
"""

import glob
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

INSTANCE_NAME = "Qor_One_Instance_Specification!"

# Every outside program the desktop tests start, with the Debian package that brings it. On a
# fresh machine a program missing here would fail a test halfway, with a message about
# something else.
OUTSIDE_PROGRAMS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "xmessage": "x11-utils",
    "xrandr": "x11-xserver-utils",
    "xset": "x11-xserver-utils",
    "dbus-daemon": "dbus-daemon",
    "dbus-send": "dbus-bin",
    "xlogo": "x11-apps",
    "import": "imagemagick",
    "convert": "imagemagick",
    "faketime": "faketime",
    "fc-match": "fontconfig",
    "cmake": "cmake",
    "cpack": "cmake",
    "dpkg-shlibdeps": "dpkg-dev",
    "lintian": "lintian",
    "appstreamcli": "appstream",
    "desktop-file-validate": "desktop-file-utils",
    "groff": "groff-base",
    "setpriv": "util-linux",
    "orca": "orca",
    "speech-dispatcher": "speech-dispatcher",
    "pulseaudio": "pulseaudio",
}


# What ties a program to the desktop the tests run from, or to another session: its buses, its
# sound server, its session manager. Sessions run side by side, each on its own display with its
# own folders; a bus or sound server of their own is theirs to start (see tst_keys_and_names.py,
# seat.start_sound_server).
OUTER_SESSION_VARIABLES = ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER",
                           "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "PULSE_SERVER", "PULSE_COOKIE",
                           "PULSE_RUNTIME_PATH")


class TestFailure(Exception):
    pass


def fail(message):
    raise TestFailure(message)


class TestSkipped(Exception):
    pass


# The exit status of a skipped test, the one GNU's test tools use.
SKIPPED = 77


def skip(message):
    raise TestSkipped(message)


def _sanitized_display(display):
    return re.sub(r"[^A-Za-z0-9:.\-]", "_", display)


def _faketime_env(spec=None):
    # The faketime tool forks, so the program would not have the pid start() returns; its
    # library is preloaded directly instead. Qt's timers keep the real monotonic clock: the
    # library's documented switch is FAKETIME_DONT_FAKE_MONOTONIC (it still reads the older
    # DONT_FAKE_MONOTONIC when the new one is not set).
    libraries = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not libraries:
        fail("libfaketime is not installed (package faketime)")
    env = {"LD_PRELOAD": libraries[0], "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1"}
    if spec is not None:
        env["FAKETIME"] = spec
    return env


class FakeClock:
    """A faked local clock kept in a file, so a test can move it while the program runs."""

    def __init__(self, folder, moment, fraction=0.0):
        self.path = os.path.join(folder, "faketime.rc")
        self.set(moment, fraction)

    def set(self, moment, fraction=0.0):
        """Moves the clock to a local "YYYY-MM-DD hh:mm:ss" and a fraction of a second past
        it; it runs on from there. Without a fraction the clock keeps the phase of the real
        one's seconds."""
        self.set_instant(time.mktime(time.strptime(moment, "%Y-%m-%d %H:%M:%S")), fraction)

    def set_instant(self, seconds, fraction=0.0):
        """Moves the clock to a real moment, in seconds since the epoch, which names a local time
        that happens twice without doubt, and a fraction of a second past it; it runs on from
        there. Returns the clock's lead on the real time: the real moment at which it shows a
        moment m is m minus that."""
        lead = seconds + fraction - time.time()
        with open(self.path + ".new", "w") as spec:
            if fraction:
                spec.write("%+.3f\n" % lead)
            else:
                lead = round(lead)
                spec.write("%+d\n" % lead)
        os.replace(self.path + ".new", self.path)
        return lead

    def env(self):
        return {**_faketime_env(), "FAKETIME_TIMESTAMP_FILE": self.path}


class XSession:
    def __init__(self, width=1280, height=1024, depth=24, window_manager=True, screens=1):
        self.window_manager = window_manager
        self.screens = screens
        self.width = width
        self.height = height
        self.depth = depth
        self._processes = []
        self._programs = []
        self._outputs = {}
        self._folder = None
        self._xvfb = None
        self.display = None
        self.env = None

    # --- session -------------------------------------------------------------------------

    def __enter__(self):
        try:
            self._folder = tempfile.mkdtemp(prefix="veskclock-x-")
            self.home = os.path.join(self._folder, "home")
            self.runtime_dir = os.path.join(self._folder, "run")
            self.data_home = os.path.join(self.home, ".local", "share")
            self.temp_dir = os.path.join(self._folder, "tmp")
            for folder in (self.home, self.runtime_dir, self.data_home, self.temp_dir):
                os.makedirs(folder, mode=0o700, exist_ok=True)
            os.chmod(self.runtime_dir, 0o700)
            self._start_xvfb()
            self.env = self._session_env()
            # xdotool sends a key's release a moment after its press, and on a busy machine the
            # moment can outlast the autorepeat delay: the key would repeat, and its repeats
            # reach whatever window has the focus by then. A test that holds a key turns it on.
            self.run("xset", "r", "off")
            if self.screens > 1:
                self.set_screens([(self.width, self.height)] * self.screens)
            if self.window_manager:
                self._start_openbox()
        except BaseException:
            self._cleanup()
            raise
        return self

    def __exit__(self, *exc):
        self._cleanup()
        return False

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx%d" % (self.width * self.screens, self.height, self.depth), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self._log("Xvfb"),
            start_new_session=True)
        os.close(write_end)
        self._processes.append(xvfb)
        self._xvfb = xvfb
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or xvfb.poll() is not None:
                os.close(read_end)
                fail("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            fail("Xvfb reported no display number")
        self.display = ":" + number.decode().strip()

    def _session_env(self):
        env = {k: v for k, v in os.environ.items() if k not in OUTER_SESSION_VARIABLES}
        env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "XDG_DATA_HOME": self.data_home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
            "TMPDIR": self.temp_dir,
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })
        return env

    def set_screens(self, sizes):
        """Cuts the root window into side-by-side monitors of the given (width, height), the
        leftmost primary; width and height become the primary's."""
        for line in self.monitors():
            name = line.split()[1].lstrip("+*")
            if name.startswith("VESK-"):
                self.run("xrandr", "--delmonitor", name)
        left = 0
        for number, (width, height) in enumerate(sizes):
            self.run("xrandr", "--setmonitor", "VESK-%d" % number, "%d/339x%d/271+%d+0" % (width, height, left),
                     "screen" if number == 0 else "none")
            left += width
        self.width, self.height = sizes[0]

    def monitors(self):
        """The monitors as `xrandr --listmonitors` lists them: the lines after its first."""
        return self.run("xrandr", "--listmonitors").splitlines()[1:]

    def _start_openbox(self):
        openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=self._log("openbox"),
                                   start_new_session=True)
        self._processes.append(openbox)

        def managing():
            if openbox.poll() is not None:
                fail("openbox ended at start")
            value = self.root_xprop("_NET_SUPPORTING_WM_CHECK")
            return value is not None and "0x" in value

        self.wait_until(managing, timeout=30, what="openbox managing windows")
        self._confirm_managing()

    def _confirm_managing(self):
        # openbox announces itself before it is ready and may overlook a window mapped in its
        # first moments; a throwaway window is mapped until one is managed.
        for _ in range(10):
            probe = subprocess.Popen(["xmessage", "-title", "xharness-probe", "-geometry", "+0+0", "ready"],
                                     env=self.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
            try:
                self.wait_for_window(name="^xharness-probe$", timeout=3)
                return
            except TestFailure:
                continue
            finally:
                probe.kill()
                probe.wait(timeout=10)
        fail("openbox does not map windows")

    @staticmethod
    def _end_gently(proc):
        """Sends SIGTERM; whether the process ended within five seconds."""
        if proc.poll() is None:
            proc.terminate()
        try:
            proc.wait(timeout=5)
            return True
        except subprocess.TimeoutExpired:
            return False

    def _log(self, name):
        return open(os.path.join(self._folder, name + ".log"), "ab")

    def _cleanup(self):
        for proc in reversed(self._programs + self._processes):
            # The X server is asked to end, so that it takes its lock file and socket along: a
            # killed one leaves them for the next server to find stale.
            if proc is self._xvfb and self._end_gently(proc):
                continue
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except (ProcessLookupError, PermissionError):
                    proc.kill()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        self._programs.clear()
        self._processes.clear()
        if self._folder:
            shutil.rmtree(self._folder, ignore_errors=True)
            self._folder = None

    # --- programs ------------------------------------------------------------------------

    def start(self, args=(), binary=None, faketime=None, env=None, cwd=None):
        binary = binary or os.environ.get("VESKCLOCK_BINARY")
        if not binary:
            fail("VESKCLOCK_BINARY is not set")
        command = [binary, *args]
        program_env = dict(self.env)
        if faketime:
            program_env.update(_faketime_env(faketime))
        program_env.update(env or {})
        output_path = os.path.join(self._folder, "program-%d.log" % len(self._programs))
        with open(output_path, "wb") as output:
            proc = subprocess.Popen(command, env=program_env, cwd=cwd or self.home,
                                    stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
        self._outputs[proc.pid] = output_path
        self._programs.append(proc)
        return proc

    def output_of(self, proc):
        with open(self._outputs[proc.pid], "rb") as output:
            return output.read().decode(errors="replace")

    def run(self, *command, check=True, timeout=30):
        result = subprocess.run(command, env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if check and result.returncode != 0:
            fail("%s failed (%d): %s" % (" ".join(command), result.returncode,
                                         result.stderr.decode(errors="replace").strip()))
        return result.stdout.decode(errors="replace")

    def wait_exit(self, proc, timeout=20):
        try:
            return proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            fail("process %d still runs after %s s" % (proc.pid, timeout))

    @staticmethod
    def alive(proc):
        return proc.poll() is None

    @staticmethod
    def kill(proc, sig=signal.SIGKILL):
        os.kill(proc.pid, sig)
        if sig in (signal.SIGKILL, signal.SIGTERM):
            proc.wait(timeout=10)

    # --- windows -------------------------------------------------------------------------

    def search(self, name=None, cls=None, pid=None, visible=True):
        # xdotool matches one pattern against either names or classes: a search for both
        # intersects two searches.
        if name is not None and cls is not None:
            by_class = set(self.search(cls=cls, pid=pid, visible=visible))
            return [wid for wid in self.search(name=name, pid=pid, visible=visible) if wid in by_class]
        command = ["xdotool", "search", "--all"]
        if visible:
            command.append("--onlyvisible")
        if pid is not None:
            command += ["--pid", str(pid)]
        if name is not None:
            command += ["--name", name]
        elif cls is not None:
            command += ["--class", cls]
        elif pid is None:
            command += ["--name", ""]
        return [int(line) for line in self.run(*command, check=False).split()]

    def wait_for_window(self, name=None, cls=None, pid=None, visible=True, timeout=20):
        found = self.wait_until(lambda: self.search(name, cls, pid, visible), timeout=timeout,
                                what="window name=%r class=%r pid=%r" % (name, cls, pid))
        return found[0]

    def _xwininfo(self, wid):
        return self.run("xwininfo", "-id", str(wid))

    def geometry(self, wid):
        info = self._xwininfo(wid)

        def field(label):
            return int(re.search(r"%s:\s+(-?\d+)" % re.escape(label), info).group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def map_state(self, wid):
        return re.search(r"Map State:\s+(\w+)", self._xwininfo(wid)).group(1)

    def override_redirect(self, wid):
        return re.search(r"Override Redirect State:\s+(\w+)", self._xwininfo(wid)).group(1) == "yes"

    def xprop(self, wid, prop):
        return self._property_value(self.run("xprop", "-id", str(wid), prop, check=False), prop)

    def root_xprop(self, prop):
        return self._property_value(self.run("xprop", "-root", prop, check=False), prop)

    @staticmethod
    def _property_value(output, prop):
        match = re.match(r"%s(?:\([^)]*\))?\s*[=:]\s?(.*)" % re.escape(prop), output.strip(), re.S)
        return match.group(1).strip() if match else None

    def net_wm_state(self, wid):
        value = self.xprop(wid, "_NET_WM_STATE")
        return {atom.strip() for atom in value.split(",") if atom.strip()} if value else set()

    def active_window(self):
        output = self.run("xdotool", "getactivewindow", check=False).strip()
        return int(output) if output.isdigit() else None

    def screenshot(self, path, wid=None):
        self.run("import", "-window", "root" if wid is None else str(wid), path)

    # --- input ---------------------------------------------------------------------------

    def pointer(self):
        """Where the pointer is, as (x, y)."""
        location = dict(item.split(":") for item in self.run("xdotool", "getmouselocation").split())
        return int(location["x"]), int(location["y"])

    def move(self, x, y):
        # --sync waits for the pointer to arrive, which takes seconds when it is there already.
        if self.pointer() != (x, y):
            self.run("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, x, y, button=1):
        self.move(x, y)
        self.run("xdotool", "click", str(button))

    def click_window(self, wid, x, y, button=1):
        left, top, _, _ = self.geometry(wid)
        self.click(left + x, top + y, button)

    def key(self, *keys):
        self.run("xdotool", "key", *keys)

    def type_text(self, text):
        self.run("xdotool", "type", "--delay", "20", text)

    # --- single-instance channel ---------------------------------------------------------

    def instance_socket(self, address=0):
        return os.path.join(self.runtime_dir, "%s-%d-%s.%d" % (
            INSTANCE_NAME, os.geteuid(), _sanitized_display(self.display), address))

    def instance_listening(self, address=0):
        return self.send_raw(b"", address)

    def send_raw(self, data, address=0):
        client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        client.settimeout(5)
        try:
            client.connect(self.instance_socket(address))
            client.sendall(data)
            return True
        except OSError:
            return False
        finally:
            client.close()

    def send_message(self, code, handle, address=0):
        if not self.send_raw(struct.pack("<IQ", code, handle), address):
            fail("no instance listens at address %d" % address)

    # --- waiting -------------------------------------------------------------------------

    @staticmethod
    def wait_until(predicate, timeout=20, interval=0.1, what="condition"):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                fail("timed out after %s s waiting for %s" % (timeout, what))
            time.sleep(interval)


def check_outside_programs():
    """Fails naming each outside program of the tests that is not on the PATH, with its package."""
    missing = ["%s (package %s)" % (program, package) for program, package in OUTSIDE_PROGRAMS.items()
               if shutil.which(program) is None]
    if missing:
        fail("not installed: %s; scripts/deps lists the test packages" % ", ".join(missing))


def main(test):
    """Checks that the outside programs are there, runs test(), reports a failure or a skip in
    one line and sets the exit status."""
    try:
        check_outside_programs()
        test()
    except TestFailure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
    except TestSkipped as reason:
        print("SKIP:", reason)
        sys.exit(SKIPPED)
    print("PASS")
