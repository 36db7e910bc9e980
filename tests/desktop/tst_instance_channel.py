"""The single-instance channel where it could go wrong: one display spelled three ways is one
display."""

import signal

from xharness import XSession, fail, main


def hands_over(x, first, env=None):
    """A later start with the environment hands over to the first and ends cleanly."""
    later = x.start(env=env)
    status = x.wait_exit(later, timeout=15)
    if status != 0:
        fail("a later start with %r ended with status %d:\n%s" % (env, status, x.output_of(later)))
    if not x.alive(first):
        fail("the running instance ended after a later start with %r:\n%s" % (env, x.output_of(first)))


def one_display_three_spellings(x):
    first = x.start()
    x.wait_until(x.instance_listening, what="the first instance listening")
    number = x.display[1:]
    for spelling in (":%s.0" % number, "unix:%s" % number, "unix:%s.0" % number):
        hands_over(x, first, {"DISPLAY": spelling})
    x.kill(first, signal.SIGTERM)


def test():
    with XSession() as x:
        one_display_three_spellings(x)


main(test)
