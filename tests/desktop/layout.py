"""What an install of VeskClock lays out under its prefix, for the install and the package tests.

    check_layout(root, prefix)    # the files under root, the desktop entry naming prefix/bin
    desktop_entry(path) -> {key: value} of the [Desktop Entry] group
    entry_command(entry) -> the arguments its Exec line runs
    project_version() -> the version the top CMakeLists.txt gives the project, as "1.0.2"
"""

import os
import re
import shlex

from seat import png_size, read_bytes
from xharness import fail

# The desktop entry and the AppStream metadata go by this name, the icon by "veskclock".
APP_ID = "org.veskclock.VeskClock"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
# The wake helper, under the prefix.
WAKE_HELPER = "libexec/veskclock/veskclock-wake"
# The source tree.
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def project_version():
    """The version the top CMakeLists.txt gives the project."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as lists:
        found = re.search(r"project\(VeskClock VERSION ([0-9.]+)", lists.read())
    if not found:
        fail("no project version in CMakeLists.txt")
    return found.group(1)


def desktop_entry(path):
    """The keys of the [Desktop Entry] group."""
    if not os.path.isfile(path):
        fail("no desktop entry at %s" % path)
    entry = {}
    with open(path, encoding="utf-8") as lines:
        if lines.readline().strip() != "[Desktop Entry]":
            fail("%s does not start with its [Desktop Entry] group" % path)
        for line in lines:
            if line.startswith("["):
                break
            key, _, value = line.rstrip("\n").partition("=")
            entry[key] = value
    return entry


def entry_command(entry):
    """The arguments of the entry's Exec line, unquoted as a launcher does (no field codes)."""
    return shlex.split(entry["Exec"])


def check_layout(root, prefix):
    """The program, its wake helper, its desktop entry naming it as prefix/bin/VeskClock, the icons,
    the manual page and the AppStream metadata under root."""
    for program in (os.path.join(root, "bin", "VeskClock"), os.path.join(root, WAKE_HELPER)):
        if not os.access(program, os.X_OK):
            fail("no executable program at %s" % program)
    entry = desktop_entry(os.path.join(root, "share", "applications", APP_ID + ".desktop"))
    expected = {"Type": "Application", "Name": "VeskClock", "Icon": "veskclock", "Terminal": "false",
                "Exec": '"%s/bin/VeskClock" --show' % prefix, "TryExec": "%s/bin/VeskClock" % prefix}
    for key, value in expected.items():
        if entry.get(key) != value:
            fail("the desktop entry has %s=%r, not %r" % (key, entry.get(key), value))
    if not {"Utility", "Clock"} <= set(entry.get("Categories", "").split(";")):
        fail("the desktop entry's categories are %r" % entry.get("Categories"))
    for size in ICON_SIZES:
        icon = os.path.join(root, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", "veskclock.png")
        if not os.path.isfile(icon):
            fail("no %d-pixel icon at %s" % (size, icon))
        if png_size(read_bytes(icon)) != (size, size):
            fail("the %d-pixel icon is %s" % (size, png_size(read_bytes(icon))))
    for page in ("share/man/man1/VeskClock.1.gz", "share/metainfo/%s.metainfo.xml" % APP_ID):
        if not os.path.isfile(os.path.join(root, page)):
            fail("no %s under %s" % (page, root))
