"""The quit that asks, on the real program. With an alarm on, the cross at the top left and
Alt+F4 ask first: Escape and Enter keep the program running, Quit ends it; with none on the cross
ends it at once. With a change the list's folder cannot take, the question offers to set it aside:
the alarms go to the state folder, the next start says so and its footer takes them in; SIGTERM
sets them aside without asking."""

import os
import signal

from seat import (CLOSE_BUTTON, FOOTER, OptionsWindow, QuitQuestion, alarm_record, list_path, quiet_pointer,
                  read_alarms, read_bytes, read_changes, wait_for_strip, write_list)
from xharness import XSession, fail, main

FAKE_START = "@2026-12-15 09:00:00"
EVENING = alarm_record("20:00", "15.12.2026", "Evening", True)
EVENING_OFF = alarm_record("20:00", "15.12.2026", "Evening", False)


def start(x, data_home):
    app = x.start(faketime=FAKE_START, env={"XDG_DATA_HOME": data_home})
    wait_for_strip(x, app)
    return app, OptionsWindow.open(x, app)


def ask(x, app, options, keys=None):
    """The cross, or keys pressed on the options window, and the question that comes up."""
    if keys:
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        x.key(keys)
    else:
        options.click_caption_button(CLOSE_BUTTON)
    return QuitQuestion.wait(x, app)


def keep_running(x, app, question, keys):
    x.key(keys)
    x.wait_until(lambda: question.wid not in x.search(), timeout=5, what="the question to go on %s" % keys)
    if not x.alive(app):
        fail("%s on the question ended the program" % keys)


def exited_cleanly(x, app, what):
    status = x.wait_exit(app)
    if status != 0:
        fail("%s: the program ended with status %d: %s" % (what, status, x.output_of(app)))


def case_alarm_on(x, data_home):
    path = write_list(data_home, EVENING)
    app, options = start(x, data_home)
    keep_running(x, app, ask(x, app, options), "Escape")
    keep_running(x, app, ask(x, app, options), "Return")
    question = ask(x, app, options, keys="alt+F4")
    question.click(QuitQuestion.QUIT)
    exited_cleanly(x, app, "Quit")
    if read_bytes(path) != EVENING:
        fail("quitting changed the list")


def case_none_on(x, data_home):
    write_list(data_home, EVENING_OFF)
    app, options = start(x, data_home)
    options.click_caption_button(CLOSE_BUTTON)
    exited_cleanly(x, app, "the cross with no alarm on")


def add_alarm(options, row, text):
    editor = options.click_add(row)
    editor.type_time("2359")
    editor.append_message(text)
    editor.apply()


def folder_that_takes_no_file(path):
    """The list and its folder read-only; for root, whom that does not stop, a folder in the
    place of alarm.lst.unsaved as well."""
    os.chmod(path, 0o444)
    os.mkdir(path + ".unsaved")
    os.chmod(os.path.dirname(path), 0o555)


def writable_again(path):
    os.chmod(os.path.dirname(path), 0o755)
    os.rmdir(path + ".unsaved")
    os.chmod(path, 0o644)


def end_with_unsaved_alarm(x, data_home, listed, text, end):
    """Starts on a folder that takes no file, adds an alarm it cannot save and ends the program
    with end(app, options); the alarms must then stand in the state folder, and the program must
    have said so. The list's path and the program."""
    path = write_list(data_home, listed)
    folder_that_takes_no_file(path)
    try:
        app, options = start(x, data_home)
        add_alarm(options, 1, text)
        end(app, options)
        exited_cleanly(x, app, text)
    finally:
        writable_again(path)
    if read_bytes(path) != listed:
        fail("the read-only list changed")
    if [(kind, after["Text"]) for kind, _, after in read_changes(state_aside(x))] != [("A", text)]:
        fail("the state folder does not hold the change: %r" % read_changes(state_aside(x)))
    if state_aside(x) not in x.output_of(app):
        fail("the program did not say where the alarms went: %s" % x.output_of(app))
    return path, app


def state_aside(x):
    return os.path.join(x.home, ".local", "state", "VeskClock", "alarm.lst.unsaved")


def case_unsaved(x, data_home):
    def answer(app, options):
        keep_running(x, app, ask(x, app, options), "Escape")
        ask(x, app, options).click(QuitQuestion.QUIT)

    path, _ = end_with_unsaved_alarm(x, data_home, EVENING_OFF, "Unsaved", answer)
    # The next start says so and its footer takes them in.
    app, options = start(x, data_home)
    x.wait_until(lambda: "unsaved alarms of an earlier run are kept in " + state_aside(x) in x.output_of(app),
                 timeout=10, what="the start naming the alarms set aside")
    quiet_pointer(x)
    options.click(FOOTER)
    x.wait_until(lambda: [a["Text"] for a in read_alarms(path)] == ["Evening", "Unsaved"], timeout=10,
                 what="the alarms taken into the list")
    x.wait_until(lambda: not os.path.exists(state_aside(x)), timeout=5, what="the set-aside file gone")
    ask(x, app, options).click(QuitQuestion.QUIT)
    exited_cleanly(x, app, "Quit after taking them in")


def case_terminated(x, data_home):
    end_with_unsaved_alarm(x, data_home, EVENING, "Terminated", lambda app, _: os.kill(app.pid, signal.SIGTERM))
    os.remove(state_aside(x))


CASES = (case_alarm_on, case_none_on, case_unsaved, case_terminated)


def test():
    with XSession() as x:
        for number, case in enumerate(CASES):
            try:
                case(x, os.path.join(x.home, "case-%d" % number))
            except Exception as failure:
                fail("%s: %s" % (case.__name__, failure))


main(test)
