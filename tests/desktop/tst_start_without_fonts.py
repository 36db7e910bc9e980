"""The start leaves the font system alone: the clock strip draws no text through it, and loading
it (fontconfig's caches and the font files, several milliseconds and some of the program's
memory) waits until a window with text shows, such as the alarm editor on its first opening.
The program is looked at once it has run idle for a while, after Qt's first passes of its event
loop, which would polish (and so build) a window made at the start."""

import re
import time

from seat import OptionsWindow, wait_for_strip
from xharness import XSession, fail, main

IDLE_SECONDS = 1.5
FONT_FILE = re.compile(r"/fontconfig/[^/]*\.cache-\d+$|\.(ttf|otf|pfb|pcf(\.gz)?)$", re.I)


def font_files(pid):
    """The fontconfig caches and font files the program has mapped."""
    with open("/proc/%d/maps" % pid) as maps:
        return sorted({line.split()[-1] for line in maps if FONT_FILE.search(line.strip())})


def test():
    with XSession() as x:
        app = x.start()
        wait_for_strip(x, app)
        x.wait_until(x.instance_listening, what="the first instance listening")
        time.sleep(IDLE_SECONDS)
        loaded = font_files(app.pid)
        if loaded:
            fail("the font system was loaded at the start: %s" % loaded)
        OptionsWindow.open(x, app).click_add(0)
        if not any(path.lower().endswith(".ttf") for path in font_files(app.pid)):
            fail("the alarm editor shows with no font file mapped: %s" % font_files(app.pid))


main(test)
