"""The manual page describes the program's options: every option `VeskClock --help` prints (with no
display, so nothing of the window system starts) is in the page's OPTIONS, and the page names no
option there that the program does not print. Every key of the windows is named by --help, by the
page's KEYS and by the README."""

import os
import re
import subprocess

from xharness import fail, main

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PAGE = os.path.join(ROOT, "packaging", "VeskClock.1")
README = os.path.join(ROOT, "README.md")
KEYS = ("Up", "Down", "Tab", "Insert", "Ctrl+N", "Enter", "Space", "Delete", "Ctrl+Z", "Ctrl+comma", "Menu key",
        "Escape", "Ctrl+Enter")
# A short or a long option, not a hyphen inside a word ("dot-matrix", "Windows-1251").
OPTION = re.compile(r"(?<![\w-])(-[A-Za-z]|--[A-Za-z][\w-]*)(?![\w-])")


def help_text():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    try:
        result = subprocess.run([os.environ["VESKCLOCK_BINARY"], "--help"], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=20)
    except subprocess.TimeoutExpired:
        fail("VeskClock --help did not end within 20 s")
    text = result.stdout.decode(errors="replace")
    if result.returncode != 0 or "--help" not in OPTION.findall(text):
        fail("VeskClock --help exited with %d and printed %r (errors %r)"
             % (result.returncode, text, result.stderr.decode(errors="replace")))
    return text


def page_section(name):
    """A section of the page, with troff's escapes and fonts read as text."""
    with open(PAGE, encoding="utf-8") as page:
        source = page.read()
    section = re.search(r"^\.SH %s\n(.*?)^\.SH " % name, source, re.MULTILINE | re.DOTALL)
    if not section:
        fail("the manual page has no %s section" % name)
    return re.sub(r"\\f[BIRP]", "", section.group(1)).replace("\\-", "-")


def words(text):
    """The text with its lines joined, as a reader reads it."""
    return " ".join(text.split())


def test():
    usage = help_text()
    printed, described = set(OPTION.findall(usage)), set(OPTION.findall(page_section("OPTIONS")))
    if printed - described:
        fail("the manual page does not describe %s" % sorted(printed - described))
    if described - printed:
        fail("the manual page describes %s, which --help does not print" % sorted(described - printed))
    with open(README, encoding="utf-8") as readme:
        texts = {"--help": words(usage), "the manual page's KEYS": words(page_section("KEYS")),
                 "the README": words(readme.read())}
    for where, text in texts.items():
        missing = [key for key in KEYS if key not in text]
        if missing:
            fail("%s does not name the keys %s" % (where, missing))


main(test)
