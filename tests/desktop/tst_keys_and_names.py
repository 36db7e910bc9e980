"""The keyboard and the names of the figure-only buttons, on a real desktop with a screen
reader's view of it: in the editor Escape cancels (nothing is stored) and Ctrl+Enter confirms
with the editor's checks (31 April refused with a warning, a valid alarm stored); the buttons
that show only a figure carry names that the accessibility bus reports at their places, the
pointer resting on the delete button brings up its hint, and Escape hides the options window."""

import os
import subprocess
import time

from seat import (CLOSE_BUTTON, DELETE_BUTTON, HIDE_BUTTON, STATE_BUTTON, OptionsWindow, read_alarms,
                  wait_for_strip, wait_gone)
from xharness import XSession, fail, main

# Debian's own interpreter, which has pyatspi (package python3-pyatspi).
SYSTEM_PYTHON = "/usr/bin/python3"

# Prints every accessible object of the running applications that has a name, one a line:
# name|role|x|y|width|height, the rectangle in screen pixels (-1s for an object without one, such
# as an application).
NAMED_OBJECTS = r"""
import pyatspi

def place(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return (-1, -1, -1, -1)
    return (box.x, box.y, box.width, box.height)

def visit(node, depth):
    if node is None or depth > 20:
        return
    if node.name:
        print("%s|%s|%d|%d|%d|%d" % ((node.name, node.getRoleName()) + place(node)))
    for index in range(node.childCount):
        visit(node.getChildAtIndex(index), depth + 1)

desktop = pyatspi.Registry.getDesktop(0)
for index in range(desktop.childCount):
    visit(desktop.getChildAtIndex(index), 0)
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


def named_objects(x):
    """{name: [(role, (x, y, width, height))]} of everything the accessibility bus names."""
    found = {}
    for line in x.run(SYSTEM_PYTHON, "-c", NAMED_OBJECTS, timeout=60).splitlines():
        name, role, *box = line.rsplit("|", 5)
        found.setdefault(name, []).append((role, tuple(int(value) for value in box)))
    return found


def wait_for_name(x, name, box, what):
    """Waits until the accessibility bus reports an object called name covering box."""

    def reported():
        return [role for role, place in named_objects(x).get(name, []) if place == box]

    x.wait_until(reported, timeout=10, interval=0.5, what=what)


def check_editor_keys(x, app, options, list_path):
    editor = options.click_add(0)
    x.key("Escape")
    wait_gone(x, editor.wid, "the editor to close on Escape")
    if os.path.exists(list_path) and read_alarms(list_path):
        fail("Escape stored an alarm: %s" % read_alarms(list_path))

    editor = options.click_add(0)
    editor.type_date("31042099")
    editor.append_message("Dentist")
    editor.apply_refused("ctrl+Return")
    editor.type_date("30042099")
    editor.apply("ctrl+Return")
    alarms = x.wait_until(lambda: read_alarms(list_path), timeout=5, what="the alarm stored")
    if [(alarm["Date"], alarm["Text"], alarm["InUse"]) for alarm in alarms] != [("30.04.2099", "Dentist", True)]:
        fail("Ctrl+Enter stored %s" % alarms)


def check_names(x, options):
    left, top, _, _ = x.geometry(options.wid)
    for row, button, name in ((0, STATE_BUTTON, "Switch alarm off"), (0, DELETE_BUTTON, "Delete alarm"),
                              (1, STATE_BUTTON, "Add alarm")):
        box_left, box_top, width, _ = options.row_box(row, button)
        wait_for_name(x, name, (left + box_left, top + box_top, width, 28),
                      "%r on row %d's button" % (name, row))
    for centre, name in ((HIDE_BUTTON, "Hide"), (CLOSE_BUTTON, "Quit VeskClock")):
        wait_for_name(x, name, (left + centre[0] - 26, top + centre[1] - 10, 52, 21), "the %r button" % name)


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


def test():
    with XSession() as x:
        start_accessibility_bus(x)
        app = x.start()
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        options = OptionsWindow.open(x, app)
        check_editor_keys(x, app, options, list_path)
        check_names(x, options)
        check_hint(x, app, options)

        x.move(1, x.height - 1)
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        x.key("Escape")
        wait_gone(x, options.wid, "the options window to hide on Escape")
        time.sleep(0.5)
        if not x.alive(app):
            fail("Escape ended the program")
        wait_for_strip(x, app)


main(test)
