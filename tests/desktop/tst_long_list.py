"""A 100 MB alarm.lst of 81,856 records: the program starts with it; once it has loaded the
list, showing the options window costs it under a second of processor time, again after being
hidden (the program's own time, which a busy machine does not stretch as it does the wall's); the one due alarm
among them fires, and the list saved after it still holds every record."""

import os

from seat import (HIDE_BUTTON, NOTIFICATION_SIZE, OPTIONS_SIZE, Notification, alarm_record, processor_seconds,
                  read_alarms, wait_for_strip, windows_of)
from xharness import XSession, fail, main

RECORDS = 81856
DUE_AT = 40000
# The alarm's minute comes half a minute after the start; the clock runs on from here.
FAKE_START = "@2026-12-15 08:59:30"


def write_long_list(path):
    later = alarm_record("07:30", "15.12.2027", "Next year", True)
    due = alarm_record("09:00", "15.12.2026", "Due among many", True)
    os.makedirs(os.path.dirname(path))
    with open(path, "wb") as listed:
        listed.write(later * DUE_AT + due + later * (RECORDS - DUE_AT - 1))


def in_use_at(path, index):
    """The on/off byte of one record, read without reading the whole list."""
    with open(path, "rb") as listed:
        listed.seek(index * 1281 + 1280)
        return listed.read(1) != b"\x00"


def show_options(x, app):
    """Clicks the strip's arrow and returns the options window and the processor time the program
    spent until it was mapped."""
    strip = wait_for_strip(x, app)
    left, top, _, _ = x.geometry(strip)
    before = processor_seconds(app.pid)
    x.click(left + 5, top + 12)
    wid = x.wait_until(lambda: windows_of(x, app, OPTIONS_SIZE), timeout=60, interval=0.02,
                       what="the options window")[0]
    return wid, processor_seconds(app.pid) - before


def test():
    with XSession() as x:
        path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
        write_long_list(path)
        app = x.start(faketime=FAKE_START)
        wait_for_strip(x, app, timeout=60)

        # The first click may come while the list still loads.
        for showing in ("after loading", "again", "once more"):
            wid, spent = show_options(x, app)
            if spent > 1.0 and showing != "after loading":
                fail("showing the options window %s cost %.1f s of processor time" % (showing, spent))
            x.click_window(wid, *HIDE_BUTTON)
            x.wait_until(lambda: x.map_state(wid) != "IsViewable", timeout=5, what="the options window hidden")

        Notification.wait(x, app, timeout=60)
        x.wait_until(lambda: not in_use_at(path, DUE_AT), timeout=30,
                     what="the due alarm switched off in alarm.lst")
        alarms = read_alarms(path)
        if len(alarms) != RECORDS or os.path.getsize(path) != RECORDS * 1281:
            fail("alarm.lst holds %d records after the save" % len(alarms))
        if sum(alarm["InUse"] for alarm in alarms) != RECORDS - 1:
            fail("other alarms changed state")
        if len(windows_of(x, app, NOTIFICATION_SIZE)) != 1:
            fail("more than the one due alarm fired")


main(test)
