"""A list removed while the clock runs, on the real program: the alarms stay, the next check
writes alarm.lst back, and the alarm due after the removal rings and is switched off there."""

import os

from seat import Notification, OptionsWindow, list_path, read_alarms, wait_for_strip, write_alarms
from xharness import XSession, fail, main

# Half a minute before the alarm: time to remove the list and see it written back first.
FAKE_START = "@2026-12-15 08:59:30"


def alarm(time_text, text, in_use=True):
    return {"Time": time_text, "Date": "15.12.2026", "Text": text, "Execute": "", "Rule": "-", "InUse": in_use}


def test():
    with XSession() as x:
        path = list_path(x.data_home)
        write_alarms(path, [alarm("09:00", "Due"), alarm("20:00", "Evening")])
        app = x.start(faketime=FAKE_START)
        wait_for_strip(x, app)
        # The options window shows the alarms: the list has been read.
        OptionsWindow.open(x, app)
        os.remove(path)
        x.wait_until(lambda: os.path.exists(path), timeout=15, what="alarm.lst written back")
        if read_alarms(path) != [alarm("09:00", "Due"), alarm("20:00", "Evening")]:
            fail("alarm.lst came back as %r" % read_alarms(path))
        Notification.wait(x, app, timeout=60)
        expected = [alarm("09:00", "Due", False), alarm("20:00", "Evening")]
        x.wait_until(lambda: read_alarms(path) == expected, timeout=10, what="the alarm switched off in the file")
        if not x.alive(app):
            fail("the program ended: %s" % x.output_of(app))


main(test)
