"""A peer of the same user opens 1,100 connections to the running instance, limited to 1,024
descriptors, and sends nothing. The program holds only a few of them, still saves its list and
answers a later start meanwhile, and idles within seconds, the peer still there or gone. Then
30 stray announcements name reply addresses whose listeners accept nothing: answering them
holds the program up so little that the next start is answered well within its patience, and
the program keeps running as the one instance."""

import os
import resource
import socket
import struct
import time

from seat import OptionsWindow, processor_seconds, read_alarms
from xharness import XSession, fail, main

PROGRAM_DESCRIPTORS = 1024
SILENT_CONNECTIONS = 1100
STRAY_ANNOUNCEMENTS = 30
STRAY_DEADLINE = 10


def start_with_descriptor_limit(x, limit):
    """The program started with a soft descriptor limit; the test keeps its own."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (limit, hard))
    try:
        return x.start()
    finally:
        resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))


def open_silent_connections(path, count):
    """Connections to the path that send nothing; stops early when the listener stops taking them."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if hard != resource.RLIM_INFINITY and hard < count + 100:
        fail("the test needs %d descriptors, the hard limit is %d" % (count + 100, hard))
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, count + 100), hard))
    peers = []
    for _ in range(count):
        peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        # Blocking, so that a full queue makes connect wait for room (a socket with a Python
        # timeout is non-blocking and fails at once), but not for ever.
        peer.setsockopt(socket.SOL_SOCKET, socket.SO_SNDTIMEO, struct.pack("ll", 2, 0))
        try:
            peer.connect(path)
        except OSError:
            peer.close()
            break
        peers.append(peer)
    return peers


def jammed_listener(path):
    """A listener at the path whose queue is full and which accepts nothing: its socket and the
    connections that fill the queue."""
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(0)
    held = [listener]
    while True:
        peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        peer.setblocking(False)
        try:
            peer.connect(path)
        except BlockingIOError:
            peer.close()
            return held
        held.append(peer)


def stray_announcements_to_jammed_listeners(x, app):
    held = []
    try:
        # A program that waited a second on each answer took half a minute for them all.
        deadline = time.monotonic() + STRAY_DEADLINE
        for address in range(1000, 1000 + STRAY_ANNOUNCEMENTS):
            held += jammed_listener(x.instance_socket(address))
            # Sent as fast as the program's queue takes them.
            x.wait_until(lambda: x.send_raw(struct.pack("<IQ", 1, address)),
                         timeout=max(0, deadline - time.monotonic()), interval=0.01,
                         what="the program taking stray announcement %d" % address)
        later = x.start()
        if x.wait_exit(later, timeout=15) != 0:
            fail("a start after the stray announcements was not answered:\n" + x.output_of(later))
        if not x.alive(app):
            fail("the program ended after the stray announcements:\n" + x.output_of(app))
    finally:
        for held_socket in held:
            held_socket.close()


def descriptors_of(pid):
    return len(os.listdir("/proc/%d/fd" % pid))


def processor_share(pid, seconds):
    """The share of one processor the process used over the next seconds."""
    before = processor_seconds(pid)
    time.sleep(seconds)
    return (processor_seconds(pid) - before) / seconds


def wait_idle(x, app, when):
    x.wait_until(lambda: processor_share(app.pid, 1) < 0.1, timeout=10, what="the program idle " + when)


def save_an_alarm(x, app):
    options = OptionsWindow.open(x, app)
    editor = options.click_add(0)
    editor.type_time("0930")
    editor.apply()
    list_path = os.path.join(x.data_home, "VeskClock", "alarm.lst")
    alarms = x.wait_until(lambda: os.path.exists(list_path) and read_alarms(list_path), timeout=10,
                          what="alarm.lst written")
    if [alarm["Time"] for alarm in alarms] != ["09:30"]:
        fail("alarm.lst holds %s" % alarms)


def test():
    with XSession() as x:
        app = start_with_descriptor_limit(x, PROGRAM_DESCRIPTORS)
        x.wait_until(x.instance_listening, what="the program listening")

        peers = open_silent_connections(x.instance_socket(), SILENT_CONNECTIONS)
        try:
            held = descriptors_of(app.pid)
            if held > 100:
                fail("the program holds %d descriptors after %d connections" % (held, len(peers)))
            if len(peers) < SILENT_CONNECTIONS:
                fail("the program took only %d connections" % len(peers))

            save_an_alarm(x, app)
            later = x.start()
            if x.wait_exit(later, timeout=15) != 0:
                fail("a later start was not answered:\n" + x.output_of(later))
            wait_idle(x, app, "while the peer holds its connections")
        finally:
            for peer in peers:
                peer.close()

        wait_idle(x, app, "after the peer went")
        if not x.alive(app):
            fail("the program ended:\n" + x.output_of(app))
        stray_announcements_to_jammed_listeners(x, app)


main(test)
