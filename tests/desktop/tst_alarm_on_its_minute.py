"""An alarm rings on its minute, not at the next five-second check: on the real program under
faketime, started at several seconds before 07:30, the notification of the 07:30 alarm comes on
screen no sooner than 07:30:00 and within half a second of it. The start seconds put the
five-second check 1, 4 and 2 seconds after the minute."""

import os

from seat import notification_lateness
from xharness import XSession, fail, main

START_SECONDS = (51, 54, 57)
# How much later than its minute the notification may come on screen.
LATEST = 0.5


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        for second in START_SECONDS:
            late = notification_lateness(x, list_path, second)
            print("start 07:29:%02d: on screen %+.3f s after the minute" % (second, late))
            if late < 0:
                fail("started at 07:29:%02d, the alarm rang %.3f s before its minute" % (second, -late))
            if late > LATEST:
                fail("started at 07:29:%02d, the notification came %.3f s after the minute" % (second, late))


main(test)
