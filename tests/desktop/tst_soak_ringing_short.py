"""Short ringing soak: three alarms eight clock minutes apart under a clock 60 times faster, each
notification ringing for its five minutes into a sound server of the test's own before its Close
button closes it (about half a minute of wall time): each ring is heard and lasts its ring time,
the program's thread count after every ring is the one before the first alarm, and its own memory
stays put. scripts/soak --ring runs the long one: ten alarms over more than an hour."""

from soak import soak
from xharness import main

main(lambda: soak(alarms=3, first=5, spacing=8, ring=True))
