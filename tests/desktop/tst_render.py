"""veskclock-render, the tool behind the README's pictures: every window and control it knows
comes out as a PNG of the window's size; the same time gives the same picture and another time
another strip; the user's own list is neither shown nor touched; bad requests write nothing."""

import os
import subprocess
import tempfile

from seat import png_size
from xharness import fail, main

MOMENT = "2026-12-15 09:05:00"

# what, state, the picture's size
PICTURES = (
    ("strip", None, (181, 25)),
    ("options", None, (720, 473)),
    ("options", "empty", (720, 473)),
    ("button", "plus", (52, 21)),
    ("editor", "warning", (464, 339)),
    ("notification", None, (464, 294)),
    ("notification", "message", (464, 294)),
    ("settings", None, (464, 347)),
    ("settings", "refused", (464, 347)),
    ("icon", None, (64, 64)),
)


def render(folder, what, *options, env=None):
    out = os.path.join(folder, "picture.png")
    if os.path.exists(out):
        os.remove(out)
    result = subprocess.run([os.environ["VESKCLOCK_RENDER"], what, *options, "--out", out],
                            env={**os.environ, **(env or {})}, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=60)
    picture = None
    if os.path.exists(out):
        with open(out, "rb") as png:
            picture = png.read()
    return result.returncode, picture


def test():
    with tempfile.TemporaryDirectory(prefix="veskclock-render-") as folder:
        for what, state, size in PICTURES:
            options = ("--time", MOMENT) + (("--state", state) if state else ())
            status, picture = render(folder, what, *options)
            if status != 0 or picture is None:
                fail("%s %s: no picture (status %d)" % (what, state, status))
            if png_size(picture) != size:
                fail("%s %s: %s, not %s" % (what, state, png_size(picture), size))

        for what in ("options", "settings"):
            _, first = render(folder, what, "--time", MOMENT)
            _, again = render(folder, what, "--time", MOMENT)
            if first != again:
                fail("the same request drew two different pictures of %s" % what)
        _, later = render(folder, "strip", "--time", "2026-12-15 10:08:00")
        _, strip = render(folder, "strip", "--time", MOMENT)
        if later == strip:
            fail("the strip looks the same at 09:05 and at 10:08")

        # A list of the user's own: out of the picture, and left as it was.
        data_home = os.path.join(folder, "data")
        os.makedirs(os.path.join(data_home, "VeskClock"))
        own = os.path.join(data_home, "VeskClock", "alarm.lst")
        with open(own, "wb") as listed:
            listed.write(b"the user's own list")
        _, empty = render(folder, "options", "--time", MOMENT, "--state", "empty", env={"XDG_DATA_HOME": data_home})
        _, plain = render(folder, "options", "--time", MOMENT, "--state", "empty")
        if empty != plain:
            fail("the user's list found its way into the picture")
        with open(own, "rb") as listed:
            if listed.read() != b"the user's own list":
                fail("drawing changed the user's list")

        for request in (("clock",), ("strip", "--time", "15.12.2026 09:05"), ("button", "--state", "bell"),
                        ("icon", "--size", "0")):
            status, picture = render(folder, *request)
            if status == 0 or picture is not None:
                fail("%s: status %d and %s" % (" ".join(request), status, "a picture" if picture else "none"))


main(test)
