"""The alarm as a sleeper hears it: a PulseAudio server of the test's own, with a null sink and
module-stream-restore, plays what the program rings, and the sink's monitor is recorded. The
desktop's event sounds turned down to 0 leave the alarm heard, its stream has the role alarm, and
the volume the server keeps for that role holds ring after ring;
Volume=50 is about 18 dB below Volume=100; RiseSeconds=20 starts quiet and climbs in small steps;
a theme sound by its name and a WAV file of a known tone are heard, the tone as that tone; a
missing file falls back to the alarm sound and says so; --status tells a muted output and exits 1,
and exits 0 once it is unmuted; Ctrl+P in the settings window plays the sound; the options
window's footer, as a screen reader hears it, says
the muted output while an alarm is on."""

import math
import os
import subprocess
import wave

from seat import (SETTINGS_SIZE, SINK, SOUND_RATE, Notification, OptionsWindow, SinkRecording, check_alerts, command,
                  listen_for_alerts, loud, start_accessibility_bus, start_sound_server, windows_of, write_alarms)
from xharness import XSession, fail, main

FAKE_START = "@2026-12-15 08:59:57"
ALARM = {"Time": "09:00", "Date": "15.12.2026", "Text": "Listen", "Execute": "", "Rule": "-", "InUse": True}
TONE_HZ = 440


def write_tone(path, seconds):
    """A WAV file of a sine tone of TONE_HZ at half the full scale."""
    rate = 16000
    with wave.open(path, "wb") as tone:
        tone.setnchannels(1)
        tone.setsampwidth(2)
        tone.setframerate(rate)
        tone.writeframes(b"".join(
            int(16000 * math.sin(2 * math.pi * TONE_HZ * i / rate)).to_bytes(2, "little", signed=True)
            for i in range(rate * seconds)))


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def db(ratio):
    return 20 * math.log10(max(ratio, 1e-9))


def frequency(samples):
    """The frequency of a steady tone, from its rising zero crossings."""
    rising = sum(1 for a, b in zip(samples, samples[1:]) if a < 0 <= b)
    return rising * SOUND_RATE / len(samples)


def ring(x, settings, seconds, during=None):
    """Fires the alarm with the settings and returns the program's output and the samples from
    the notification on for the given seconds; during(app) runs while it rings."""
    write_alarms(os.path.join(x.data_home, "VeskClock", "alarm.lst"), [ALARM])
    settings_path = os.path.join(x.env["XDG_CONFIG_HOME"], "VeskClock", "VeskClock.conf")
    os.makedirs(os.path.dirname(settings_path), exist_ok=True)
    with open(settings_path, "w") as written:
        written.write(settings)
    with SinkRecording(x, os.path.join(x.home, "sink.raw")) as recording:
        app = x.start(faketime=FAKE_START)
        Notification.wait(x, app, timeout=20)
        shown = recording.since()
        if during:
            during(app)
        recording.wait_recorded(shown + seconds, "%d s after the notification" % seconds)
        samples = recording.samples(shown, shown + seconds)
        output = x.output_of(app)
        x.kill(app)
    return output, samples


def keep_role_volume(x, tone, role, volume):
    """Sets the role's restored volume, as a sound panel's slider for it does: a stream of that
    role is turned to the volume while it plays, and the server keeps it for the role."""
    player = subprocess.Popen(["paplay", "--property=media.role=%s" % role, tone], env=x.env)
    try:
        index = x.wait_until(lambda: stream_of_role(x, role), what="the %s stream on the server" % role)
        x.run("pactl", "set-sink-input-volume", index, volume)
    finally:
        player.terminate()
        player.wait(timeout=10)


def stream_of_role(x, role):
    for block in x.run("pactl", "list", "sink-inputs").split("Sink Input #")[1:]:
        if 'media.role = "%s"' % role in block:
            return block.split()[0]
    return None


def alarm_stream_properties(x):
    return x.wait_until(lambda: [block for block in x.run("pactl", "list", "sink-inputs").split("Sink Input #")
                                 if 'media.role = "alarm"' in block],
                        what="a stream of the role alarm")[0]


def hear_preview(x, app):
    """Ctrl+P in the settings window plays the sound once, with no alarm due (the tone, loud
    enough to be told at the alarm role's kept 50 %)."""
    status, _, err = command(x, "--settings", display=True)
    if status != 0:
        fail("--settings: status %d, %r" % (status, err))
    wid = x.wait_until(lambda: windows_of(x, app, SETTINGS_SIZE), timeout=10, what="the settings window")[0]
    x.wait_until(lambda: x.active_window() == wid, timeout=5, what="the settings window in front")
    with SinkRecording(x, os.path.join(x.home, "preview.raw")) as recording:
        x.key("ctrl+p")
        recording.wait_recorded(recording.since() + 3, "three seconds after Ctrl+P")
        if loud(recording.samples()) < SOUND_RATE // 10:
            fail("Ctrl+P in the settings window played nothing: %s" % x.output_of(app))
    x.key("Escape")


def level_db(samples):
    """The level of the loudest second of the samples."""
    return max(db(rms(samples[i:i + SOUND_RATE])) for i in range(0, len(samples) - SOUND_RATE + 1, SOUND_RATE // 4))


def test():
    with XSession() as x:
        start_sound_server(x, restore=True)
        tone = os.path.join(x.home, "tone.wav")
        write_tone(tone, 40)

        keep_role_volume(x, tone, "event", "0")
        seen = {}
        output, heard = ring(x, "[Notification]\n", 3, during=lambda app: seen.update(block=alarm_stream_properties(x)))
        if loud(heard) < SOUND_RATE // 10:
            fail("the event sounds at 0 silenced the alarm: %d loud samples" % loud(heard))
        if 'media.name = "VeskClock alarm"' not in seen["block"]:
            fail("the alarm's stream is not named as VeskClock's alarm: %s" % seen["block"])

        _, full = ring(x, "[Notification]\nSound=%s\n" % tone, 3)
        _, half = ring(x, "[Notification]\nSound=%s\nVolume=50\n" % tone, 3)
        difference = level_db(full) - level_db(half)
        if abs(difference - 18) > 2:
            fail("Volume=50 is %.1f dB below Volume=100, not about 18" % difference)
        heard_hz = frequency(full[SOUND_RATE:2 * SOUND_RATE])
        if abs(heard_hz - TONE_HZ) > 10:
            fail("the tone of %d Hz was heard at %.0f Hz" % (TONE_HZ, heard_hz))

        _, rising = ring(x, "[Notification]\nSound=%s\nRiseSeconds=20\n" % tone, 25)
        seconds = [db(rms(rising[i * SOUND_RATE:(i + 1) * SOUND_RATE])) for i in range(25)]
        risen = max(seconds[20:25])
        if risen - seconds[0] < 20:
            fail("the rise begins only %.1f dB below its end: %s" % (risen - seconds[0], seconds))
        steps = [later - earlier for earlier, later in zip(seconds, seconds[1:])]
        if max(steps) > 3:
            fail("a second of the rise is %.1f dB louder than the one before: %s" % (max(steps), seconds))

        _, bell = ring(x, "[Notification]\nSound=bell\n", 2)
        if loud(bell) < SOUND_RATE // 10:
            fail("the theme's bell was not heard")

        output, fallen_back = ring(x, "[Notification]\nSound=/nowhere/gone.wav\n", 3)
        if loud(fallen_back) < SOUND_RATE // 10:
            fail("a missing sound file left the alarm silent")
        if "/nowhere/gone.wav is missing" not in output:
            fail("the missing file is not said: %r" % output)

        # The alarm role's volume, as a panel keeps it, holds for each ring and is left as it is.
        keep_role_volume(x, tone, "alarm", "50%")
        for _ in range(2):
            _, kept = ring(x, "[Notification]\nSound=%s\n" % tone, 2)
            difference = level_db(full) - level_db(kept)
            if abs(difference - 18) > 2:
                fail("the alarm role kept at 50 %% rings %.1f dB below full, not about 18" % difference)

        write_alarms(os.path.join(x.data_home, "VeskClock", "alarm.lst"),
                     [dict(ALARM, Date="15.12.2036")])
        with open(os.path.join(x.env["XDG_CONFIG_HOME"], "VeskClock", "VeskClock.conf"), "w") as written:
            written.write("[Notification]\nSound=%s\n" % tone)
        start_accessibility_bus(x)
        events = listen_for_alerts(x)
        app = x.start()
        x.wait_until(lambda: "Clock: runs" in command(x, "--status")[1], what="the clock running")
        status, out, _ = command(x, "--status")
        if status != 0 or "Alarm heard: yes" not in out or "Alarm stream: volume 50 %, not muted" not in out:
            fail("--status unmuted: status %d, %r" % (status, out))
        hear_preview(x, app)
        x.run("pactl", "set-sink-mute", SINK, "1")
        status, out, _ = command(x, "--status")
        if status != 1 or "Alarm heard: no" not in out or "is muted" not in out:
            fail("--status muted: status %d, %r" % (status, out))
        output = out.split("Sound output: ")[1].split(", volume")[0]
        OptionsWindow.open(x, app)
        check_alerts(x, events, ["Alarm not heard: the output %s is muted; unmute it in the sound settings" % output],
                     "object:property-change:accessible-name", "label")
        x.kill(app)


main(test)
