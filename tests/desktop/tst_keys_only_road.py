"""The road by keys alone, as a user without a pointer takes it: no pointer event is sent. The
options window comes up through `VeskClock --show`; Insert opens the editor, whose time field
takes typed digits, Tab walks to the message and Ctrl+Enter stores the alarm; Up and Down move
between rows, Space switches the alarm off and on, Tab and Enter edit it, Delete deletes it,
Ctrl+Z brings it back and Delete deletes it again.
Then an alarm added the same way fires: Tab reaches the notification's Snooze and Space puts the
alarm off five minutes in alarm.lst. The clock is faked and moved by the test."""

import os

from seat import Editor, Notification, OptionsWindow, read_alarms, wait_gone
from xharness import FakeClock, XSession, fail, main

# Tuesday, 15 December 2026; the clock runs on from here.
START = "2026-12-15 09:00:00"


def wait_list(x, path, expected, what):
    """Waits until alarm.lst holds exactly the expected (time, date, message, on) alarms."""

    def holds():
        alarms = read_alarms(path) if os.path.isfile(path) else []
        return [(a["Time"], a["Date"], a["Text"], a["InUse"]) for a in alarms] == expected

    x.wait_until(holds, timeout=10, what=what)


def add_by_keys(x, app, time_digits, message):
    """Insert, the time typed over the editor's first field, Tab to the message, Ctrl+Enter."""
    x.key("Insert")
    editor = Editor.find(x, app)
    x.key("Home")
    x.type_text(time_digits)
    x.key("Tab", "Tab", "Tab")
    x.type_text(message)
    x.key("ctrl+Return")
    wait_gone(x, editor.wid, "the editor to close on Ctrl+Enter")


def test():
    with XSession() as x:
        clock = FakeClock(x.home, START)
        path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        app = x.start(args=["--show"], env=clock.env())
        options = OptionsWindow.find(x, app)
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")

        add_by_keys(x, app, "0930", "Stretch")
        wait_list(x, path, [("09:30", "15.12.2026", "Stretch", True)], "the alarm added by keys")
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front again")

        # The focus stayed on the first row's state button, whose plus became the alarm's switch.
        x.key("Down", "Up", "space")
        wait_list(x, path, [("09:30", "15.12.2026", "Stretch", False)], "Space to switch the alarm off")
        x.key("space")
        wait_list(x, path, [("09:30", "15.12.2026", "Stretch", True)], "Space to switch it on again")

        x.key("Tab", "Return")
        editor = Editor.find(x, app)
        x.key("Tab", "Tab", "Tab", "ctrl+End")
        x.type_text(" now")
        x.key("ctrl+Return")
        wait_gone(x, editor.wid, "the editor to close on Ctrl+Enter after the edit")
        wait_list(x, path, [("09:30", "15.12.2026", "Stretch now", True)], "the alarm edited by keys")

        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front again")
        x.key("Delete")
        wait_list(x, path, [], "Delete to delete the alarm")
        x.key("ctrl+z")
        wait_list(x, path, [("09:30", "15.12.2026", "Stretch now", True)], "Ctrl+Z to bring the alarm back")
        # The focus stayed on the row the alarm came back to.
        x.key("Delete")
        wait_list(x, path, [], "Delete to delete the alarm brought back")

        add_by_keys(x, app, "0945", "Tea")
        wait_list(x, path, [("09:45", "15.12.2026", "Tea", True)], "the second alarm added by keys")
        clock.set("2026-12-15 09:44:57")
        notification = Notification.wait(x, app, timeout=20)
        x.wait_until(lambda: x.active_window() == notification.wid, timeout=5, what="the notification in front")
        x.key("Tab", "space")
        wait_gone(x, notification.wid, "the notification to close on Space on Snooze")
        wait_list(x, path, [("09:50", "15.12.2026", "Tea", True)], "the alarm put off five minutes")
        if not x.alive(app):
            fail("the program ended on the road")


main(test)
