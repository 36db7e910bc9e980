"""Short ringing soak: three alarms seven clock minutes apart under a clock 60 times faster, each
notification ringing for its five minutes into a sound server of the test's own before its Close
button closes it (about half a minute of wall time): each is heard, the program's threads after
every ring are those after the first and its own memory stays put. scripts/soak --ring runs the
long one: ten alarms over an hour."""

from soak import soak
from xharness import main

main(lambda: soak(alarms=3, first=5, spacing=7, ring=True))
