"""The single-instance channel where it could go wrong: one display spelled three ways is one
display; a runtime folder too deep for socket addresses, or a link planted at the lock's place,
sends the channel to the private folder in /tmp, and one planted there too to the user's cache
folder; with no folder at all a start refuses to run; an answer sent to the running instance does
not end it."""

import os
import signal
import socket

from xharness import XSession, fail, main

FALLBACK_FOLDER = "/tmp/VeskClock-%d" % os.geteuid()


def channel_file(x, folder, suffix):
    """A file of the session's channel in a folder: suffix ".lock" or ".<address>"."""
    return os.path.join(folder, os.path.basename(x.instance_socket(0))[:-len(".0")] + suffix)


def listening(path):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
        client.settimeout(5)
        try:
            client.connect(path)
            return True
        except OSError:
            return False


def cache_folder(x):
    return os.path.join(x.env["XDG_CACHE_HOME"], "VeskClock")


def wait_listening_in_fallback(x, folder=FALLBACK_FOLDER):
    socket_path = channel_file(x, folder, ".0")
    x.wait_until(lambda: listening(socket_path), what="the first instance listening in " + folder)


def plant_link_at_lock(x, folder):
    lock = channel_file(x, folder, ".lock")
    if os.path.lexists(lock):
        os.unlink(lock)  # the plain lock file of the instances before
    os.symlink(os.path.join(x.runtime_dir, "bait"), lock)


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


def runtime_folder_too_deep(x):
    deep = os.path.join(x.runtime_dir, "d" * (99 - len(x.runtime_dir)))
    os.mkdir(deep, 0o700)
    env = {"XDG_RUNTIME_DIR": deep}
    first = x.start(env=env)
    wait_listening_in_fallback(x)
    hands_over(x, first, env)
    if os.listdir(deep):
        fail("the channel left files in the deep folder: %s" % os.listdir(deep))
    x.kill(first, signal.SIGTERM)


def link_at_the_lock(x, folder, next_folder):
    """With a link at the lock's place in the folder (and in the ones before it), the channel
    settles in the next folder."""
    plant_link_at_lock(x, folder)
    first = x.start()
    wait_listening_in_fallback(x, next_folder)
    hands_over(x, first)
    if os.path.lexists(os.path.join(x.runtime_dir, "bait")):
        fail("the lock was opened through the planted link")
    x.kill(first, signal.SIGTERM)


def no_folder_at_all(x):
    # The locks of the runtime folder and of the one in /tmp are still links; now the cache's is one too.
    plant_link_at_lock(x, cache_folder(x))
    refused = x.start()
    status = x.wait_exit(refused, timeout=15)
    output = x.output_of(refused)
    if status != 1 or "VeskClock: not started" not in output:
        fail("a start without a channel ended with status %d:\n%s" % (status, output))


def answer_sent_to_the_running_instance(x):
    first = x.start()
    x.wait_until(x.instance_listening, what="the first instance listening")
    x.send_message(2, 0)
    x.send_message(2, 0xFFFFFFFF)
    hands_over(x, first)
    x.kill(first, signal.SIGTERM)


def test():
    with XSession() as x:
        try:
            one_display_three_spellings(x)
            answer_sent_to_the_running_instance(x)
            runtime_folder_too_deep(x)
            link_at_the_lock(x, x.runtime_dir, FALLBACK_FOLDER)
            link_at_the_lock(x, FALLBACK_FOLDER, cache_folder(x))
            no_folder_at_all(x)
        finally:
            for suffix in (".lock", ".0"):
                leftover = channel_file(x, FALLBACK_FOLDER, suffix)
                if os.path.lexists(leftover):
                    os.unlink(leftover)


main(test)
