"""The keyboard and a screen reader's view, on a real desktop with the accessibility bus: in the
editor Escape cancels (nothing is stored) and Ctrl+Enter confirms with the editor's checks (25:00
and 31 April refused with a warning that a screen reader hears as a notification and reads after the
name of the field it concerns until the field is mended, the "Next:" line silent for 25:00, a
valid alarm stored). The options window is a frame, the editor a modal dialog; the strip's arrow
is a button "Show alarms" whose press through the bus opens the options window. Every button of the three windows is a push
button or a check box with a name and a press action, and the figure-only ones are named at their
places; a row's column button is named by its alarm, its switch and cross with it; the windows are named "VeskClock alarms",
"Alarm settings" and "Alarm: " with the message, the editor's fields by their captions. "Add
alarm" pressed through the bus opens the editor; the pointer resting on the delete button brings
up its hint; in the options window, which opened with the focus on its first row, Delete deletes
that row's alarm, Insert opens the editor and Escape hides the window. Each notification comes
to the bus as an alert carrying its message; pressing "Close" through the bus closes it; the other
notification takes the focus, where Tab reaches Snooze and Space puts the alarm off five minutes.
A notification's countdown to opening its path is heard changing on the bus, and so is what it says
in its place of a path that cannot be opened ("Cannot open backup.sh: ..."), the window staying;
and so is the options window's footer when it says that a delete could not be saved; the footer
reads out an autostart entry that could not be written.
Every window carries the program's icon."""

import os
import subprocess
import time

from seat import (CLOSE_BUTTON, COLUMN_BUTTON, DELETE_BUTTON, HIDE_BUTTON, NOTIFICATION_SIZE, STATE_BUTTON, Editor,
                  Notification, OptionsWindow, marker_script, read_alarms, wait_for_strip, wait_gone, windows_of,
                  write_alarms)
from seat import SYSTEM_PYTHON, check_alerts, listen_for_alerts, start_accessibility_bus
from xharness import FakeClock, XSession, fail, main

# Prints every accessible object of the running applications that has a name and shows on the
# screen, one a line: name|role|x|y|width|height|actions, the rectangle in screen pixels (-1s for an
# object without one, such as an application), the actions' names joined by commas.
NAMED_OBJECTS = r"""
import pyatspi

def place(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return (-1, -1, -1, -1)
    return (box.x, box.y, box.width, box.height)

def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return ""
    return ",".join(action.getName(index) for index in range(action.nActions))

def visit(node, depth):
    if node is None or depth > 20:
        return
    if node.name and node.getState().contains(pyatspi.STATE_SHOWING):
        print("%s|%s|%d|%d|%d|%d|%s" % ((node.name, node.getRoleName()) + place(node) + (actions(node),)))
    for index in range(node.childCount):
        visit(node.getChildAtIndex(index), depth + 1)

desktop = pyatspi.Registry.getDesktop(0)
for index in range(desktop.childCount):
    visit(desktop.getChildAtIndex(index), 0)
"""

# Runs the press action of the button called sys.argv[1] that covers the point sys.argv[2:4].
PRESS = r"""
import sys
import pyatspi

name, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])

def visit(node, depth):
    if node is None or depth > 20:
        return False
    if node.name == name and node.getRoleName() == "push button":
        if node.queryComponent().contains(x, y, pyatspi.DESKTOP_COORDS):
            action = node.queryAction()
            for index in range(action.nActions):
                if action.getName(index).lower() == "press":
                    return action.doAction(index)
    return any(visit(node.getChildAtIndex(index), depth + 1) for index in range(node.childCount))

desktop = pyatspi.Registry.getDesktop(0)
sys.exit(0 if any(visit(desktop.getChildAtIndex(index), 0) for index in range(desktop.childCount)) else 1)
"""

# Prints, one a line, each showing object called sys.argv[1]: role|description|modal|x|y|width|height,
# modal 1 for an object in the modal state and 0 otherwise.
DESCRIBE = r"""
import sys
import pyatspi

def visit(node, depth):
    if node is None or depth > 20:
        return
    states = node.getState()
    if node.name == sys.argv[1] and states.contains(pyatspi.STATE_SHOWING):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("%s|%s|%d|%d|%d|%d|%d" % (node.getRoleName(), node.description, states.contains(pyatspi.STATE_MODAL),
                                        box.x, box.y, box.width, box.height))
    for index in range(node.childCount):
        visit(node.getChildAtIndex(index), depth + 1)

desktop = pyatspi.Registry.getDesktop(0)
for index in range(desktop.childCount):
    visit(desktop.getChildAtIndex(index), 0)
"""


def accessible_objects(x):
    """[(name, role, (x, y, width, height), [action names])] of everything the accessibility bus
    names."""
    found = []
    for line in x.run(SYSTEM_PYTHON, "-c", NAMED_OBJECTS, timeout=60).splitlines():
        name, role, *box, actions = line.rsplit("|", 6)
        found.append((name, role, tuple(int(value) for value in box), actions.split(",") if actions else []))
    return found


def named_objects(x):
    """{name: [(role, (x, y, width, height))]} of everything the accessibility bus names."""
    found = {}
    for name, role, box, _ in accessible_objects(x):
        found.setdefault(name, []).append((role, box))
    return found


def wait_for_name(x, name, box, what):
    """Waits until the accessibility bus reports an object called name covering box."""

    def reported():
        return [role for role, place in named_objects(x).get(name, []) if place == box]

    x.wait_until(reported, timeout=10, interval=0.5, what=what)


def described(x, name, outer):
    """[(role, description, modal)] of the showing objects called name inside the box outer."""
    found = []
    for line in x.run(SYSTEM_PYTHON, "-c", DESCRIBE, name, timeout=60).splitlines():
        role, description, modal, *box = line.rsplit("|", 6)
        if inside(tuple(int(value) for value in box), outer):
            found.append((role, description, modal == "1"))
    return found


def wait_described(x, name, wid, expected, what):
    """Waits until the one object called name in the window is (role, description, modal)."""
    x.wait_until(lambda: described(x, name, x.geometry(wid)) == [expected], timeout=10, interval=0.5, what=what)


def next_line_said(x, editor):
    return any(name.startswith("Next:") for name in names_in(x, editor.wid))


def check_refused_field(x, editor, events, field, warning):
    """The warning heard as a notification as it appears, and read after the name of the field it
    concerns."""
    check_alerts(x, events, [warning], role="notification")
    wait_described(x, field, editor.wid, ("text", warning, False), "the %s field described %r" % (field, warning))
    check_alerts(x, events, [warning], "object:property-change:accessible-description", "text")


def check_editor_keys(x, app, options, list_path, events):
    editor = options.click_add(0)
    x.key("Escape")
    wait_gone(x, editor.wid, "the editor to close on Escape")
    if os.path.exists(list_path) and read_alarms(list_path):
        fail("Escape stored an alarm: %s" % read_alarms(list_path))

    editor = options.click_add(0)
    x.wait_until(lambda: next_line_said(x, editor), timeout=10, interval=0.5, what="the Next line of a new alarm")
    editor.type_time("2500")
    x.wait_until(lambda: not next_line_said(x, editor), timeout=10, interval=0.5,
                 what="the Next line silent for 25:00")
    editor.apply_refused("ctrl+Return")
    check_refused_field(x, editor, events, "Time", "Entered time is incorrect")
    editor.type_time("0900")
    wait_described(x, "Time", editor.wid, ("text", "", False), "the time field no longer described once mended")
    x.wait_until(lambda: next_line_said(x, editor), timeout=10, interval=0.5, what="the Next line for 09:00")

    editor.type_date("31042099")
    editor.append_message("Dentist")
    editor.apply_refused("ctrl+Return")
    check_refused_field(x, editor, events, "Date", "Only 30 days in April")
    editor.type_date("30042099")
    editor.apply("ctrl+Return")
    alarms = x.wait_until(lambda: read_alarms(list_path), timeout=5, what="the alarm stored")
    if [(alarm["Date"], alarm["Text"], alarm["InUse"]) for alarm in alarms] != [("30.04.2099", "Dentist", True)]:
        fail("Ctrl+Enter stored %s" % alarms)


def check_list_keys(x, app, options, list_path):
    """The focus the options window opened with is on the first row: Delete deletes its alarm,
    and Insert opens the editor for a new one."""
    x.key("Delete")
    x.wait_until(lambda: not read_alarms(list_path), timeout=5, what="Delete to delete the first row's alarm")
    x.key("Insert")
    editor = Editor.find(x, app)
    x.key("Escape")
    wait_gone(x, editor.wid, "the editor opened by Insert to close on Escape")
    x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front again")


def check_names(x, options, list_path):
    """The window's name; every button it shows, each named at its place: the alarm's column
    button by its alarm, its switch and cross with the alarm's time and message, a screen
    reader's way to tell the rows apart."""
    wait_for_name(x, "VeskClock alarms", x.geometry(options.wid), "the options window's name")
    wait_described(x, "VeskClock alarms", options.wid, ("frame", "", False), "the options window a frame")
    left, top, _, _ = x.geometry(options.wid)
    alarm = read_alarms(list_path)[0]
    alarm_name = "%s %s, %s, on" % (alarm["Time"], alarm["Date"], alarm["Text"])
    switch_name = "Switch off %s %s" % (alarm["Time"], alarm["Text"])
    delete_name = "Delete %s %s" % (alarm["Time"], alarm["Text"])
    for row, button, name in ((0, STATE_BUTTON, switch_name), (0, COLUMN_BUTTON, alarm_name),
                              (0, DELETE_BUTTON, delete_name), (1, STATE_BUTTON, "Add alarm")):
        box_left, box_top, width, _ = options.row_box(row, button)
        wait_for_name(x, name, (left + box_left, top + box_top, width, 28),
                      "%r on row %d's button" % (name, row))
    for centre, name in ((HIDE_BUTTON, "Hide"), (CLOSE_BUTTON, "Quit VeskClock")):
        wait_for_name(x, name, (left + centre[0] - 26, top + centre[1] - 10, 52, 21), "the %r button" % name)
    check_buttons(x, [options.wid],
                  [(switch_name, "check box"), (alarm_name, "push button"), (delete_name, "push button"),
                   ("Add alarm", "push button"), ("Hide", "push button"), ("Quit VeskClock", "push button")],
                  "the options window")


def check_editor_by_screen_reader(x, app, options):
    """"Add alarm" pressed through the accessibility bus opens the editor, whose window, fields
    and buttons a screen reader can name."""
    left, top, _, _ = x.geometry(options.wid)
    box_left, box_top, width, height = options.row_box(1, STATE_BUTTON)
    x.run(SYSTEM_PYTHON, "-c", PRESS, "Add alarm", str(left + box_left + width // 2),
          str(top + box_top + height // 2), timeout=60)
    editor = Editor.find(x, app)
    wait_for_name(x, "Alarm settings", x.geometry(editor.wid), "the editor's name")
    wait_described(x, "Alarm settings", editor.wid, ("dialog", "", True), "the editor a modal dialog")
    fields = {"Time", "Date", "Rule", "Message", "Program or document"}
    x.wait_until(lambda: fields <= names_in(x, editor.wid), timeout=10, interval=0.5,
                 what="the editor's fields named %s" % sorted(fields))
    check_buttons(x, [editor.wid], [("Select a program or document", "push button"), ("Save alarm", "push button"),
                                    ("Cancel", "push button")], "the editor")
    x.key("Escape")
    wait_gone(x, editor.wid, "the editor opened through the accessibility bus to close on Escape")


def check_arrow_pressed(x, app):
    """The strip's arrow pressed through the accessibility bus opens the options window, as a
    click does."""
    left, top, _, _ = x.geometry(wait_for_strip(x, app))
    x.run(SYSTEM_PYTHON, "-c", PRESS, "Show alarms", str(left + 5), str(top + 12), timeout=60)
    return OptionsWindow.find(x, app)


def check_hint(x, app, options):
    """The pointer resting on the delete button brings up, beside it, a hint window that the
    accessibility bus reports as a tool tip saying "Delete alarm"."""
    window_left, window_top, _, _ = x.geometry(options.wid)
    left, top, width, height = options.row_box(0, DELETE_BUTTON)
    pointer = (window_left + left + width // 2, window_top + top + height // 2)
    x.move(pointer[0] - 3, pointer[1])
    x.move(*pointer)

    def hint_box():
        for role, box in named_objects(x).get("Delete alarm", []):
            near = 0 <= box[0] - pointer[0] + 60 <= 120 and 0 <= box[1] - pointer[1] <= 60
            if role == "tool tip" and near:
                return box
        return None

    box = x.wait_until(hint_box, timeout=10, interval=0.5, what="the hint saying \"Delete alarm\" by the pointer")
    hints = [wid for wid in x.search(pid=app.pid)
             if "_NET_WM_WINDOW_TYPE_TOOLTIP" in (x.xprop(wid, "_NET_WM_WINDOW_TYPE") or "")]
    if box not in [x.geometry(wid) for wid in hints]:
        fail("no hint window stands where the tool tip is reported: %s" % (box,))


def inside(box, outer):
    return outer[0] <= box[0] and outer[1] <= box[1] and box[0] + box[2] <= outer[0] + outer[2] \
        and box[1] + box[3] <= outer[1] + outer[3]


def check_buttons(x, wids, expected, what):
    """The buttons showing inside the windows are exactly the expected (name, role) pairs, each
    with a press action."""
    boxes = [x.geometry(wid) for wid in wids]

    def reported():
        return sorted((name, role, [a.lower() for a in actions]) for name, role, place, actions in accessible_objects(x)
                      if role in ("push button", "check box") and any(inside(place, box) for box in boxes))

    expected = sorted((name, role, ["press"]) for name, role in expected)
    deadline = time.monotonic() + 10
    seen = reported()
    while seen != expected and time.monotonic() < deadline:
        time.sleep(0.5)
        seen = reported()
    if seen != expected:
        fail("the buttons of %s are %s, not %s" % (what, seen, expected))


def names_in(x, wid):
    box = x.geometry(wid)
    return {name for name, _, place, _ in accessible_objects(x) if inside(place, box)}


def check_notification_buttons(x, notifications):
    """Each notification's Snooze and Close, and nothing more: Execute shows only with a path."""
    check_buttons(x, [notification.wid for notification in notifications],
                  [("Close", "push button"), ("Snooze 5 min", "push button")] * len(notifications), "the notifications")


def notification_named(x, notifications, message):
    """The one of the notifications that the bus names "Alarm: " and the message."""
    boxes = [place for role, place in named_objects(x).get("Alarm: " + message, [])]
    for notification in notifications:
        if x.geometry(notification.wid) in boxes:
            return notification
    fail("no notification is named %r: %s" % ("Alarm: " + message, boxes))


def check_icons(x, windows):
    """Each window carries the program's icon for the window manager's lists."""
    for wid in windows:
        icon = x.xprop(wid, "_NET_WM_ICON") or ""
        if "Icon (16 x 16)" not in icon:
            fail("window %s carries no icon of its own: %r" % (wid, icon[:80]))


def check_notifications():
    with XSession() as x:
        start_accessibility_bus(x)
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        write_alarms(list_path, [{"Time": "09:00", "Date": "31.12.2026", "Text": text, "Execute": "", "Rule": "-",
                                  "InUse": True} for text in ("Stretch", "Tea")])
        events = listen_for_alerts(x)
        clock = FakeClock(x.home, "2026-12-31 08:59:58")
        app = x.start(env=clock.env())
        first = Notification.wait(x, app, timeout=20)
        second = Notification.wait(x, app, known=[first.wid])
        check_alerts(x, events, ["Alarm: Stretch", "Alarm: Tea"])
        check_notification_buttons(x, [first, second])
        check_icons(x, [first.wid, second.wid])
        active = x.wait_until(lambda: x.active_window() if x.active_window() in (first.wid, second.wid) else None,
                              timeout=5, what="a notification in front")
        front, behind = (first, second) if active == first.wid else (second, first)
        stays = "Stretch" if notification_named(x, [first, second], "Stretch") is behind else "Tea"

        left, top, _, _ = x.geometry(front.wid)
        x.run(SYSTEM_PYTHON, "-c", PRESS, "Close", str(left + Notification.CLOSE[0]), str(top + Notification.CLOSE[1]),
              timeout=60)
        wait_gone(x, front.wid, "the notification to close on Close pressed through the accessibility bus")
        x.wait_until(lambda: x.active_window() == behind.wid, timeout=5,
                     what="the notification still open taking the focus")

        x.key("Tab")
        x.key("space")
        wait_gone(x, behind.wid, "the notification to close on Space on Snooze")
        x.wait_until(lambda: [(a["Time"], a["Text"]) for a in read_alarms(list_path) if a["InUse"]] == [("09:05", stays)],
                     timeout=5, what="alarm.lst holding %r put off to 09:05" % stays)


def ring_backup(x, path):
    """Starts the program, heard on the accessibility bus, two seconds before an alarm "Backup"
    that opens path; returns the program, the file of what the bus said, and the notification."""
    start_accessibility_bus(x)
    write_alarms(os.path.join(x.data_home, "VeskClock", "alarm.lst"),
                 [{"Time": "09:00", "Date": "31.12.2026", "Text": "Backup", "Execute": path, "Rule": "-",
                   "InUse": True}])
    events = listen_for_alerts(x)
    clock = FakeClock(x.home, "2026-12-31 08:59:58")
    app = x.start(env=clock.env())
    return app, events, Notification.wait(x, app, timeout=20)


def check_countdown():
    """A notification that will open a path counts down in a text a screen reader hears change
    second by second."""
    with XSession() as x:
        script, _ = marker_script(x.home, "opened")
        _, events, _ = ring_backup(x, script)
        check_alerts(x, events, ["Program will start automatical after %d sec." % left for left in (8, 7)],
                     "object:property-change:accessible-name", "label")


def check_path_not_opened():
    """A notification whose program cannot be opened says so where its countdown was, where a
    screen reader hears it, and in the log; it stays until it is answered."""
    with XSession() as x:
        script = os.path.join(x.home, "gone", "backup.sh")
        app, events, notification = ring_backup(x, script)
        said = "Cannot open backup.sh: No such file or directory"
        check_alerts(x, events, [said], "object:property-change:accessible-name", "label")
        if "Cannot open %s: No such file or directory" % script not in x.output_of(app):
            fail("the log does not say that %s could not be opened: %s" % (script, x.output_of(app)))
        if notification.wid not in windows_of(x, app, NOTIFICATION_SIZE):
            fail("the notification went although nobody answered it")
        notification.close()


def check_footer_failure():
    """A delete the read-only list cannot save is said in the footer, and a screen reader hears
    the footer's text change to it."""
    with XSession() as x:
        start_accessibility_bus(x)
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        write_alarms(list_path, [{"Time": "09:00", "Date": "31.12.2026", "Text": "Tea", "Execute": "", "Rule": "-",
                                  "InUse": True}])
        os.chmod(list_path, 0o444)
        events = listen_for_alerts(x)
        app = x.start()
        options = OptionsWindow.open(x, app)
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        x.key("Delete")
        check_alerts(x, events, ["Alarms not saved: cannot write %s: Permission denied" % list_path],
                     "object:property-change:accessible-name", "label")


def check_start_at_login_failure():
    """An autostart entry the clock cannot write (a file stands where its folder should be) is said
    in the options window's footer, which a screen reader reads, as well as on standard error."""
    with XSession() as x:
        start_accessibility_bus(x)
        folder = os.path.join(x.env["XDG_CONFIG_HOME"], "autostart")
        os.makedirs(os.path.dirname(folder), exist_ok=True)
        with open(folder, "w"):
            pass
        write_alarms(os.path.join(x.data_home, "VeskClock", "alarm.lst"),
                     [{"Time": "09:00", "Date": "31.12.2026", "Text": "Tea", "Execute": "", "Rule": "-",
                       "InUse": True}])
        app = x.start()
        options = OptionsWindow.open(x, app)
        said = "Start at login: cannot make the folder %s" % folder
        x.wait_until(lambda: described(x, said, x.geometry(options.wid)), timeout=10, interval=0.5,
                     what="the footer saying %r" % said)
        if "cannot make the folder %s" % folder not in x.output_of(app):
            fail("standard error does not say why the autostart entry was not written: %s" % x.output_of(app))


def check_options_window():
    with XSession() as x:
        start_accessibility_bus(x)
        events = listen_for_alerts(x)
        app = x.start()
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        options = OptionsWindow.open(x, app)
        check_icons(x, [wait_for_strip(x, app), options.wid])
        check_editor_keys(x, app, options, list_path, events)
        check_names(x, options, list_path)
        check_editor_by_screen_reader(x, app, options)
        check_hint(x, app, options)

        x.move(1, x.height - 1)
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        check_list_keys(x, app, options, list_path)
        x.key("Escape")
        wait_gone(x, options.wid, "the options window to hide on Escape")
        time.sleep(0.5)
        if not x.alive(app):
            fail("Escape ended the program")
        check_arrow_pressed(x, app)


def test():
    check_options_window()
    check_notifications()
    check_countdown()
    check_path_not_opened()
    check_footer_failure()
    check_start_at_login_failure()


main(test)
