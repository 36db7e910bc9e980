"""The clock strip on a real desktop: 181 x 25 pixels at the top-right corner, above other
windows, out of the taskbar; it shows the time's dots from the start, dodges the pointer moving
over the clock and stays away while the pointer rests there, so a click goes to the window under
it, comes back once the pointer has left, and a click on the arrow brings up the options window."""

import os
import re
import subprocess
import tempfile
import time

from xharness import TestFailure, XSession, fail, main

STRIP_WIDTH, STRIP_HEIGHT = 181, 25
LCD_LEFT = 12
VISIBLE_DOT_COLUMNS = 56
# Saturday, 13 June 2026: the strip shows " 09:05*13Sa" and " 09  05*13Sa" by turns.
FAKE_START = "@2026-06-13 09:05:10"
TIME_TEXTS = (" 09:05*13", " 09  05*13")

# The display's glyphs of the clock's characters: eight dot columns of eight dots from the top.
GLYPHS = {
    "0": "0111110010001010101000100111110000000000000000000000000000000000",
    "1": "0100001011111110000000100000000000000000000000000000000000000000",
    "3": "0100110010000010100100100110110000000000000000000000000000000000",
    "5": "1111010010100010101000101001110000000000000000000000000000000000",
    "9": "0110010010010010100100100111110000000000000000000000000000000000",
    ":": "0010100000000000000000000000000000000000000000000000000000000000",
    "*": "0010010000011000000110000010010000000000000000000000000000000000",
    " ": "00000000",
}


def expected_columns(text):
    """The dot columns a text lays out to: the glyphs' non-empty columns, a blank one after each
    character, a space one blank column."""
    columns = []
    for character in text:
        glyph = GLYPHS[character]
        for at in range(0, len(glyph), 8):
            column = glyph[at:at + 8]
            if column != "00000000":
                columns.append(column)
        columns.append("00000000")
    return columns


def start_other_window(x):
    """An ordinary window lying under the strip's place, active. An openbox just started may
    overlook a window mapped in its first moments: then the window is started again."""
    for _ in range(3):
        other = subprocess.Popen(["xlogo", "-geometry", "400x300+%d+0" % (x.width - 400)], env=x.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        x._programs.append(other)
        try:
            wid = x.wait_for_window(cls="^XLogo$", timeout=5)
        except TestFailure:
            x.kill(other)
            continue
        x.wait_until(lambda: x.active_window() == wid, what="the other window active")
        return wid
    fail("the window manager does not map another window")


def strip_window(x, pid):
    """The program's mapped 181 x 25 top-level window, by its place among the root's children
    (a window that bypasses the window manager is no client of it)."""
    tree = x.run("xwininfo", "-root", "-children")
    for match in re.finditer(r"^\s+(0x[0-9a-f]+) .*?\s(\d+)x(\d+)[+-]", tree, re.M):
        wid = int(match.group(1), 16)
        if (int(match.group(2)), int(match.group(3))) != (STRIP_WIDTH, STRIP_HEIGHT):
            continue
        if x.xprop(wid, "_NET_WM_PID") == str(pid) and x.map_state(wid) == "IsViewable":
            return wid
    return None


def away(x, wid):
    return x.geometry(wid)[1] <= -STRIP_HEIGHT


def stays_away(x, wid, seconds):
    """Watches the strip for a while: it must stay off the screen all along."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not away(x, wid):
            fail("the strip came back under the pointer resting over its place")
        time.sleep(0.1)


def window_under_pointer(x):
    location = x.run("xdotool", "getmouselocation", "--shell")
    match = re.search(r"^WINDOW=(\d+)$", location, re.M)
    return int(match.group(1)) if match else None


def screen_pixels(x, left, top, width, height):
    """Rows of (red, green, blue) of a part of the screen."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "screen.png")
        x.screenshot(shot)
        ppm = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                              "+repage", "ppm:-"], stdout=subprocess.PIPE, check=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    if not header or (int(header.group(1)), int(header.group(2))) != (width, height):
        fail("unexpected screenshot crop")
    data = ppm[header.end():]
    return [[tuple(data[3 * (row * width + column):3 * (row * width + column) + 3])
             for column in range(width)] for row in range(height)]


def dot_state(rgb):
    red, green, blue = rgb
    if red == 0 and blue == 0 and green == 255:
        return "1"
    if red == 0 and blue == 0 and green == 128:
        return "0"
    return "?"


def shown_columns(pixels):
    """The LCD's visible dot columns as the screen shows them, each as eight '1' / '0' dots."""
    return ["".join(dot_state(pixels[3 * row + 1][LCD_LEFT + 3 * column + 1]) for row in range(8))
            for column in range(VISIBLE_DOT_COLUMNS)]


def check_strip_shows_time(x):
    corner_x = x.width - STRIP_WIDTH
    pixels = screen_pixels(x, corner_x, 0, STRIP_WIDTH, STRIP_HEIGHT)
    columns = shown_columns(pixels)
    if any("?" in column for column in columns):
        fail("the strip is covered or not a dot display: %s" % columns)
    if not any(columns[:len(expected_columns(text))] == expected_columns(text) for text in TIME_TEXTS):
        fail("the strip does not show 09:05 on the 13th: %s" % columns)
    if "1" not in "".join(columns[len(expected_columns(TIME_TEXTS[0])):]):
        fail("the strip shows no weekday")
    # The arrow: its tip (dot column 0, row 3) lit in a bright green, dot (0, 0) unlit.
    red, green, blue = pixels[3 * 3 + 1][1]
    if red or blue or green < 189:
        fail("the arrow's tip is not lit: %s" % ((red, green, blue),))
    if pixels[1][1] != (0, 128, 0) or pixels[0][0] != (0, 0, 0):
        fail("the arrow picture is not in the display's dot style")


def test():
    with XSession() as x:
        other_wid = start_other_window(x)

        app = x.start(faketime=FAKE_START)
        pid = app.pid
        try:
            wid = x.wait_until(lambda: strip_window(x, pid), what="the clock strip")
        except TestFailure as failure:
            fail("%s; program output: %s" % (failure, x.output_of(app)))
        corner = (x.width - STRIP_WIDTH, 0, STRIP_WIDTH, STRIP_HEIGHT)
        if x.geometry(wid) != corner:
            fail("the strip is at %s, not %s" % (x.geometry(wid), corner))
        clients = x.root_xprop("_NET_CLIENT_LIST") or ""
        if ("0x%x" % wid) in clients and "_NET_WM_STATE_SKIP_TASKBAR" not in x.net_wm_state(wid):
            fail("the strip has a taskbar entry")
        if x.active_window() != other_wid:
            fail("showing the strip took the focus")

        # It shows the time above the other window, which lies under the strip's place (painted
        # just after it maps).
        settled(check_strip_shows_time, x, "the time on the strip")

        # Activating the other window raises it; the strip is on top again within its second.
        x.click(x.width - 300, 200)
        x.wait_until(lambda: x.active_window() == other_wid, what="the other window active")
        settled(check_strip_shows_time, x, "the strip above")

        # The pointer over the clock sends the strip off the screen. It stays away while the
        # pointer rests there, over more than two of its seconds, so a click there goes to the
        # window under it; and it comes back once the pointer has left its place.
        x.move(corner[0] + 100, 12)
        x.wait_until(lambda: away(x, wid), timeout=5, what="the strip dodging")
        stays_away(x, wid, seconds=2.5)
        if window_under_pointer(x) == wid:
            fail("the strip is under the pointer resting where it dodged")
        x.run("xdotool", "click", "1")
        if x.active_window() != other_wid:
            fail("a click where the strip dodged did not go to the window under it")
        x.move(10, 500)
        x.wait_until(lambda: x.geometry(wid) == corner, timeout=5, what="the strip back once the pointer left")

        # A click on the arrow brings up the options window.
        x.click(corner[0] + 5, 12)
        [options] = x.wait_until(lambda: [w for w in x.search(name="^VeskClock$", pid=pid) if w != wid][:1],
                                 timeout=5, what="the options window")
        x.wait_until(lambda: x.active_window() == options, timeout=5, what="the options window in front")


def settled(check, x, what):
    """Waits up to 5 s for the check to pass; when it never does, fails with its own message."""
    try:
        x.wait_until(lambda: not _fails(check, x), timeout=5, what=what)
    except TestFailure:
        check(x)
        raise


def _fails(check, x):
    try:
        check(x)
        return None
    except Exception as error:  # noqa: BLE001 - any failure of the check means "not yet"
        return error


main(test)
