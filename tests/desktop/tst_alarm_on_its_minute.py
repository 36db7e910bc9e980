"""An alarm rings on its minute, not at the next five-second check: on the real program under
faketime, started at several seconds before 07:30, the notification of the 07:30 alarm comes on
screen no sooner than 07:30:00 and within half a second of it. The start seconds put the
five-second check 1, 4 and 2 seconds after the minute."""

import os
import time

from seat import NOTIFICATION_SIZE, wait_for_strip, write_alarms
from xharness import FakeClock, XSession, fail, main

MINUTE = "2026-12-18 07:30:00"
START_SECONDS = (51, 54, 57)
# How much later than its minute the notification may come on screen.
LATEST = 0.5


def alarm(text):
    return {"Time": "07:30", "Date": "18.12.2026", "Text": text, "Execute": "", "Rule": "-", "InUse": True}


def lateness(x, list_path, second):
    """Seconds from the alarm's minute to its notification on screen, for a start at 07:29:second."""
    write_alarms(list_path, [alarm("Wake up at :%02d" % second)])
    clock = FakeClock(x.home, "2026-12-18 07:29:%02d" % second)
    with open(clock.path) as spec:
        offset = int(spec.read())
    minute = time.mktime(time.strptime(MINUTE, "%Y-%m-%d %H:%M:%S")) - offset
    app = x.start(env=clock.env())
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


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        for second in START_SECONDS:
            late = lateness(x, list_path, second)
            print("start 07:29:%02d: on screen %+.3f s after the minute" % (second, late))
            if late < 0:
                fail("started at 07:29:%02d, the alarm rang %.3f s before its minute" % (second, -late))
            if late > LATEST:
                fail("started at 07:29:%02d, the notification came %.3f s after the minute" % (second, late))


main(test)
