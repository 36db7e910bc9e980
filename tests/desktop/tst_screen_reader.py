"""What Orca, the screen reader, says while a user drives the program by keyboard alone, and where
the focus lands when one of its windows closes. Orca runs as users run it (speech-dispatcher,
espeak-ng, a sound server of the session's own), once for the whole file; its speech log is the
record of its speech. A notification counting down to opening a path is heard as it comes, its
countdown at its start and again at its last three seconds, not at every one. A notification is
snoozed ("Snoozed until 07:36", heard as it happens), and the focus is back in the options
window; a row's switch (the fired alarm's, off) is heard as a check box with its state;
a delete is heard with the key that brings the alarm back, and Ctrl+Z with the alarm it brought
back; Ctrl+N opens the editor, whose fields are heard by name, role and value as Tab reaches
them; a wrong time (25:00) and a wrong date (31.04) are heard as they are refused, each once and
in its own words, without the user moving; the editor closes with the focus in the options
window; a refused number in the settings window is heard too, and the settings window closes
with the focus back in the options window. Where Orca cannot start here the test fails."""

import re

from screen_reader import Orca
from seat import (SETTINGS_SIZE, EDITOR_SIZE, Notification, OptionsWindow, alarm_record, marker_script, wait_focus_in_program,
                  wait_gone, windows_of, write_list)
from xharness import FakeClock, XSession, fail, main



def check_snooze(x, app, orca):
    heard = orca.mark()
    notification = Notification.wait(x, app, timeout=30)
    orca.wait_said("alert Alarm: Wake up", heard, "the notification")
    x.wait_until(lambda: x.active_window() == notification.wid, timeout=10, what="the notification in front")
    heard = orca.mark()
    for _ in range(3):
        x.key("shift+Tab")
        if orca.said_within("Snooze 5 min push button", heard, 10):
            break
    orca.wait_said("Snooze 5 min push button", heard, "Shift+Tab from Close to Snooze")
    heard = orca.mark()
    x.key("space")
    orca.wait_said("Snoozed until 07:36", heard, "the snooze")
    wait_gone(x, notification.wid, "the notification to close")
    wait_focus_in_program(x, app, "the notification closed")


def check_switch_delete_and_undo(x, orca, options):
    # The options window has its focus where it had it: on the first row's alarm.
    x.wait_until(lambda: x.active_window() == options.wid, timeout=10,
                 what="the options window in front after the notification")
    heard = orca.mark()
    x.key("shift+Tab")
    orca.wait_said(re.compile(r"Switch on 07:30 Notes check box not checked"), heard, "a row's switch")
    heard = orca.mark()
    x.key("Delete")
    orca.wait_said("Deleted 07:30 Notes; Ctrl+Z brings it back", heard, "the delete")
    heard = orca.mark()
    x.key("ctrl+z")
    orca.wait_said("Brought back 07:30 Notes", heard, "the undo")


def type_heard(x, orca, digits):
    """Types the digits one by one, each once Orca has echoed the one before: Orca keeps up."""
    for digit in digits:
        heard = orca.mark()
        x.type_text(digit)
        orca.wait_said("%s " % digit, heard, "the echo of %s" % digit)


def refuse(x, orca, move, field, digits, warning):
    """Moves to the field by the key move, types the digits over it from its start and confirms
    with Ctrl+Enter: Orca hears the warning as it appears. Returns the mark before the confirm."""
    heard = orca.mark()
    x.key(move)
    orca.wait_said("%s text" % field, heard, "%s to %s" % (move, field))
    x.key("Home")
    type_heard(x, orca, digits)
    heard = orca.mark()
    x.key("ctrl+Return")
    orca.wait_said("notification " + warning, heard, "the refusal of %s in %s" % (digits, field))
    return heard


def check_editor(x, app, orca, options):
    heard = orca.mark()
    x.key("ctrl+n")
    editor = x.wait_until(lambda: windows_of(x, app, EDITOR_SIZE), timeout=10, what="the editor by Ctrl+N")[0]
    orca.wait_said("Time text", heard, "the editor opened on its time")
    heard = orca.mark()
    x.key("Tab")
    orca.wait_said("Date text", heard, "Tab to Date")
    orca.wait_said("18.12.2026", heard, "Tab to Date, its value")

    refuse(x, orca, "shift+Tab", "Time", "2500", "Entered time is incorrect")
    x.key("Home")
    type_heard(x, orca, "0800")
    heard = refuse(x, orca, "Tab", "Date", "3104", "Only 30 days in April")
    if orca.count_said("Entered time is incorrect", heard) or \
            orca.count_said("notification Only 30 days in April", heard) != 1:
        fail("the 31.04 refusal was not heard once and alone: %s" % orca.said(heard))
    x.key("Escape")
    wait_gone(x, editor, "the editor to close on Escape")
    x.wait_until(lambda: x.active_window() == options.wid, timeout=10,
                 what="the options window in front after the editor")
    wait_focus_in_program(x, app, "the editor closed")


def check_settings(x, app, orca, options):
    heard = orca.mark()
    x.key("ctrl+comma")
    settings = x.wait_until(lambda: windows_of(x, app, SETTINGS_SIZE), timeout=10, what="the settings window")[0]
    x.wait_until(lambda: x.active_window() == settings, timeout=10, what="the settings window in front")
    # Orca names the window, or reads the selected number where the focus is, first.
    orca.wait_said(re.compile(r"VeskClock settings dialog|selected"), heard, "the settings window opened")
    x.type_text("99")
    heard = orca.mark()
    x.key("Return")
    orca.wait_said("notification Snooze: 1 to 60 minutes", heard, "the settings refusal")
    x.key("Escape")
    wait_gone(x, settings, "the settings window to close on Escape")
    x.wait_until(lambda: x.active_window() == options.wid, timeout=10,
                 what="the options window in front after the settings window")
    wait_focus_in_program(x, app, "the settings window closed")


def check_countdown(x, app, orca):
    heard = orca.mark()
    notification = Notification.wait(x, app, timeout=30)
    orca.wait_said("notification Program will start automatical after 9 sec.", heard, "the countdown's start")
    for seconds in (3, 2, 1):
        orca.wait_said("notification Program will start automatical after %d sec." % seconds, heard,
                       "the countdown's end")
    for seconds in (6, 5, 4, 0):
        if orca.count_said("notification Program will start automatical after %d sec." % seconds, heard):
            fail("Orca spoke the countdown at %d s: %s" % (seconds, orca.said(heard)))
    x.key("Escape")
    wait_gone(x, notification.wid, "the notification to close on Escape")
    wait_focus_in_program(x, app, "the notification closed")


def test():
    with XSession() as x:
        orca = Orca.start(x)
        script, _ = marker_script(x.home, "notes")
        write_list(x.data_home, alarm_record("07:30", "18.12.2026", "Notes", True, execute=script) +
                   alarm_record("07:31", "18.12.2026", "Wake up", True) +
                   alarm_record("09:38", "18.12.2026", "Tea", False))
        clock = FakeClock(x.home, "2026-12-18 07:29:55")
        app = x.start(args=["--show"], env=clock.env())
        options = OptionsWindow.find(x, app)
        check_countdown(x, app, orca)
        clock.set("2026-12-18 07:30:58")
        check_snooze(x, app, orca)
        check_switch_delete_and_undo(x, orca, options)
        check_editor(x, app, orca, options)
        check_settings(x, app, orca, options)


main(test)
