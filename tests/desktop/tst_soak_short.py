"""Short soak: three alarms five clock minutes apart under a clock 60 times faster (about half a
minute of wall time); each opens exactly once, in order, not early, memory stays put and the
program keeps running. scripts/soak runs the long one: ten alarms over ten hours."""

from soak import soak
from xharness import main

main(lambda: soak(alarms=3, first=5, spacing=5))
