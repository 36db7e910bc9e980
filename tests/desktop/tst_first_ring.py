"""The first ring of a repeating alarm is never in the past, on the real program: on Friday
18 December 2026 at 09:20 (faketime), a new alarm at 07:00 with the rule weekdays, saved in the
editor with the day's date, does not ring as a late alarm; the list holds it on Monday 21.12, the
day its row shows, still on. Switched off and on again on Monday at 08:00, it moves on to Tuesday
rather than ringing late for the morning it was off."""

import os
import time

from seat import NOTIFICATION_SIZE, OptionsWindow, read_alarms, windows_of
from xharness import FakeClock, XSession, fail, main

# The rule field, inside the editor.
RULE = (264, 66)


def weekdays_at_seven(date, in_use=True):
    return {"Time": "07:00", "Date": date, "Text": "Wake up", "Execute": "", "Rule": "weekdays", "InUse": in_use}


def check_silent(x, app, what):
    """Three due checks go by without a notification."""
    time.sleep(16)
    if windows_of(x, app, NOTIFICATION_SIZE):
        fail(what)
    if not x.alive(app):
        fail("the program ended: %s" % x.output_of(app))


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        clock = FakeClock(x.home, "2026-12-18 09:20:00")
        app = x.start(env=clock.env())

        options = OptionsWindow.open(x, app)
        editor = options.click_add(0)
        editor.type_time("0700")
        editor.click(RULE)
        x.key("ctrl+a")
        x.type_text("weekdays")
        editor.append_message("Wake up")
        editor.apply()
        x.wait_until(lambda: read_alarms(list_path) == [weekdays_at_seven("21.12.2026")], timeout=5,
                     what="the weekdays alarm saved on Monday 21.12.2026, on")
        check_silent(x, app, "the weekdays alarm rang late for the 07:00 already past")

        options.click_state(0)
        x.wait_until(lambda: read_alarms(list_path) == [weekdays_at_seven("21.12.2026", False)], timeout=5,
                     what="the alarm switched off")
        clock.set("2026-12-21 08:00:00")
        options.click_state(0)
        x.wait_until(lambda: read_alarms(list_path) == [weekdays_at_seven("22.12.2026")], timeout=5,
                     what="the alarm switched on again moved on to Tuesday 22.12.2026")
        check_silent(x, app, "the alarm switched on again rang late for Monday's 07:00")


main(test)
