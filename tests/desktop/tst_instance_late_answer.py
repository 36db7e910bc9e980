"""A running instance that does not answer (stopped) is replaced: the next start waits for the
answer, then shows its own strip and rings a due alarm. When the stopped instance runs again it
answers late and steps down; the new one keeps running with its notification window and
answers the starts after it."""

import signal
import time

from seat import NOTIFICATION_SIZE, STRIP_SIZE, Notification, alarm_record, wait_for_strip, windows_of, write_list
from xharness import XSession, fail, main

# The stopped instance's clock stays far from the alarm; the next start's reaches it.
STOPPED_START = "@2026-12-15 07:00:00"
NEXT_START = "@2026-12-15 08:59:52"


def test():
    with XSession() as x:
        write_list(x.data_home, alarm_record("09:00", "15.12.2026", "Late answer", True))
        stopped = x.start(faketime=STOPPED_START)
        wait_for_strip(x, stopped)
        x.kill(stopped, signal.SIGSTOP)

        running = x.start(faketime=NEXT_START)
        wait_for_strip(x, running)
        notification = Notification.wait(x, running, timeout=40)

        x.kill(stopped, signal.SIGCONT)
        if x.wait_exit(stopped, timeout=15) != 0:
            fail("the replaced instance did not end cleanly:\n" + x.output_of(stopped))
        # Time for a late answer to reach the new instance, had it still listened.
        time.sleep(1)
        if not x.alive(running):
            fail("the new instance ended on the late answer:\n" + x.output_of(running))
        if notification.wid not in windows_of(x, running, NOTIFICATION_SIZE):
            fail("the notification window went")

        later = x.start()
        if x.wait_exit(later, timeout=15) != 0:
            fail("a later start was not answered:\n" + x.output_of(later))
        if len(windows_of(x, running, STRIP_SIZE)) != 1 or not x.alive(running):
            fail("the running instance did not keep its one strip")


main(test)
