"""Messages the running instance does not expect change nothing: unknown codes, an announcement
without a reply address, malformed and oversized messages. It still answers a real start."""

import struct

from xharness import XSession, fail, main


def window_snapshot(x, pid):
    return {wid: (x.map_state(wid), x.geometry(wid)) for wid in x.search(pid=pid, visible=False)}


def test():
    with XSession() as x:
        first = x.start()
        x.wait_until(x.instance_listening, what="the first instance listening")
        before = window_snapshot(x, first.pid)

        x.send_message(3, 0)
        x.send_message(0, 0)
        x.send_message(3, 0xFFFFFFFFFFFFFFFF)
        x.send_message(1, 0)  # an announcement without a reply address
        x.send_raw(b"\x01\x00\x00")  # too short
        x.send_raw(struct.pack("<IQ", 1, 0) + b"\x00")  # one byte too long
        x.send_raw(b"\x02" * 65536)  # far too long

        # A real start is answered: the junk is behind it in the queue and was handled.
        second = x.start()
        if x.wait_exit(second, timeout=15) != 0:
            fail("the second start did not end cleanly:\n" + x.output_of(second))
        if not x.alive(first):
            fail("the running instance ended")
        after = {wid: state for wid, state in window_snapshot(x, first.pid).items() if wid in before}
        if after != before:
            fail("the windows changed: %r -> %r" % (before, after))


main(test)
