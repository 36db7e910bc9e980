"""The alarm's sound, heard: a PulseAudio server of the test's own plays into a null sink whose
monitor is recorded with parec while an alarm fires. With Sound=false in the settings file the
recording stays silent; without the file the alarm-clock-elapsed sound of the desktop's theme
is heard. Neither run writes the settings file."""

import os

from seat import SOUND_RATE, Notification, SinkRecording, loud, start_sound_server, write_alarms
from xharness import XSession, fail, main

FAKE_START = "@2026-12-15 08:59:57"
ALARM = {"Time": "09:00", "Date": "15.12.2026", "Text": "Listen", "Execute": "", "Rule": "-", "InUse": True}
RATE = SOUND_RATE


def record_alarm(x, settings):
    """Fires the alarm with the given settings file content (None: no file) and returns what the
    null sink played from just before the notification until three seconds after it."""
    write_alarms(os.path.join(x.data_home, "VeskClock", "alarm.lst"), [ALARM])
    settings_path = os.path.join(x.env["XDG_CONFIG_HOME"], "VeskClock", "VeskClock.conf")
    if settings is not None:
        os.makedirs(os.path.dirname(settings_path), exist_ok=True)
        with open(settings_path, "w") as written:
            written.write(settings)
    elif os.path.exists(settings_path):
        os.remove(settings_path)

    with SinkRecording(x, os.path.join(x.home, "sink.raw")) as recording:
        app = x.start(faketime=FAKE_START)
        Notification.wait(x, app, timeout=20)
        recording.wait_recorded(recording.since() + 3, "three seconds after the notification")
        x.kill(app)
        samples = recording.samples()

    if settings is None and os.path.exists(settings_path):
        fail("the program wrote a settings file")
    if settings is not None:
        with open(settings_path) as kept:
            if kept.read() != settings:
                fail("the program rewrote the settings file")
    if len(samples) < RATE:
        fail("the recording holds only %d samples" % len(samples))
    return samples


def test():
    with XSession() as x:
        start_sound_server(x)

        silenced = record_alarm(x, "[Notification]\nSound=false\n")
        if loud(silenced):
            fail("Sound=false, yet %d loud samples of %d" % (loud(silenced), len(silenced)))

        heard = record_alarm(x, None)
        if loud(heard) < RATE // 10:
            fail("the alarm was not heard: %d loud samples of %d" % (loud(heard), len(heard)))


main(test)
