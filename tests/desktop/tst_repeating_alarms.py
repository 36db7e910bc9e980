"""Repeating alarms on the real program under faketime, on Friday 18 December 2026: a daily alarm
three days overdue rings once at the start and then holds tomorrow's date; a weekdays alarm at
07:30 rings once at 07:30 and then holds Monday's date, both still on. Snooze on the weekdays
alarm leaves its row on Monday and adds a one-shot copy five minutes on."""

import os
import time

from seat import NOTIFICATION_SIZE, Notification, read_alarms, windows_of, write_alarms
from xharness import FakeClock, XSession, fail, main


def alarm(time_text, date, text, rule, in_use=True):
    return {"Time": time_text, "Date": date, "Text": text, "Execute": "", "Rule": rule, "InUse": in_use}


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        write_alarms(list_path, [alarm("07:30", "18.12.2026", "Wake up", "weekdays"),
                                 alarm("07:00", "15.12.2026", "Pills", "daily")])
        # The first check, five seconds after the start, comes well before 07:30.
        clock = FakeClock(x.home, "2026-12-18 07:29:40")
        app = x.start(env=clock.env())

        pills = Notification.wait(x, app, timeout=20)
        x.wait_until(lambda: read_alarms(list_path)[1] == alarm("07:00", "19.12.2026", "Pills", "daily"),
                     timeout=5, what="the overdue daily alarm moved on to tomorrow, on")
        wake = Notification.wait(x, app, known=[pills.wid], timeout=20)
        x.wait_until(lambda: read_alarms(list_path)[0] == alarm("07:30", "21.12.2026", "Wake up", "weekdays"),
                     timeout=5, what="the weekdays alarm moved on to Monday, on")

        # Three more checks ring neither again.
        time.sleep(16)
        if len(windows_of(x, app, NOTIFICATION_SIZE)) != 2:
            fail("an alarm rang more than once")

        wake.snooze()
        expected = [alarm("07:30", "21.12.2026", "Wake up", "weekdays"),
                    alarm("07:00", "19.12.2026", "Pills", "daily"),
                    alarm("07:35", "18.12.2026", "Wake up", "-")]
        x.wait_until(lambda: read_alarms(list_path) == expected, timeout=5,
                     what="the weekdays row left on Monday and a one-shot copy at 07:35")
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))


main(test)
