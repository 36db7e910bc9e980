"""The alarm rings until it is answered, through a PulseAudio server of the test's own whose null
sink is recorded: unanswered, it is heard again after its first sound has ended, without a gap
longer than a second, and still 30 s on; after Close the sink is silent within 5 s and the
sound library's threads are gone. With RingMinutes=0 it is heard once only. With
SnoozeMinutes=10 the Snooze button reads "Snooze 10 min" (its pixels against the render tool's
picture) and puts the alarm ten minutes on in alarm.lst."""

import os
import subprocess
import tempfile

from seat import (NOTIFICATION_SIZE, SOUND_RATE, Notification, SinkRecording, loud, quiet_pointer, read_alarms,
                  screen_rgb, start_sound_server, wait_for_strip, write_alarms)
from xharness import XSession, fail, main

FAKE_START = "@2026-12-15 08:59:57"
ALARM = {"Time": "09:00", "Date": "15.12.2026", "Text": "Wake up", "Execute": "", "Rule": "-", "InUse": True}
# The Snooze button inside the notification window: left, top, width, height.
SNOOZE_BUTTON = (8, 253, 121, 32)
# Sound that stops for longer than this is a gap.
LONGEST_GAP = 1.0
# How long after Close the sound may still be heard: the program's reaction, on a busy machine.
CLOSE_SILENCES = 5


def start_with(x, settings):
    """The program with the settings file's content and the alarm due at once; the program, its
    thread count before the alarm, and its notification."""
    write_alarms(os.path.join(x.data_home, "VeskClock", "alarm.lst"), [ALARM])
    settings_path = os.path.join(x.env["XDG_CONFIG_HOME"], "VeskClock", "VeskClock.conf")
    os.makedirs(os.path.dirname(settings_path), exist_ok=True)
    with open(settings_path, "w") as written:
        written.write(settings)
    app = x.start(faketime=FAKE_START)
    wait_for_strip(x, app)
    threads = thread_count(app)
    return app, threads, Notification.wait(x, app, timeout=20)


def thread_count(app):
    return len(os.listdir("/proc/%d/task" % app.pid))


def heard_spans(samples):
    """(start, end) in seconds of the stretches of sound, gaps of up to LONGEST_GAP inside."""
    step = SOUND_RATE // 10
    spans = []
    for first in range(0, len(samples), step):
        if not loud(samples[first:first + step]):
            continue
        moment = first / SOUND_RATE
        if spans and moment - spans[-1][1] <= LONGEST_GAP:
            spans[-1][1] = moment + 0.1
        else:
            spans.append([moment, moment + 0.1])
    return spans


def ring_until_closed(x):
    app, threads, notification = start_with(x, "[Notification]\nRingMinutes=5\n")
    with SinkRecording(x, os.path.join(x.home, "ringing.raw")) as recording:
        recording.wait_recorded(32, "the alarm left ringing")
        spans = heard_spans(recording.samples(0, 32))
        if len(spans) != 1 or spans[0][0] > 3 or spans[0][1] < 30:
            fail("an unanswered alarm rang in %s s of its first 32 s, not all along" % spans)
        notification.close()
        closed = recording.since()
        recording.wait_recorded(closed + CLOSE_SILENCES + 3, "after Close")
        after = loud(recording.samples(closed + CLOSE_SILENCES))
        if after:
            fail("%d loud samples more than %d s after Close" % (after, CLOSE_SILENCES))
    x.wait_until(lambda: thread_count(app) == threads, timeout=5,
                 what="the threads back to the %d before the alarm (%d)" % (threads, thread_count(app)))
    x.kill(app)


def ring_once(x):
    app, threads, _ = start_with(x, "[Notification]\nRingMinutes=0\n")
    with SinkRecording(x, os.path.join(x.home, "once.raw")) as recording:
        recording.wait_recorded(25, "the alarm rung once")
        spans = heard_spans(recording.samples(0, 25))
    if len(spans) != 1 or spans[0][1] - spans[0][0] > 15:
        fail("RingMinutes=0: heard in %s s, not once" % spans)
    x.wait_until(lambda: thread_count(app) == threads, timeout=5,
                 what="the threads back to the %d before the alarm (%d)" % (threads, thread_count(app)))
    x.kill(app)


def snooze_button_pixels(minutes):
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "notification.png")
        subprocess.run([os.environ["VESKCLOCK_RENDER"], "notification", "--state", "message", "--snooze",
                        str(minutes), "--out", picture], check=True)
        left, top, width, height = SNOOZE_BUTTON
        raw = subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage",
                              "-depth", "8", "rgb:-"], stdout=subprocess.PIPE, check=True).stdout
    return [[tuple(raw[3 * (row * width + column):3 * (row * width + column) + 3]) for column in range(width)]
            for row in range(height)]


def snooze_ten_minutes(x):
    app, _, notification = start_with(x, "[Notification]\nSound=false\nSnoozeMinutes=10\n")
    quiet_pointer(x)
    left, top, _, _ = x.geometry(notification.wid)
    button_left, button_top, width, height = SNOOZE_BUTTON
    shown = screen_rgb(x, left + button_left, top + button_top, width, height)
    if shown != snooze_button_pixels(10):
        fail('the Snooze button does not read "Snooze 10 min" as drawn by the render tool')
    if shown == snooze_button_pixels(5):
        fail("the Snooze button looks the same for 5 and 10 minutes")
    notification.snooze()
    list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
    snoozed = dict(ALARM, Time="09:10")
    x.wait_until(lambda: read_alarms(list_path) == [snoozed], timeout=5,
                 what="alarm.lst holding the alarm put off to 09:10, switched on")
    x.kill(app)


def test():
    with XSession() as x:
        start_sound_server(x)
        ring_until_closed(x)
        ring_once(x)
        snooze_ten_minutes(x)


main(test)
