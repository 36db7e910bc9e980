"""The manual page describes the program's options: every option `VeskClock --help` prints (with no
display, so nothing of the window system starts) is in the page's OPTIONS, and the page names no
option there that the program does not print."""

import os
import re
import subprocess

from xharness import fail, main

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "VeskClock.1")
# A short or a long option, not a hyphen inside a word ("dot-matrix", "Windows-1251").
OPTION = re.compile(r"(?<![\w-])(-[A-Za-z]|--[A-Za-z][\w-]*)(?![\w-])")


def help_options():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    try:
        result = subprocess.run([os.environ["VESKCLOCK_BINARY"], "--help"], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=20)
    except subprocess.TimeoutExpired:
        fail("VeskClock --help did not end within 20 s")
    text = result.stdout.decode(errors="replace")
    options = set(OPTION.findall(text))
    if result.returncode != 0 or "--help" not in options:
        fail("VeskClock --help exited with %d and printed %r (errors %r)"
             % (result.returncode, text, result.stderr.decode(errors="replace")))
    return options


def page_options():
    """The options named in the OPTIONS section, with troff's escapes and fonts read as text."""
    with open(PAGE, encoding="utf-8") as page:
        source = page.read()
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", source, re.MULTILINE | re.DOTALL)
    if not section:
        fail("the manual page has no OPTIONS section")
    text = re.sub(r"\\f[BIRP]", "", section.group(1)).replace("\\-", "-")
    return set(OPTION.findall(text))


def test():
    printed, described = help_options(), page_options()
    if printed - described:
        fail("the manual page does not describe %s" % sorted(printed - described))
    if described - printed:
        fail("the manual page describes %s, which --help does not print" % sorted(described - printed))


main(test)
