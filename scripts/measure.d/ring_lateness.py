"""The time from an alarm's minute to its notification on screen (run by measure.py): the
program under a faked clock started a few seconds before 07:30 with one alarm at 07:30, once per
run, each run at another start second, so that the five-second check falls at another moment
after the minute and only the due timer can ring the alarm on its minute. Then, with a sound server
of its own whose null sink is recorded, the time from a notification on screen to its sound in the
recording."""

import os
import statistics

from seat import (HEARD, SinkRecording, SOUND_RATE, notification_lateness, start_sound_server,
                  wait_for_strip, write_alarms)
from xharness import fail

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


def sound_lateness(x, binary, runs):
    """The time from each run's notification on screen to the first loud sample its ring put in
    the null sink's recording, in ms: the program under a faked clock three seconds before an
    alarm. The notification is placed in the recording by the samples parec had written when it was
seen, so the recording's own latency (parec asks for 20 ms) shortens the figure by about that."""
    start_sound_server(x)
    list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
    lateness = []
    for run in range(runs):
        write_alarms(list_path, [{"Time": "09:00", "Date": "15.12.2026", "Text": "Hear me", "Execute": "",
                                  "Rule": "-", "InUse": True}])
        with SinkRecording(x, os.path.join(x.home, "sound-%d.raw" % run)) as recording:
            app = x.start(binary=binary, faketime="@2026-12-15 08:59:57")
            strip = wait_for_strip(x, app)
            x.wait_until(lambda: [wid for wid in x.search(pid=app.pid) if wid != strip], timeout=20,
                         interval=0.01, what="the alarm's notification")
            # Where the recording stood when the window showed: parec starts writing later than
            # it is started, so the wall-clock time since then would not match the samples.
            shown = len(recording.samples()) / SOUND_RATE
            recording.wait_recorded(recording.since() + 2, "two seconds after the notification")
            samples = recording.samples()
            x.kill(app)
        first = next((i for i, sample in enumerate(samples) if abs(sample) > HEARD), None)
        if first is None:
            fail("run %d: the ring was not heard" % (run + 1))
        lateness.append((first / SOUND_RATE - shown) * 1000.0)
    return lateness


def sound_summary(lateness_ms):
    """One line of the report: the median and the worst of the runs."""
    return "sound        %+.0f ms from a notification on screen to its sound (median of %d runs), worst %+.0f ms" % (
        statistics.median(lateness_ms), len(lateness_ms), max(lateness_ms))
