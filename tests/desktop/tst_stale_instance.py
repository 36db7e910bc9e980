"""The lock goes with the process: after the running instance is killed, the next start is a
first instance and answers later starts itself."""

import signal

from xharness import XSession, fail, main


def test():
    with XSession() as x:
        killed = x.start()
        x.wait_until(x.instance_listening, what="the first instance listening")
        x.kill(killed, signal.SIGKILL)

        first = x.start()
        x.wait_until(x.instance_listening, what="the new first instance listening")
        if not x.alive(first):
            fail("the start after the kill ended:\n" + x.output_of(first))

        second = x.start()
        if x.wait_exit(second, timeout=15) != 0:
            fail("the next start did not end cleanly:\n" + x.output_of(second))
        if not x.alive(first):
            fail("the new first instance ended")


main(test)
