"""What a user sees and does with VeskClock, for the desktop tests: the clock strip, the options
window with its alarm list, the alarm editor and the notification windows, found on the screen
and driven with the pointer and the keyboard at the places the windows' layouts give.

    strip = wait_for_strip(x, app)                  # the strip's window id, at the corner
    options = OptionsWindow.open(x, app)            # a click on the strip's arrow
    editor = options.click_add(0)                   # the plus button of row 0
    editor.type_time("0930"); editor.apply()
    read_alarms(path) -> [dict]                     # the records of an alarm.lst
    write_list(data_home, alarm_record("09:00", "15.12.2026", "Dentist", True))
    notification_lateness(x, path, 55)              # its minute to its notification, in seconds
"""

import array
import contextlib
import os
import struct
import subprocess
import tempfile
import time

from xharness import FakeClock, fail

STRIP_SIZE = (181, 25)
OPTIONS_SIZE = (720, 473)
EDITOR_SIZE = (464, 339)
NOTIFICATION_SIZE = (464, 294)
QUESTION_SIZE = (464, 170)
SETTINGS_SIZE = (464, 347)

# The alarm list inside the options window: below the caption bar (29 pixels, margins 5) with
# margins 10 left and 7 top; its rows start at 38 and lie 35 apart, each 27 high.
LIST_LEFT, LIST_TOP = 10, 5 + 29 + 5 + 7
ROW_FIRST, ROW_PITCH, ROW_HEIGHT = 38, 35, 27
STATE_BUTTON = (5, 30)    # left, width inside the list
COLUMN_BUTTON = (38, 631)
DELETE_BUTTON = (672, 31)
CLOSE_BUTTON = (35, 19)   # centres inside the options window
HIDE_BUTTON = (684, 19)
FOOTER = (360, 453)

RECORD_SIZE = 1281
FIELDS = ("Time", "Date", "Text", "Execute", "Rule")


def read_alarms(path):
    """The alarms of a list file as dicts of their fields, with InUse."""
    with open(path, "rb") as listed:
        return alarms_of(listed.read())


CHANGES_LINE = b"VeskClock changes\n"


def read_changes(path):
    """The changes a set-aside file holds, as (kind letter, alarm before, alarm after): A added,
    D deleted, S switched, E edited."""
    with open(path, "rb") as aside:
        data = aside.read()
    if not data.startswith(CHANGES_LINE):
        raise AssertionError("%s holds no changes: %r" % (path, data[:40]))
    size = 1 + 2 * RECORD_SIZE
    changes = []
    for start in range(len(CHANGES_LINE), len(data) - size + 1, size):
        before, after = alarms_of(data[start + 1:start + size])
        changes.append((chr(data[start]), before, after))
    return changes


def alarms_of(data):
    """The alarms of records in a row."""
    alarms = []
    for start in range(0, len(data) - RECORD_SIZE + 1, RECORD_SIZE):
        record = data[start:start + RECORD_SIZE]
        alarm = {}
        for slot, name in enumerate(FIELDS):
            length = record[slot * 256]
            alarm[name] = record[slot * 256 + 1:slot * 256 + 1 + length].decode("cp1251")
        alarm["InUse"] = record[1280] != 0
        alarms.append(alarm)
    return alarms


def alarm_record(time_text, date, text, in_use, execute="", rule="-"):
    """One record of alarm.lst: five slots of a length byte and the characters, then InUse."""
    slots = b""
    for value in (time_text, date, text, execute, rule):
        data = value.encode("cp1251")
        slots += bytes([len(data)]) + data + bytes(255 - len(data))
    return slots + bytes([1 if in_use else 0])


def list_path(data_home):
    """Where the program keeps its list with XDG_DATA_HOME set to data_home."""
    return os.path.join(data_home, "VeskClock", "alarm.lst")


def write_list(data_home, data, mode=0o644):
    path = list_path(data_home)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as listed:
        listed.write(data)
    os.chmod(path, mode)
    return path


def write_alarms(path, alarms):
    """Writes a list file of alarms given as dicts of their fields, with InUse; a missing Rule is "-"."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = b"".join(alarm_record(alarm["Time"], alarm["Date"], alarm["Text"], alarm["InUse"], alarm["Execute"],
                                 alarm.get("Rule", "-")) for alarm in alarms)
    with open(path, "wb") as listed:
        listed.write(data)


def processor_seconds(pid):
    """The processor time the process has used so far, its own figure that other processes on a
    busy machine do not move the way they move the time on the wall."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime, stime


def windows_of(x, app, size):
    """The program's mapped windows of one size."""
    return [wid for wid in x.search(pid=app.pid) if x.geometry(wid)[2:] == size]


def wait_for_strip(x, app, timeout=20):
    """The strip's window, once it stands mapped at the top-right corner."""
    corner = (x.width - STRIP_SIZE[0], 0) + STRIP_SIZE

    def placed():
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))
        return [wid for wid in windows_of(x, app, STRIP_SIZE) if x.geometry(wid) == corner]

    return x.wait_until(placed, timeout=timeout, what="the clock strip at the corner")[0]


def screen_rgb(x, left, top, width, height):
    """The pixels of a part of the screen as rows of (red, green, blue)."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "screen.png")
        x.screenshot(shot)
        raw = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                              "+repage", "-depth", "8", "rgb:-"], stdout=subprocess.PIPE, check=True).stdout
    if len(raw) != width * height * 3:
        fail("the screenshot does not cover %dx%d+%d+%d" % (width, height, left, top))
    return [[tuple(raw[3 * (row * width + column):3 * (row * width + column) + 3]) for column in range(width)]
            for row in range(height)]


def ink(pixels):
    """How many pixels are dark: text and figures on the windows' light faces."""
    return sum(1 for row in pixels for red, green, blue in row if red + green + blue < 300)


def wait_gone(x, wid, what, timeout=10):
    x.wait_until(lambda: wid not in x.search(), timeout=timeout, what=what)


def wait_focus_in_program(x, app, what):
    """Waits until `xdotool getwindowfocus` names one of the program's windows: the keys go to the
    program after what happened."""
    def focused():
        output = x.run("xdotool", "getwindowfocus", "-f", check=False).strip()
        return output.isdigit() and int(output) in x.search(pid=app.pid, visible=False)

    x.wait_until(focused, timeout=10, what="the focus in a window of the program after %s" % what)


class ProgramWindow:
    """One of the program's windows, at a place the test found it."""

    def __init__(self, x, app, wid):
        self.x, self.app, self.wid = x, app, wid

    def click(self, place):
        self.x.click_window(self.wid, *place)

    def box_ink(self, box):
        """Dark pixels inside a panel (left, top, width, height in the window), 3 pixels in."""
        left, top, _, _ = self.x.geometry(self.wid)
        box_left, box_top, width, height = box
        return ink(screen_rgb(self.x, left + box_left + 3, top + box_top + 3, width - 6, height - 6))


class OptionsWindow(ProgramWindow):
    @classmethod
    def open(cls, x, app):
        """A click on the strip's arrow, and the options window it brings up."""
        strip = wait_for_strip(x, app)
        left, top, _, _ = x.geometry(strip)
        x.click(left + 5, top + 12)
        return cls.find(x, app)

    @classmethod
    def find(cls, x, app, timeout=10):
        wid = x.wait_until(lambda: windows_of(x, app, OPTIONS_SIZE), timeout=timeout,
                           what="the options window")[0]
        return cls(x, app, wid)

    def row_box(self, row, button):
        """Where one of a row's buttons lies in the window: (left, top, width, height)."""
        offset, width = button
        return (LIST_LEFT + offset, LIST_TOP + ROW_FIRST + row * ROW_PITCH, width, ROW_HEIGHT)

    def click_row(self, row, button):
        left, top, width, height = self.row_box(row, button)
        self.click((left + width // 2, top + height // 2))

    def row_ink(self, row, button):
        return self.box_ink(self.row_box(row, button))

    def list_pixels(self):
        left, top, _, _ = self.x.geometry(self.wid)
        return screen_rgb(self.x, left + LIST_LEFT, top + LIST_TOP, 700, 390)

    def click_add(self, row):
        self.click_row(row, STATE_BUTTON)
        return Editor.find(self.x, self.app)

    def click_edit(self, row):
        self.click_row(row, COLUMN_BUTTON)
        return Editor.find(self.x, self.app)

    def click_state(self, row):
        self.click_row(row, STATE_BUTTON)

    def click_delete(self, row):
        self.click_row(row, DELETE_BUTTON)

    def click_caption_button(self, centre):
        self.click(centre)


class QuitQuestion(ProgramWindow):
    """The question a quit asks while an alarm is on or changes are unsaved."""
    SAVE_AGAIN = (78, 142)
    QUIT = (232, 142)          # "Quit", or "Quit and set aside"
    KEEP_RUNNING = (386, 142)

    @classmethod
    def wait(cls, x, app, timeout=10):
        wid = x.wait_until(lambda: windows_of(x, app, QUESTION_SIZE), timeout=timeout, what="the quit question")[0]
        x.wait_until(lambda: x.active_window() == wid, timeout=5, what="the quit question in front")
        return cls(x, app, wid)

    def answer(self, button):
        self.click(button)
        wait_gone(self.x, self.wid, "the quit question to close")


def quit_program(x, app, options):
    """The cross at the top left, answered with Quit (or Quit and set aside) should the program
    ask first; the program's exit status."""
    options.click_caption_button(CLOSE_BUTTON)
    asked = x.wait_until(lambda: not x.alive(app) or windows_of(x, app, QUESTION_SIZE), timeout=10,
                         what="the program to end or to ask")
    if asked is not True:
        QuitQuestion(x, app, asked[0]).click(QuitQuestion.QUIT)
    return x.wait_exit(app)


class Editor(ProgramWindow):
    TIME = (99, 62)
    DATE = (99, 106)
    MESSAGE = (273, 170)
    EXECUTE = (273, 253)
    APPLY = (321, 315)
    WARNING = (8, 299, 232, 32)

    @classmethod
    def find(cls, x, app):
        wid = x.wait_until(lambda: windows_of(x, app, EDITOR_SIZE), timeout=10, what="the alarm editor")[0]
        x.wait_until(lambda: x.active_window() == wid, timeout=5, what="the alarm editor in front")
        return cls(x, app, wid)

    def type_over(self, field, digits):
        """Types over a masked field from its start."""
        self.click(field)
        self.x.key("Home")
        self.x.type_text(digits)

    def type_time(self, digits):
        self.type_over(self.TIME, digits)

    def type_date(self, digits):
        self.type_over(self.DATE, digits)

    def append_message(self, text):
        self.click(self.MESSAGE)
        self.x.key("ctrl+End")
        self.x.type_text(text)

    def type_execute(self, path):
        self.click(self.EXECUTE)
        self.x.type_text(path)

    def apply(self, keys=None):
        """Confirms, with the check-mark button or with keys such as "ctrl+Return", and waits
        for the editor to go."""
        self._confirm(keys)
        wait_gone(self.x, self.wid, "the editor to close after confirming")

    def apply_refused(self, keys=None):
        """Confirms input the editor refuses: it stays, with its warning shown."""
        self._confirm(keys)
        self.x.wait_until(lambda: self.box_ink(self.WARNING) > 0, timeout=5, what="the editor's warning")
        time.sleep(0.5)
        if self.wid not in self.x.search():
            fail("the editor closed on input it should refuse")

    def _confirm(self, keys):
        if keys:
            self.x.key(keys)
        else:
            self.click(self.APPLY)


class Notification(ProgramWindow):
    EXECUTE = (393, 222)
    CLOSE = (230, 269)
    SNOOZE = (68, 269)
    COUNTDOWN = (8, 208, 306, 30)

    @classmethod
    def wait(cls, x, app, known=(), timeout=15):
        """A notification window that was not among the known ones."""
        fresh = x.wait_until(lambda: [w for w in windows_of(x, app, NOTIFICATION_SIZE) if w not in known],
                             timeout=timeout, what="a notification window")
        return cls(x, app, fresh[0])

    def countdown_ink(self):
        return self.box_ink(self.COUNTDOWN)

    def execute(self):
        self.click(self.EXECUTE)

    def close(self):
        self.click(self.CLOSE)
        wait_gone(self.x, self.wid, "the notification to close")

    def snooze(self):
        self.click(self.SNOOZE)
        wait_gone(self.x, self.wid, "the notification to close after Snooze")


def png_size(picture):
    """(width, height) of a PNG picture's bytes."""
    if picture[:8] != b"\x89PNG\r\n\x1a\n" or picture[12:16] != b"IHDR":
        fail("not a PNG picture")
    return struct.unpack(">II", picture[16:24])


def read_bytes(path):
    with open(path, "rb") as listed:
        return listed.read()


def marker_script(folder, name):
    """An executable script that appends a line to the marker file `name` in folder when run;
    returns (script path, marker path)."""
    script = os.path.join(folder, name + ".sh")
    marker = os.path.join(folder, name + ".fired")
    with open(script, "w") as text:
        text.write("#!/bin/sh\necho fired >> '%s'\n" % marker)
    os.chmod(script, 0o755)
    return script, marker


def quiet_pointer(x):
    """The pointer off every window, so no button shows its mouse-over look."""
    x.move(1, x.height - 1)
    time.sleep(0.3)




SINK = "veskclock_test"
SOUND_RATE = 8000
# Samples of 16-bit sound further from zero than this count as heard.
HEARD = 200


def start_sound_server(x, restore=False):
    """A PulseAudio server of the session's own with a null sink, whose monitor SinkRecording
    records; the program's libcanberra finds it through the session's runtime folder. With
    restore, module-stream-restore keeps the streams' volumes by role, as desktops run it."""
    modules = ["-L", "module-native-protocol-unix", "-L", "module-null-sink sink_name=%s" % SINK]
    if restore:
        modules += ["-L", "module-stream-restore restore_device=false"]
    server = x.start(binary="pulseaudio",
                     args=["--daemonize=no", "-n", "--exit-idle-time=-1", "--disallow-exit",
                           "--use-pid-file=no", "--disable-shm=yes", *modules])

    def ready():
        if not x.alive(server):
            fail("pulseaudio ended: %s" % x.output_of(server))
        return SINK in x.run("pactl", "info", check=False)

    x.wait_until(ready, what="the sound server with its null sink")


def loud(samples):
    return sum(1 for sample in samples if abs(sample) > HEARD)


class SinkRecording:
    """What the null sink plays, recorded with parec from the start of the with-block; since()
    marks moments of the recording, and samples(start, end) reads the sound between two marks."""

    def __init__(self, x, path):
        self.x, self.path = x, path

    def __enter__(self):
        with open(self.path, "wb") as raw:
            self._parec = subprocess.Popen(["parec", "-d", SINK + ".monitor", "--raw", "--format=s16le",
                                            "--channels=1", "--rate=%d" % SOUND_RATE, "--latency-msec=20"],
                                           env=self.x.env, stdout=raw, stderr=subprocess.DEVNULL)
        self._started = time.monotonic()
        return self

    def __exit__(self, *exc):
        self._parec.terminate()
        self._parec.wait(timeout=10)

    def since(self):
        """Seconds since the recording started."""
        return time.monotonic() - self._started

    def wait_recorded(self, seconds, what):
        """Waits until the recording holds its first seconds; parec writes them with some delay,
        more so on a busy machine."""
        self.x.wait_until(lambda: len(self.samples()) >= seconds * SOUND_RATE, timeout=seconds - self.since() + 30,
                          what="%s s of the sink recorded (%s)" % (round(seconds, 1), what))

    def samples(self, start=0.0, end=None):
        """The samples recorded so far from start to end seconds into the recording."""
        with open(self.path, "rb") as raw:
            data = raw.read()
        recorded = array.array("h", data[:len(data) // 2 * 2])
        last = len(recorded) if end is None else int(end * SOUND_RATE)
        return recorded[int(start * SOUND_RATE):last]


def command(x, *args, env=None, display=False, full_output=False):
    """Runs VeskClock with the arguments as a terminal without the display would, its standard
    output a full disk (/dev/full) when full_output; the (status, standard output, standard
    error)."""
    program_env = {k: v for k, v in x.env.items() if display or k != "DISPLAY"}
    program_env.update(env or {})
    started = time.monotonic()
    with open("/dev/full", "wb") if full_output else contextlib.nullcontext(subprocess.PIPE) as output:
        result = subprocess.run([os.environ["VESKCLOCK_BINARY"], *args], env=program_env, cwd=x.home,
                                stdout=output, stderr=subprocess.PIPE, timeout=20)
    if time.monotonic() - started > 10:
        fail("VeskClock %s took %.1f s" % (" ".join(args), time.monotonic() - started))
    return result.returncode, (result.stdout or b"").decode(), result.stderr.decode()


# The minute of the alarm notification_lateness times.
LATENESS_MINUTE = "2026-12-18 07:30:00"


def notification_lateness(x, list_path, second, binary=None):
    """Seconds from an alarm's minute to its notification on screen: the real program (binary,
    else $VESKCLOCK_BINARY) under a faked clock started at 07:29:second with one alarm at 07:30
    in the list, ended after."""
    write_alarms(list_path, [{"Time": "07:30", "Date": "18.12.2026", "Text": "Wake up at :%02d" % second,
                              "Execute": "", "Rule": "-", "InUse": True}])
    clock = FakeClock(x.home, "2026-12-18 07:29:%02d" % second)
    with open(clock.path) as spec:
        offset = int(spec.read())
    minute = time.mktime(time.strptime(LATENESS_MINUTE, "%Y-%m-%d %H:%M:%S")) - offset
    app = x.start(binary=binary, env=clock.env())
    strip = wait_for_strip(x, app)

    def fresh_window():
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))
        return [wid for wid in x.search(pid=app.pid) if wid != strip]

    wid = x.wait_until(fresh_window, timeout=20, interval=0.01, what="the alarm's notification")[0]
    shown = time.time()
    if x.geometry(wid)[2:] != NOTIFICATION_SIZE:
        fail("a window of %s came instead of the notification" % (x.geometry(wid)[2:],))
    x.kill(app)
    return shown - minute


# Debian's own interpreter, which has pyatspi (package python3-pyatspi).
SYSTEM_PYTHON = "/usr/bin/python3"

# Prints, one a line, every window activation, every object that starts showing and every name
# and description that changes on the accessibility bus for sys.argv[1] seconds: event|role|text,
# the text the object's description for a change of it and its name otherwise. "listening"
# first, once registered.
LISTEN = r"""
import sys
import pyatspi
from gi.repository import GLib

def seen(event):
    try:
        described = event.type.endswith("accessible-description")
        text = event.source.description if described else event.source.name
        print("%s|%s|%s" % (event.type, event.source.getRoleName(), text), flush=True)
    except Exception:
        pass

pyatspi.Registry.registerEventListener(seen, "window:activate", "object:state-changed:showing",
                                       "object:property-change:accessible-name",
                                       "object:property-change:accessible-description")
print("listening", flush=True)
GLib.timeout_add_seconds(int(sys.argv[1]), pyatspi.Registry.stop)
pyatspi.Registry.start()
"""


def start_accessibility_bus(x):
    """A session bus with the accessibility bus running on it; returns the variables a program
    needs to be seen there."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=x.env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
    x._programs.append(bus)
    address = bus.stdout.readline().decode().strip()
    if not address:
        fail("dbus-daemon gave no address")
    env = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
    x.env.update(env)
    # Started before the program, which then finds it at once.
    x.run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
          "org.a11y.Bus.GetAddress")
    return env


def listen_for_alerts(x):
    """Starts listening to the accessibility bus; returns the file the events go to."""
    path = os.path.join(x.home, "accessibility-events.txt")
    with open(path, "w") as events:
        listener = subprocess.Popen([SYSTEM_PYTHON, "-c", LISTEN, "120"], env=x.env, stdout=events,
                                    stderr=subprocess.DEVNULL, start_new_session=True)
    x._programs.append(listener)
    x.wait_until(lambda: open(path).read().startswith("listening"), timeout=20, what="the listener registered")
    return path


def check_alerts(x, events, names, event_type="object:state-changed:showing", role="alert"):
    """A screen reader heard each of the names in an event of the type from an object of the
    role: by default an alert as it appeared."""

    def heard():
        lines = [line.split("|", 2) for line in open(events).read().splitlines()[1:]]
        heard_names = {name for heard_event, heard_role, name in (line for line in lines if len(line) == 3)
                       if heard_role == role and heard_event == event_type}
        return all(name in heard_names for name in names)

    deadline = time.monotonic() + 10
    while not heard():
        if time.monotonic() > deadline:
            fail("no alert for each of %s on the accessibility bus: %s" % (names, open(events).read()[-600:]))
        time.sleep(0.5)
