"""The settings window on the real program, reached without the pointer. `VeskClock --settings`
beside a running clock brings up the clock's settings window; a snooze length out of its range is
refused with a word and nothing is written; 12 typed and saved with Enter goes into
VeskClock.conf among the user's own lines, and the next notification's Snooze puts the alarm
twelve minutes on: the same clock, never restarted. Ctrl+comma in the options window opens the
window again, showing the saved length, and Escape closes it. With no clock running,
`VeskClock --settings` starts one with the window shown. The clock is faked and moved by the test."""

import os

from seat import SETTINGS_SIZE, Notification, OptionsWindow, ProgramWindow, command, read_alarms, wait_for_strip, wait_gone, \
    windows_of, write_alarms
from xharness import FakeClock, XSession, fail, main

MESSAGE = (8, 267, 448, 32)
OWN_LINES = b"; the user's own\nTheme=dark\n[Notification]\nSound=false\n[Window]\nX=1\n"
# Only the key the user changed is written.
SAVED = b"; the user's own\nTheme=dark\n[Notification]\nSound=false\nSnoozeMinutes=12\n[Window]\nX=1\n"


def settings_window(x, app):
    """The settings window, once it is in front."""
    wid = x.wait_until(lambda: windows_of(x, app, SETTINGS_SIZE), timeout=10, what="the settings window")[0]
    x.wait_until(lambda: x.active_window() == wid, timeout=5, what="the settings window in front")
    return ProgramWindow(x, app, wid)


def read_bytes_of(path):
    with open(path, "rb") as settings:
        return settings.read()


def refuse_then_save(x, app, settings_path):
    window = settings_window(x, app)
    # The snooze length has the focus, its text selected: typing replaces it.
    x.type_text("61")
    x.key("Return")
    x.wait_until(lambda: window.box_ink(MESSAGE) > 0, timeout=5, what='the refusal "Snooze: 1 to 60 minutes"')
    if read_bytes_of(settings_path) != OWN_LINES:
        fail("a refused snooze length changed the settings file")
    if window.wid not in windows_of(x, app, SETTINGS_SIZE):
        fail("the settings window closed on a refused value")
    x.key("ctrl+a")
    x.type_text("12")
    x.key("Return")
    wait_gone(x, window.wid, "the settings window to close on Enter")
    x.wait_until(lambda: read_bytes_of(settings_path) == SAVED, timeout=5,
                 what="VeskClock.conf with SnoozeMinutes=12 among the user's lines (it holds %r)"
                      % read_bytes_of(settings_path))


def test():
    with XSession() as x:
        list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        settings_path = os.path.join(x.env["XDG_CONFIG_HOME"], "VeskClock", "VeskClock.conf")
        os.makedirs(os.path.dirname(settings_path), exist_ok=True)
        with open(settings_path, "wb") as settings:
            settings.write(OWN_LINES)
        alarm = {"Time": "09:00", "Date": "31.12.2026", "Text": "Stretch", "Execute": "", "Rule": "-", "InUse": True}
        write_alarms(list_path, [alarm])
        clock = FakeClock(x.home, "2026-12-31 08:50:00")
        app = x.start(env=clock.env())
        wait_for_strip(x, app)

        status, out, err = command(x, "--settings", display=True)
        if status != 0:
            fail("VeskClock --settings beside the clock exited with %d: %s%s" % (status, out, err))
        refuse_then_save(x, app, settings_path)

        clock.set("2026-12-31 08:59:58")
        Notification.wait(x, app, timeout=20).snooze()
        x.wait_until(lambda: read_alarms(list_path) == [dict(alarm, Time="09:12")], timeout=5,
                     what="alarm.lst holding the alarm put off twelve minutes, to 09:12")

        options = OptionsWindow.open(x, app)
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        x.key("ctrl+comma")
        window = settings_window(x, app)
        x.key("Escape")
        wait_gone(x, window.wid, "the settings window to close on Escape")
        if read_bytes_of(settings_path) != SAVED:
            fail("Escape changed the settings file")
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))
        x.kill(app)

        started = x.start(args=["--settings"])
        settings_window(x, started)
        x.kill(started)


main(test)
