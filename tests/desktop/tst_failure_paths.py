"""Start-up troubles a user meets, each with the real program: a list file that cannot be read,
one that is read-only, one that is damaged, one whose folder does not exist yet; no "Tahoma"
font; no window manager; a screen smaller than the options window. Each time the program starts,
shows its strip, keeps running past a due-alarm check, opens its options window, and loses
nothing: a file it may not or need not write keeps its bytes.

A list that cannot be read is a folder standing where alarm.lst should be: a file with no read
permission is read all the same by root, which the tests may run as; as another user that case
runs too."""

import os
import random
import shutil
import time

import seat
from seat import (CLOSE_BUTTON, STATE_BUTTON, OptionsWindow, alarm_record, list_path, quiet_pointer,
                  read_alarms, read_bytes, read_changes, wait_for_strip, write_list)
from xharness import XSession, fail, main

FAKE_START = "@2026-12-15 09:00:00"
# A due-alarm check runs every five seconds.
PAST_A_CHECK = 6


TWO_ALARMS = (alarm_record("10:30", "20.12.2026", "Dentist", True) +
              alarm_record("18:00", "24.12.2026", "Carols", False))


def start_working(x, data_home, env=None):
    """Starts the program on its own list folder and checks it works: strip, a due-alarm check
    survived, the options window."""
    app = x.start(faketime=FAKE_START, env={"XDG_DATA_HOME": data_home, **(env or {})})
    wait_for_strip(x, app)
    time.sleep(PAST_A_CHECK)
    if not x.alive(app):
        fail("the program ended: %s" % x.output_of(app))
    options = OptionsWindow.open(x, app)
    return app, options


def quit_program(x, app, options):
    if seat.quit_program(x, app, options) != 0:
        fail("the program ended with an error: %s" % x.output_of(app))


def add_alarm(x, options, text):
    editor = options.click_add(0)
    editor.type_time("2359")
    editor.append_message(text)
    editor.apply()


def case_folder_missing(x, data_home):
    data_home = os.path.join(data_home, "not", "there", "yet")
    app, options = start_working(x, data_home)
    if os.path.exists(data_home):
        fail("the program made its folder before any change")
    add_alarm(x, options, "First")
    path = list_path(data_home)
    x.wait_until(lambda: os.path.isfile(path) and len(read_alarms(path)) == 1, what="the list in a new folder")
    quit_program(x, app, options)


def case_damaged(x, data_home):
    # Two records' worth of noise and a partial one; none of it reads as a due alarm.
    noise = bytes(random.Random(20261215).randrange(256) for _ in range(2 * 1281 + 700))
    path = write_list(data_home, noise)
    app, options = start_working(x, data_home)
    time.sleep(PAST_A_CHECK)
    if read_bytes(path) != noise:
        fail("the damaged list was rewritten without a change")
    quit_program(x, app, options)
    if read_bytes(path) != noise:
        fail("quitting rewrote the damaged list")


def case_read_only(x, data_home):
    path = write_list(data_home, TWO_ALARMS, 0o444)
    os.chmod(os.path.dirname(path), 0o555)
    try:
        app, options = start_working(x, data_home)
        # A change the program cannot save: the shown state changes, the file does not.
        options.click_state(0)
        quiet_pointer(x)
        x.wait_until(lambda: options.row_ink(0, STATE_BUTTON) == 0, timeout=5, what="the alarm shown off")
        time.sleep(1)
        if not x.alive(app):
            fail("the program ended on a failed save: %s" % x.output_of(app))
        if read_bytes(path) != TWO_ALARMS:
            fail("the read-only list changed")
        quit_program(x, app, options)
    finally:
        os.chmod(os.path.dirname(path), 0o755)
    # The list's lock file may stand beside it (the superuser can make it even here), and so may
    # the alarms the program could not save, set aside when it ended.
    left = sorted(name for name in os.listdir(os.path.dirname(path)) if name != "alarm.lst.lock")
    if os.geteuid() == 0:
        if left != ["alarm.lst", "alarm.lst.unsaved"]:
            fail("the unsaved alarms were not set aside: %s" % left)
        aside = read_changes(path + ".unsaved")
        first = read_alarms(path)[0]
        if [(kind, before, after["InUse"]) for kind, before, after in aside] != [("S", first, False)]:
            fail("alarm.lst.unsaved does not hold the change: %r" % aside)
        if "alarm.lst.unsaved" not in x.output_of(app):
            fail("the program did not say where the unsaved alarms went: %s" % x.output_of(app))
    elif left != ["alarm.lst"]:
        fail("a failed save left files behind: %s" % left)


def case_unreadable(x, data_home):
    # A folder where the list should be; what it holds must survive.
    path = list_path(data_home)
    os.makedirs(path)
    write_list(os.path.join(path, "inside"), b"keep")
    app, options = start_working(x, data_home)
    add_alarm(x, options, "Not saved")
    quiet_pointer(x)
    time.sleep(1)
    if read_bytes(list_path(os.path.join(path, "inside"))) != b"keep":
        fail("the folder standing for the list lost its content")
    quit_program(x, app, options)
    if os.geteuid() != 0:
        shutil.rmtree(path)
        path = write_list(data_home, TWO_ALARMS, 0o000)
        app, options = start_working(x, data_home)
        quit_program(x, app, options)
        os.chmod(path, 0o644)
        if read_bytes(path) != TWO_ALARMS:
            fail("the unreadable list changed")


def case_no_tahoma(x, data_home):
    # fontconfig told to refuse every Tahoma the system has.
    config = os.path.join(x.home, "no-tahoma.conf")
    with open(config, "w") as text:
        text.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                   '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n'
                   '  <selectfont><rejectfont><pattern><patelt name="family"><string>Tahoma</string>'
                   '</patelt></pattern></rejectfont></selectfont>\n</fontconfig>\n')
    env = {"FONTCONFIG_FILE": config}
    matched = x.run("env", "FONTCONFIG_FILE=" + config, "fc-match", "-f", "%{family}", "Tahoma")
    if "tahoma" in matched.lower():
        fail("the test's font configuration still offers Tahoma")
    path = write_list(data_home, TWO_ALARMS)
    app, options = start_working(x, data_home, env)
    quiet_pointer(x)
    if options.row_ink(0, STATE_BUTTON) == 0:
        fail("the options window shows no alarms without Tahoma")
    quit_program(x, app, options)
    if read_bytes(path) != TWO_ALARMS:
        fail("the list changed")


FILE_CASES = (case_folder_missing, case_damaged, case_read_only, case_unreadable, case_no_tahoma)


def run_with_list(x):
    path = write_list(os.path.join(x.home, "lists"), TWO_ALARMS)
    app, options = start_working(x, os.path.join(x.home, "lists"))
    return path, app, options


def test():
    with XSession() as x:
        for number, case in enumerate(FILE_CASES):
            try:
                case(x, os.path.join(x.home, "case-%d" % number))
            except Exception as failure:
                fail("%s: %s" % (case.__name__, failure))

    # No window manager: the windows still appear where they belong and answer the mouse.
    with XSession(window_manager=False) as x:
        path, app, options = run_with_list(x)
        if options.row_ink(0, STATE_BUTTON) == 0:
            fail("without a window manager the options window shows no alarms")
        quit_program(x, app, options)
        if read_bytes(path) != TWO_ALARMS:
            fail("without a window manager the list changed")

    # A screen smaller than the options window: the window's caption buttons stay reachable.
    with XSession(width=640, height=480) as x:
        path, app, options = run_with_list(x)
        left, top, _, _ = x.geometry(options.wid)
        if left + CLOSE_BUTTON[0] < 0 or top + CLOSE_BUTTON[1] < 0:
            fail("on a 640 x 480 screen the close button is off the screen, window at %s" % ((left, top),))
        quit_program(x, app, options)
        if read_bytes(path) != TWO_ALARMS:
            fail("on a small screen the list changed")


main(test)
