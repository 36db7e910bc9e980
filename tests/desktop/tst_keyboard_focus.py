"""Where the focus is shown and where it goes, by keyboard alone. Ctrl+N opens the editor, whose
fields show a focus frame as the buttons do (2 px or more, 3:1 or more, measured on the screen as
Tab moves it from Time to Date); once the editor closes the focus is in a window of the program.
The quit question, asked by a click on the cross, shows its focus on Keep running, and after
Escape the focus is back in a window of the program. The Menu key opens the context menu with its
first item highlighted, so that Enter opens the settings window; once that closes, the focus is
back in the options window."""

from focus_frame import check_frame, frame_of
from seat import (SETTINGS_SIZE, CLOSE_BUTTON, EDITOR_SIZE, QUESTION_SIZE, STRIP_SIZE, OptionsWindow, QuitQuestion, alarm_record,
                  screen_rgb, wait_focus_in_program, wait_gone, windows_of, write_list)
from xharness import XSession, fail, main

# Around the editor's Time and Date fields, inside the editor: left, top, width, height. The date's
# text moves a little within its field as the field takes the focus: each frame is looked for
# around its own field only.
TIME_BOX = (68, 44, 110, 38)
DATE_BOX = (68, 88, 110, 38)
# Keep running, inside the question: left, top, width, height.
KEEP_RUNNING_BOX = (316, 126, 140, 32)


def inside(pixels, box):
    """The pixels, (row, column), that lie in the box."""
    left, top, width, height = box
    return {(row, column) for row, column in pixels if left <= column < left + width and top <= row < top + height}


def window_shot(x, wid, size):
    left, top = x.geometry(wid)[:2]
    return screen_rgb(x, left, top, *size)


def changed_shot(x, wid, size, before, what):
    def changed():
        now = window_shot(x, wid, size)
        return now if now != before else None

    return x.wait_until(changed, timeout=5, what=what)


def check_editor_frame(x, app, options):
    x.wait_until(lambda: x.active_window() == options.wid, timeout=10, what="the options window in front")
    x.key("ctrl+n")
    editor = x.wait_until(lambda: windows_of(x, app, EDITOR_SIZE), timeout=10, what="the editor by Ctrl+N")[0]
    x.wait_until(lambda: x.active_window() == editor, timeout=10, what="the editor in front")
    on_time = window_shot(x, editor, EDITOR_SIZE)
    x.key("Tab")
    on_date = changed_shot(x, editor, EDITOR_SIZE, on_time, "the focus frame moved by Tab")
    check_frame("on the editor's Time", inside(frame_of(on_time, on_date), TIME_BOX), on_time, on_date)
    check_frame("on the editor's Date", inside(frame_of(on_date, on_time), DATE_BOX), on_date, on_time)
    x.key("Escape")
    wait_gone(x, editor, "the editor to close on Escape")
    wait_focus_in_program(x, app, "the editor closed")


def check_quit_question(x, app, options):
    options.click_caption_button(CLOSE_BUTTON)
    question = QuitQuestion.wait(x, app)
    at_open = window_shot(x, question.wid, QUESTION_SIZE)
    x.key("Tab")
    after_tab = changed_shot(x, question.wid, QUESTION_SIZE, at_open, "the focus frame moved by Tab")
    frame = frame_of(at_open, after_tab)
    check_frame("on Keep running", frame, at_open, after_tab)
    if inside(frame, KEEP_RUNNING_BOX) != frame:
        fail("the quit question's first focus frame lies outside Keep running")
    x.key("Escape")
    wait_gone(x, question.wid, "the quit question to close on Escape")
    if not x.alive(app):
        fail("Escape on the quit question ended the program")
    wait_focus_in_program(x, app, "the quit question closed")


def check_context_menu(x, app, options):
    x.wait_until(lambda: x.active_window() == options.wid, timeout=10, what="the options window in front")
    x.key("Menu")
    menu = x.wait_until(lambda: [wid for wid in x.search(pid=app.pid) if x.override_redirect(wid)
                                 and x.geometry(wid)[2:] != STRIP_SIZE], timeout=10, what="the context menu")[0]
    # Its first item highlighted: a band of the highlight's colour, a strong blue, across it.
    left, top, width, height = x.geometry(menu)
    x.wait_until(lambda: sum(1 for row in screen_rgb(x, left, top, width, height) for red, green, blue in row
                             if blue - red > 80) > width * 10, timeout=5, what="the menu's first item highlighted")
    x.key("Return")
    settings = x.wait_until(lambda: windows_of(x, app, SETTINGS_SIZE), timeout=10,
                            what="the settings window by Enter on the menu's first item")[0]
    x.wait_until(lambda: x.active_window() == settings, timeout=10, what="the settings window in front")
    x.key("Escape")
    wait_gone(x, settings, "the settings window to close on Escape")
    x.wait_until(lambda: x.active_window() == options.wid, timeout=10, what="the options window in front again")
    wait_focus_in_program(x, app, "the settings window closed")


def test():
    with XSession() as x:
        write_list(x.data_home, alarm_record("20:00", "18.12.2026", "Evening", True))
        app = x.start(args=["--show"], faketime="@2026-12-18 09:00:00")
        options = OptionsWindow.find(x, app)
        check_editor_frame(x, app, options)
        check_context_menu(x, app, options)
        check_quit_question(x, app, options)


main(test)
