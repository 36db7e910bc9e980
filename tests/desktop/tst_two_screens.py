"""Two screens side by side, the left one primary: the strip sits at the primary screen's
top-right corner, the pointer moving along the top of the other screen leaves it there, the
options window opens centred on the primary screen, and when the primary screen changes size
the strip follows its corner."""

import time

from seat import STRIP_SIZE, OptionsWindow, wait_for_strip
from xharness import XSession, fail, main


def corner_of(x):
    return (x.width - STRIP_SIZE[0], 0) + STRIP_SIZE


def test():
    with XSession(screens=2) as x:
        app = x.start()
        strip = wait_for_strip(x, app)
        corner = corner_of(x)

        # Sent away by the pointer over the clock, the strip comes back although the pointer
        # then travels along the top of the other screen, and stays there over two ticks.
        x.move(corner[0] + 100, 12)
        x.wait_until(lambda: x.geometry(strip)[1] < 0, timeout=5, what="the strip dodging")
        for pointer_x in range(x.width, 2 * x.width, 160):
            x.move(pointer_x, 0)
            time.sleep(0.2)
        x.move(x.width, 0)
        x.wait_until(lambda: x.geometry(strip) == corner, timeout=5,
                     what="the strip back at the primary screen's corner")
        for pointer_x in (x.width, x.width + 90, 2 * x.width - 1):
            x.move(pointer_x, 10)
            time.sleep(1.1)
            if x.geometry(strip) != corner:
                fail("with the pointer at (%d, 10) the strip is at %s" % (pointer_x, x.geometry(strip)))

        options = OptionsWindow.open(x, app)
        left, top, width, height = x.geometry(options.wid)
        centre = (left + width // 2, top + height // 2)
        if abs(centre[0] - x.width // 2) > 40 or abs(centre[1] - x.height // 2) > 40:
            fail("the options window's centre is at %s, not near the primary screen's" % (centre,))

        x.set_screens([(1024, 768), (1280, 1024)])
        x.wait_until(lambda: x.geometry(strip) == corner_of(x), timeout=5,
                     what="the strip at the corner of the smaller primary screen")


main(test)
