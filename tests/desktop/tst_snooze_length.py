"""Snooze for a length chosen at the ring, on the real program: the Snooze button's context menu,
opened by the right button, offers the lengths; the third, "Snooze 15 min", chosen with the arrow
keys and Enter, puts the alarm off 15 minutes (the button's own length is 5). When it rings again,
the Menu key on the focused Snooze button opens the same menu, and its fourth, 30 minutes, puts it
off again."""

import os

from seat import Notification, read_alarms, write_alarms
from xharness import FakeClock, XSession, fail, main


def choose_from_menu(x, app, known, downs):
    """Waits for the menu's window, new among the program's, and picks its item `downs` down."""
    x.wait_until(lambda: [wid for wid in x.search(pid=app.pid) if wid not in known], timeout=5,
                 what="the Snooze button's menu")
    x.key(*(["Down"] * downs))
    x.key("Return")


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        alarm = {"Time": "09:00", "Date": "31.12.2026", "Text": "Stretch", "Execute": "", "Rule": "-",
                 "InUse": True}
        write_alarms(list_path, [alarm])
        clock = FakeClock(x.home, "2026-12-31 08:59:58")
        app = x.start(env=clock.env())

        first = Notification.wait(x, app, timeout=20)
        known = x.search(pid=app.pid)
        x.click_window(first.wid, *Notification.SNOOZE, button=3)
        choose_from_menu(x, app, known, 3)
        x.wait_until(lambda: read_alarms(list_path) == [dict(alarm, Time="09:15")], timeout=5,
                     what="alarm.lst holding the alarm put off 15 minutes, to 09:15")
        if first.wid in x.search():
            fail("the notification stayed open after Snooze 15 min")

        clock.set("2026-12-31 09:15:00")
        second = Notification.wait(x, app, known=[first.wid], timeout=15)
        x.wait_until(lambda: x.active_window() == second.wid, timeout=5, what="the notification active")
        # The focus starts on Close; Snooze is before it.
        x.key("shift+Tab")
        known = x.search(pid=app.pid)
        x.key("Menu")
        choose_from_menu(x, app, known, 4)
        x.wait_until(lambda: read_alarms(list_path) == [dict(alarm, Time="09:45")], timeout=5,
                     what="alarm.lst holding the alarm put off 30 minutes, to 09:45")
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))


main(test)
