"""Snooze on the real program: an alarm with a marker script fires, Snooze is clicked during the
countdown, the window goes and the script is not run; alarm.lst holds the alarm five minutes on
and switched on. Nothing rings until the clock, moved by faketime, reaches that minute; then the
notification opens again and its countdown runs the script."""

import os
import time

from seat import NOTIFICATION_SIZE, Notification, marker_script, read_alarms, windows_of, write_alarms
from xharness import FakeClock, XSession, fail, main


def test():
    with XSession() as x:
        script, marker = marker_script(x.home, "snoozed")
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        write_alarms(list_path, [{"Time": "09:00", "Date": "31.12.2026", "Text": "Stretch", "Execute": script,
                                  "Rule": "-", "InUse": True}])
        clock = FakeClock(x.home, "2026-12-31 08:59:58")
        app = x.start(env=clock.env())

        first = Notification.wait(x, app, timeout=20)
        if first.countdown_ink() == 0:
            fail("the notification shows no countdown")
        first.snooze()
        snoozed = {"Time": "09:05", "Date": "31.12.2026", "Text": "Stretch", "Execute": script, "Rule": "-",
                   "InUse": True}
        x.wait_until(lambda: read_alarms(list_path) == [snoozed], timeout=5,
                     what="alarm.lst holding the alarm put off to 09:05, switched on")

        # Well past the countdown, and four checks: nothing runs, nothing rings.
        time.sleep(20)
        clock.set("2026-12-31 09:04:50")
        time.sleep(7)
        if os.path.exists(marker):
            fail("the script ran although the alarm was put off")
        if windows_of(x, app, NOTIFICATION_SIZE):
            fail("the alarm rang again before its new minute")

        clock.set("2026-12-31 09:05:00")
        Notification.wait(x, app, timeout=15)
        x.wait_until(lambda: os.path.exists(marker), timeout=20, what="the countdown running the script")
        x.wait_until(lambda: not read_alarms(list_path)[0]["InUse"], timeout=5,
                     what="the alarm switched off after ringing again")
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))


main(test)
