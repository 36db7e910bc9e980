"""The focus frame as the screen shows it: the options window brought up from the keyboard
(`VeskClock --show`) shows at once where the focus is, and Tab moves it. Each frame is at least
2 px wide and stands out at 3:1 or more against the face it lies on and against what lies just
outside it, as the accessibility guidelines ask of a focus indicator."""

from focus_frame import check_frame, frame_of
from seat import OPTIONS_SIZE, OptionsWindow, screen_rgb
from xharness import XSession, main


def test():
    with XSession() as x:
        app = x.start(args=["--show"])
        options = OptionsWindow.find(x, app)
        x.wait_until(lambda: x.active_window() == options.wid, timeout=5, what="the options window in front")
        left, top = x.geometry(options.wid)[:2]

        def shot():
            return screen_rgb(x, left, top, *OPTIONS_SIZE)

        at_show = shot()
        x.key("Tab")

        def moved():
            now = shot()
            return now if now != at_show else None

        after_tab = x.wait_until(moved, timeout=5, what="the focus frame moved by Tab")
        check_frame("shown by --show", frame_of(at_show, after_tab), at_show, after_tab)
        check_frame("moved by Tab", frame_of(after_tab, at_show), after_tab, at_show)


main(test)
