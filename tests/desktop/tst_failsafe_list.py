"""The alarm list when files and locks fail, on the real program: another process holding
alarm.lst exclusively for a while (a backup or sync tool) and touching it takes no alarm away,
the due alarm still rings and the next change keeps every alarm; a stopped program holding the
list's lock leaves the options window answering at once, and every due alarm rings once after
it resumes; with the alarm editor open, a list touched by another process is read again and a
due alarm rings."""

import os
import signal
import subprocess
import time

from seat import (NOTIFICATION_SIZE, STATE_BUTTON, Notification, OptionsWindow, list_path, quiet_pointer,
                  read_alarms, wait_for_strip, windows_of, write_alarms)
from xharness import XSession, fail, main

FAKE_START = "@2026-12-15 08:59:50"
# Two further checks, five seconds apart, and some slack.
PAST_TWO_CHECKS = 11
# Holds a file with an exclusive flock, touches it, says so, and keeps it for the seconds given.
HOLDER = ("import fcntl, os, sys, time\n"
          "held = open(sys.argv[1], 'ab')\n"
          "fcntl.flock(held, fcntl.LOCK_EX)\n"
          "os.utime(sys.argv[1])\n"
          "print('held', flush=True)\n"
          "time.sleep(float(sys.argv[2]))\n")


def alarm(time_text, text, in_use=True):
    return {"Time": time_text, "Date": "15.12.2026", "Text": text, "Execute": "", "Rule": "-", "InUse": in_use}


def hold(path, seconds):
    holder = subprocess.Popen(["python3", "-c", HOLDER, path, str(seconds)], stdout=subprocess.PIPE)
    if holder.stdout.readline().strip() != b"held":
        fail("the holder could not lock %s" % path)
    return holder


def start(x, alarms):
    path = list_path(x.data_home)
    write_alarms(path, alarms)
    app = x.start(faketime=FAKE_START)
    wait_for_strip(x, app)
    return path, app


def rings(x, app, count, what):
    x.wait_until(lambda: len(windows_of(x, app, NOTIFICATION_SIZE)) >= count, timeout=30, what=what)
    time.sleep(PAST_TWO_CHECKS)
    if len(windows_of(x, app, NOTIFICATION_SIZE)) != count:
        fail("%d notifications, not %d" % (len(windows_of(x, app, NOTIFICATION_SIZE)), count))


def list_held_by_another_process():
    with XSession() as x:
        path, app = start(x, [alarm("09:00", "Due"), alarm("10:00", "Later"), alarm("20:00", "Evening")])
        holder = hold(path, 7)
        rings(x, app, 1, "the due alarm ringing once the list can be read")
        holder.wait()
        for wid in windows_of(x, app, NOTIFICATION_SIZE):
            Notification(x, app, wid).close()
        OptionsWindow.open(x, app).click_state(1)
        expected = [alarm("09:00", "Due", False), alarm("10:00", "Later", False), alarm("20:00", "Evening")]
        x.wait_until(lambda: read_alarms(path) == expected, timeout=10, what="every alarm kept after a change")


def lock_held_by_a_stopped_program():
    with XSession() as x:
        path, app = start(x, [alarm("09:00", "First"), alarm("09:00", "Second"), alarm("10:00", "Later")])
        options = OptionsWindow.open(x, app)
        holder = hold(path + ".lock", 600)
        os.kill(holder.pid, signal.SIGSTOP)
        try:
            options.click_state(2)
            quiet_pointer(x)
            # Well within the lock's patience of 10 s, which a window waiting for it would take.
            x.wait_until(lambda: options.row_ink(2, STATE_BUTTON) == 0, timeout=5,
                         what="the options window answering while another program holds the lock")
            time.sleep(PAST_TWO_CHECKS)
            if windows_of(x, app, NOTIFICATION_SIZE):
                fail("an alarm rang without the lock before it was a minute late")
        finally:
            os.kill(holder.pid, signal.SIGCONT)
            holder.kill()
            holder.wait()
        rings(x, app, 2, "both due alarms ringing once the lock is free")
        expected = [alarm("09:00", "First", False), alarm("09:00", "Second", False), alarm("10:00", "Later", False)]
        x.wait_until(lambda: read_alarms(path) == expected, timeout=10, what="the change and the firings saved")


def list_touched_while_the_editor_is_open():
    with XSession() as x:
        path, app = start(x, [alarm("09:00", "Due")])
        editor = OptionsWindow.open(x, app).click_add(1)
        os.utime(path)
        Notification.wait(x, app, timeout=30)
        if editor.wid not in x.search(pid=app.pid):
            fail("the editor closed")


def test():
    list_held_by_another_process()
    lock_held_by_a_stopped_program()
    list_touched_while_the_editor_is_open()


main(test)
