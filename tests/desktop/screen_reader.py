"""Orca, the screen reader blind users run, listening to the program as it does on a desktop: on
the session's own bus with its accessibility bus, speaking through speech-dispatcher and
espeak-ng into a PulseAudio null sink of the session's own. Orca's own log of its speech is the
record of what it says: each "SPEECH OUTPUT" line is one utterance, as its debug log has it. The
speech log alone is written (through Orca's customization file, as a user would), a line at a time:
the whole debug log slows Orca down by many seconds on a busy machine and keeps its last lines in
a buffer.

    env = start_accessibility_bus(x)     # before the program, which then finds the bus at once
    orca = Orca.start(x)                 # once per test file: it takes seconds to start
    heard = orca.mark()
    x.key("Tab")
    orca.wait_said("Date", heard, "Tab to Date")       # an utterance since the mark holding it

Orca refuses to start while another Orca of the user runs anywhere on the machine (it asks
pgrep), and its --replace would kill that one: the test fails and says so instead.
"""

import os
import re
import subprocess
import time

from seat import start_accessibility_bus, start_sound_server
from xharness import TestFailure, fail

# Orca's speech log writes each utterance on a line of its own, a key's echo with its voice after.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(\s*\{.*)?$")
# Orca loads this from its folder of the user's settings at its start: its speech log, which
# Orca keeps in memory, goes to a file too.
CUSTOMIZATION = """import logging

handler = logging.FileHandler(%r)
handler.setFormatter(logging.Formatter("%%(message)s"))
logging.getLogger("speech").addHandler(handler)
"""
# Orca's first words once it listens.
READY = "Screen reader on."


def start_speech_server(x):
    """speech-dispatcher in the foreground at its usual socket in the session's runtime folder, where
    Orca finds it; one that Orca spawned itself would outlive the session."""
    socket = os.path.join(x.runtime_dir, "speech-dispatcher", "speechd.sock")
    server = x.start(binary="speech-dispatcher", args=["--run-single", "--timeout", "0",
                                                        "--communication-method", "unix_socket",
                                                        "--socket-path", socket])

    def listening():
        if not x.alive(server):
            fail("speech-dispatcher ended: %s" % x.output_of(server).strip()[-600:])
        return os.path.exists(socket)

    x.wait_until(listening, what="speech-dispatcher listening")


class Orca:
    """A running Orca and the record of what it said."""

    def __init__(self, x, process, log):
        self.x, self.process, self.log = x, process, log

    @classmethod
    def start(cls, x, timeout=60):
        """Starts the buses when the session has none, the sound server and Orca, and waits for its
        first words. Fails, saying why, where Orca cannot start."""
        if "DBUS_SESSION_BUS_ADDRESS" not in x.env:
            start_accessibility_bus(x)
        start_sound_server(x)
        start_speech_server(x)
        log = os.path.join(x.home, "orca-speech.log")
        settings = os.path.join(x.data_home, "orca")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "orca-customizations.py"), "w") as customization:
            customization.write(CUSTOMIZATION % log)
        process = x.start(binary="orca")
        orca = cls(x, process, log)

        def ready():
            if not x.alive(process):
                fail("Orca could not start here: %s" % x.output_of(process).strip()[-600:])
            return READY in orca.said()

        x.wait_until(ready, timeout=timeout, interval=0.2, what="Orca's first words (%r)" % READY)
        return orca

    def said(self, since=0):
        """What Orca said, one utterance an item, from the mark since on."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as log:
            return [match.group(1) for match in map(UTTERANCE.search, log.read().splitlines()) if match][since:]

    def mark(self):
        """A mark in the record: what is said after it."""
        return len(self.said())

    def wait_said(self, words, since, what, timeout=15):
        """Waits for an utterance after the mark that holds words (a string, or a compiled pattern);
        returns it."""
        def found():
            if not self.x.alive(self.process):
                fail("Orca ended: %s" % self.x.output_of(self.process).strip()[-600:])
            for utterance in self.said(since):
                if words.search(utterance) if isinstance(words, re.Pattern) else words in utterance:
                    return utterance
            return None

        deadline = time.monotonic() + timeout
        while True:
            utterance = found()
            if utterance is not None:
                return utterance
            if time.monotonic() > deadline:
                fail("Orca did not say %r at %s; it said: %s" % (getattr(words, "pattern", words), what,
                                                                 self.said(since)))
            time.sleep(0.2)

    def said_within(self, words, since, seconds):
        """Whether an utterance after the mark holds words within the seconds."""
        try:
            self.wait_said(words, since, "", timeout=seconds)
            return True
        except TestFailure:
            return False

    def count_said(self, words, since):
        """How many utterances after the mark hold words."""
        return sum(1 for utterance in self.said(since) if words in utterance)
