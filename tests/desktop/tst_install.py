"""`cmake --install` of the build tree into a fresh prefix lays out the program, its desktop entry,
its icons, its manual page and its AppStream metadata; the entry names the installed program by
its path, also when the files are staged under DESTDIR; and the installed program, started from
there, keeps its list under $XDG_DATA_HOME, writing nothing beside itself."""

import os
import subprocess
import tempfile

from seat import OptionsWindow, png_size, read_bytes, wait_for_strip
from xharness import XSession, fail, main

ICON_SIZES = (16, 32, 48, 64, 128, 256)


def install(build, prefix, destdir=None):
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = destdir
    result = subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        fail("cmake --install failed: %s" % result.stdout.decode(errors="replace"))


def desktop_entry(path):
    """The keys of the [Desktop Entry] group."""
    if not os.path.isfile(path):
        fail("no desktop entry at %s" % path)
    entry = {}
    with open(path, encoding="utf-8") as lines:
        if lines.readline().strip() != "[Desktop Entry]":
            fail("%s does not start with its [Desktop Entry] group" % path)
        for line in lines:
            key, _, value = line.rstrip("\n").partition("=")
            entry[key] = value
    return entry


def check_layout(root, prefix):
    program = os.path.join(root, "bin", "VeskClock")
    if not os.access(program, os.X_OK):
        fail("no executable program at %s" % program)
    entry = desktop_entry(os.path.join(root, "share", "applications", "org.veskclock.VeskClock.desktop"))
    expected = {"Type": "Application", "Name": "VeskClock", "Icon": "veskclock", "Terminal": "false",
                "Exec": '"%s/bin/VeskClock"' % prefix, "TryExec": "%s/bin/VeskClock" % prefix}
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
    for page in ("share/man/man1/VeskClock.1.gz", "share/metainfo/org.veskclock.VeskClock.metainfo.xml"):
        if not os.path.isfile(os.path.join(root, page)):
            fail("no %s in the install" % page)
    # The copyright and changelog in Debian's form belong to the package alone.
    if os.path.exists(os.path.join(root, "share", "doc")):
        fail("the install placed the package's documents: %s" % os.listdir(os.path.join(root, "share", "doc")))
    # The autostart entry is placed only on request.
    if os.path.exists(os.path.join(root, "etc")):
        fail("the install placed an autostart entry nobody asked for")


def test():
    build = os.environ.get("VESKCLOCK_BUILD_DIR")
    if not build:
        fail("VESKCLOCK_BUILD_DIR is not set")
    with tempfile.TemporaryDirectory(prefix="veskclock-install-") as folder:
        prefix = os.path.join(folder, "prefix with space")
        install(build, prefix)
        check_layout(prefix, prefix)

        # Staged for a package: the files land under DESTDIR, the entry names the final place.
        staged = os.path.join(folder, "stage")
        install(build, "/opt/veskclock", destdir=staged)
        check_layout(os.path.join(staged, "opt", "veskclock"), "/opt/veskclock")

        with XSession() as x:
            program = os.path.join(prefix, "bin", "VeskClock")
            app = x.start(binary=program)
            wait_for_strip(x, app)
            # Adding an alarm with the editor's proposal saves the list.
            options = OptionsWindow.open(x, app)
            editor = options.click_add(0)
            editor.apply()
            listed = os.path.join(x.data_home, "VeskClock", "alarm.lst")
            x.wait_until(lambda: os.path.isfile(listed) and os.path.getsize(listed) == 1281,
                         what="one alarm in $XDG_DATA_HOME/VeskClock/alarm.lst")
            beside = sorted(os.listdir(os.path.dirname(program)))
            if beside != ["VeskClock"]:
                fail("the installed program wrote beside itself: %s" % beside)
            if not x.alive(app):
                fail("the installed program ended: %s" % x.output_of(app))


main(test)
