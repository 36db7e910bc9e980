"""An hourly alarm the night New York's clocks go back (07.11.2027, 02:00 EDT -> 01:00 EST), on the
real program under a faked clock: `every 1 h` at 01:30, started a few seconds before 01:30 EDT,
rings once at 01:30 EDT, then not again in the two minutes after it (its list row names the
second pass, "01:30 EST", rather than the wall time it just rang at), and once more at 01:30 EST,
an hour of real time later, which the clock is moved on to."""

import os
import time
from datetime import datetime, timezone

from seat import NOTIFICATION_SIZE, Notification, read_alarms, windows_of, write_alarms
from xharness import FakeClock, XSession, fail, main

ZONE = "America/New_York"
FIRST_PASS = datetime(2027, 11, 7, 5, 30, tzinfo=timezone.utc)  # 01:30 EDT
SECOND_PASS = datetime(2027, 11, 7, 6, 30, tzinfo=timezone.utc)  # 01:30 EST


def alarm(time_text, in_use=True):
    return {"Time": time_text, "Date": "07.11.2027", "Text": "Hourly", "Execute": "", "Rule": "every 1 h",
            "InUse": in_use}


def fake_moment(clock, moment, seconds_before):
    """Sets the clock to some seconds before a real moment; the real time at which the program's
    clock shows that moment."""
    return moment.timestamp() - clock.set_instant(moment.timestamp() - seconds_before)


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        write_alarms(list_path, [alarm("01:30")])
        clock = FakeClock(x.home, "2027-01-01 00:00:00")
        first_due = fake_moment(clock, FIRST_PASS, 4)
        app = x.start(env={**clock.env(), "TZ": ZONE})

        first = Notification.wait(x, app, timeout=20)
        if time.time() < first_due:
            fail("the alarm rang before 01:30 EDT")
        x.wait_until(lambda: read_alarms(list_path) == [alarm("01:30 EST")], timeout=5,
                     what="the hourly alarm moved on to 01:30 EST, on")
        # The two minutes after 01:30 EDT: the clock runs on through them, with a check every five
        # seconds, and puts the program a minute on halfway.
        deadline = first_due + 60
        while time.time() < deadline:
            if len(windows_of(x, app, NOTIFICATION_SIZE)) != 1:
                fail("the hourly alarm rang again within a minute of 01:30 EDT")
            time.sleep(1)
        clock.set_instant(FIRST_PASS.timestamp() + 110)
        deadline = time.time() + 11
        while time.time() < deadline:
            if len(windows_of(x, app, NOTIFICATION_SIZE)) != 1:
                fail("the hourly alarm rang again within two minutes of 01:30 EDT")
            time.sleep(1)

        second_due = fake_moment(clock, SECOND_PASS, 4)
        Notification.wait(x, app, known=[first.wid], timeout=20)
        if time.time() < second_due:
            fail("the alarm rang again before 01:30 EST")
        x.wait_until(lambda: read_alarms(list_path) == [alarm("02:30")], timeout=5,
                     what="the hourly alarm moved on to 02:30 EST, on")
        if len(windows_of(x, app, NOTIFICATION_SIZE)) != 2:
            fail("the alarm rang %d times" % len(windows_of(x, app, NOTIFICATION_SIZE)))
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))


main(test)
