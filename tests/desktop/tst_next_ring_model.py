"""The next ring that VeskClock --status names, against a model of the tz database written here
with Python's zoneinfo: a few hundred alarms drawn at random (seeded) on the nights the clocks
change in 2027 in Berlin, New York, Lord Howe (half an hour) and Chatham, asked about at random
moments of those nights. Each alarm is either written into the list as a user's list holds it
(its time bare, or naming its pass as "02:10 CET") or added by VeskClock --in at that moment;
--status then runs at the same moment, on the real program under a faked clock. What it prints is
read back into a real moment, with the zone's abbreviation or offset it prints for a wall time
that happens twice, and must be the model's moment: never the wall-clock text alone."""

import os
import random
import re
import time
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

from seat import alarm_record, list_path
from xharness import XSession, fail, main

SEED = 20271107
CASES = 300
UTC = timezone.utc
# Each zone's two nights, as the real moment of the change (UTC).
NIGHTS = {
    "Europe/Berlin": (datetime(2027, 3, 28, 1, 0, tzinfo=UTC), datetime(2027, 10, 31, 1, 0, tzinfo=UTC)),
    "America/New_York": (datetime(2027, 3, 14, 7, 0, tzinfo=UTC), datetime(2027, 11, 7, 6, 0, tzinfo=UTC)),
    "Australia/Lord_Howe": (datetime(2027, 10, 2, 15, 30, tzinfo=UTC), datetime(2027, 4, 3, 15, 0, tzinfo=UTC)),
    "Pacific/Chatham": (datetime(2027, 9, 25, 14, 0, tzinfo=UTC), datetime(2027, 4, 3, 14, 0, tzinfo=UTC)),
}
RULES = {"-": None, "every 1 h": 60, "every 30 min": 30, "every 45 min": 45, "every 90 min": 90,
         "every 2 h": 120, "daily": "daily"}
# An alarm rings on time within its own minute; from the next minute on it is late.
ON_TIME = timedelta(seconds=60)
STATUS_LINE = re.compile(r"^Next alarm: (?:none|(\d\d):(\d\d)(?: (\S+))? (\d\d)\.(\d\d)\.(\d{4}) )", re.M)


# --- the model ----------------------------------------------------------------------------

def passes(zone, wall):
    """The real moments a local wall time (naive) names: one, or two when it happens twice; a wall
    time the clocks skip names the first moment after the gap."""
    moments = sorted({wall.replace(tzinfo=zone, fold=fold).astimezone(UTC) for fold in (0, 1)})
    real = [m for m in moments if m.astimezone(zone).replace(tzinfo=None) == wall]
    if real:
        return real
    # In the gap: the change lies between the two readings; the clocks' first minute after it.
    low, high = moments[0], moments[-1]
    while high - low > timedelta(seconds=1):
        middle = low + (high - low) / 2
        if middle.astimezone(zone).utcoffset() == low.astimezone(zone).utcoffset():
            low = middle
        else:
            high = middle
    return [high]


def pass_name(zone, real):
    """How a pass is named: the abbreviation, or the offset where both passes share one."""
    wall = real.astimezone(zone).replace(tzinfo=None)
    both = passes(zone, wall)
    names = {p.astimezone(zone).tzname() for p in both}
    if len(names) == 1:
        offset = int(real.astimezone(zone).utcoffset().total_seconds() // 60)
        return "%s%02d%02d" % ("-" if offset < 0 else "+", abs(offset) // 60, abs(offset) % 60)
    return real.astimezone(zone).tzname()


def own_moment(zone, wall, named):
    """The real moment of an alarm's own wall time: the pass its time names, else the first."""
    real = passes(zone, wall)
    for pass_ in real:
        if named and named == pass_name(zone, pass_):
            return pass_
    return real[0]


def next_ring(zone, wall, named, rule, now):
    """The model's next ring after now (UTC), or None."""
    own = own_moment(zone, wall, named)
    if now - own < ON_TIME:
        return own
    step = RULES[rule]
    if step is None:
        return None
    if step == "daily":
        day = now.astimezone(zone).date()
        while True:
            first = passes(zone, datetime.combine(day, wall.time()))[0]
            if first > now:
                return first
            day += timedelta(days=1)
    steps = (now - own) // timedelta(minutes=step) + 1
    return own + steps * timedelta(minutes=step)


def in_moment(now, minutes):
    """Where --in puts an alarm: that much real time on, up to the next whole minute."""
    exact = now + timedelta(minutes=minutes)
    whole = exact.replace(second=0, microsecond=0)
    return whole if whole == exact else whole + timedelta(minutes=1)


# --- the program ------------------------------------------------------------------------------

def run_at(x, zone_name, now, *args):
    """What the program prints for args, with its clock at now in the zone."""
    offset = round(now.timestamp() - time.time())
    program = x.start(args=args, faketime="%+d" % offset, env={"TZ": zone_name})
    x.wait_exit(program, timeout=30)
    return x.output_of(program)


def printed_moment(zone, status):
    """The real moment the status's first line names; fails on a wall time it leaves ambiguous."""
    match = STATUS_LINE.search(status)
    if not match:
        fail("no next alarm in the status: %r" % status)
    if match.group(1) is None:
        return None
    hour, minute, name, day, month, year = match.groups()
    wall = datetime(int(year), int(month), int(day), int(hour), int(minute))
    real = passes(zone, wall)
    if len(real) == 1:
        return real[0]
    for pass_ in real:
        offset = int(pass_.astimezone(zone).utcoffset().total_seconds() // 60)
        spelled = "%s%02d%02d" % ("-" if offset < 0 else "+", abs(offset) // 60, abs(offset) % 60)
        if name in (pass_.astimezone(zone).tzname(), spelled):
            return pass_
    fail("the status names %s, which happens twice, without its pass: %r" % (wall, match.group(0)))


def draw(generator):
    """One case: the zone, the moment asked, and how the alarm comes."""
    zone_name = generator.choice(sorted(NIGHTS))
    change = generator.choice(NIGHTS[zone_name])
    # Asked within three hours either side of the change, well inside a minute (a faked clock
    # started a few milliseconds late stays in it).
    now = change + timedelta(minutes=generator.randrange(-180, 180), seconds=generator.randrange(10, 50))
    if generator.random() < 0.25:
        return zone_name, now, {"in": generator.choice([20, 30, 60, 90, 120, 150])}
    zone = ZoneInfo(zone_name)
    wall = (change + timedelta(minutes=5 * generator.randrange(-36, 36))).astimezone(zone)
    wall = wall.replace(tzinfo=None)
    named = ""
    if len(passes(zone, wall)) == 2 and generator.random() < 0.5:
        named = pass_name(zone, generator.choice(passes(zone, wall)))
    return zone_name, now, {"wall": wall, "named": named, "rule": generator.choice(sorted(RULES))}


def test():
    generator = random.Random(SEED)
    disagreements = []
    with XSession(window_manager=False) as x:
        path = list_path(x.data_home)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        for case in range(CASES):
            zone_name, now, alarm = draw(generator)
            zone = ZoneInfo(zone_name)
            if os.path.exists(path):
                os.remove(path)
            if "in" in alarm:
                run_at(x, zone_name, now, "--in", "%dm" % alarm["in"], "case %d" % case)
                expected = in_moment(now, alarm["in"])
                asked = "--in %dm" % alarm["in"]
            else:
                wall = alarm["wall"]
                time_text = wall.strftime("%H:%M") + (" " + alarm["named"] if alarm["named"] else "")
                with open(path, "wb") as listed:
                    listed.write(alarm_record(time_text, wall.strftime("%d.%m.%Y"), "case %d" % case, True,
                                              rule=alarm["rule"]))
                expected = next_ring(zone, wall, alarm["named"], alarm["rule"], now)
                asked = "%s %s %s" % (time_text, wall.strftime("%d.%m.%Y"), alarm["rule"])
            status = run_at(x, zone_name, now, "--status")
            printed = printed_moment(zone, status)
            if printed != expected:
                disagreements.append("%s at %s (%s): the model says %s, --status %r" % (
                    zone_name, now.astimezone(zone).strftime("%d.%m.%Y %H:%M:%S %Z"), asked,
                    expected.astimezone(zone).strftime("%H:%M %Z %d.%m.%Y") if expected else "none",
                    STATUS_LINE.search(status).group(0)))
    print("%d cases, %d disagreements" % (CASES, len(disagreements)))
    if disagreements:
        fail("\n".join(disagreements[:20]))


main(test)
