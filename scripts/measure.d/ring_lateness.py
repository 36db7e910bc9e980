"""The time from an alarm's minute to its notification on screen (run by measure.py): the
program under a faked clock started a few seconds before 07:30 with one alarm at 07:30, once per
run, each run at another start second, so that the five-second check falls at another moment
after the minute and only the due timer can ring the alarm on its minute."""

import os
import statistics

from seat import notification_lateness

# The seconds of 07:29 the runs start at, in turn: the program needs a few seconds to come up
# before the minute, and the check then falls 0 to 4 seconds after it.
START_SECONDS = (50, 51, 52, 53, 54, 55, 56, 57)


def measure(x, binary, runs):
    """The lateness of each run, in ms."""
    list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
    return [notification_lateness(x, list_path, START_SECONDS[run % len(START_SECONDS)], binary) * 1000.0
            for run in range(runs)]


def summary(lateness_ms):
    """One line of the report: the median and the worst of the runs."""
    return "alarm        %+.0f ms from its minute to its notification on screen (median of %d runs), worst %+.0f ms" % (
        statistics.median(lateness_ms), len(lateness_ms), max(lateness_ms))
