"""`cmake --install` of the build tree into a fresh prefix lays out the program, its desktop entry,
its icons, its manual page and its AppStream metadata; the entry names the installed program by
its path, also when the files are staged under DESTDIR; its main action, run as a launcher runs
it while the clock runs with its window hidden, shows the options window; and the installed
program, started from there, keeps its list under $XDG_DATA_HOME, writing nothing beside itself."""

import os
import subprocess
import tempfile

from layout import APP_ID, check_layout, desktop_entry, entry_command
from seat import OptionsWindow, wait_for_strip, windows_of, OPTIONS_SIZE
from xharness import XSession, fail, main


def install(build, prefix, destdir=None):
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = destdir
    result = subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        fail("cmake --install failed: %s" % result.stdout.decode(errors="replace"))


def check_install(root, prefix):
    """The layout of an install, without the package's documents or an autostart entry."""
    check_layout(root, prefix)
    # The copyright and changelog in Debian's form belong to the package alone.
    if os.path.exists(os.path.join(root, "share", "doc")):
        fail("the install placed the package's documents: %s" % os.listdir(os.path.join(root, "share", "doc")))
    # The autostart entry is placed only on request.
    if os.path.exists(os.path.join(root, "etc")):
        fail("the install placed an autostart entry nobody asked for")


def launch_from_menu(x, app, prefix):
    """Runs the installed entry's Exec line as the menu would; the running clock's options window
    it shows."""
    entry = desktop_entry(os.path.join(prefix, "share", "applications", APP_ID + ".desktop"))
    launched = subprocess.run(entry_command(entry), env=x.env, cwd=x.home, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=20)
    if launched.returncode != 0:
        fail("the entry's Exec ended with status %d: %s" % (launched.returncode, launched.stdout.decode()))
    return OptionsWindow.find(x, app)


def test():
    build = os.environ.get("VESKCLOCK_BUILD_DIR")
    if not build:
        fail("VESKCLOCK_BUILD_DIR is not set")
    with tempfile.TemporaryDirectory(prefix="veskclock-install-") as folder:
        prefix = os.path.join(folder, "prefix with space")
        install(build, prefix)
        check_install(prefix, prefix)

        # Staged for a package: the files land under DESTDIR, the entry names the final place.
        staged = os.path.join(folder, "stage")
        install(build, "/opt/veskclock", destdir=staged)
        check_install(os.path.join(staged, "opt", "veskclock"), "/opt/veskclock")

        with XSession() as x:
            program = os.path.join(prefix, "bin", "VeskClock")
            app = x.start(binary=program)
            wait_for_strip(x, app)
            if windows_of(x, app, OPTIONS_SIZE):
                fail("the clock started with its options window shown")
            options = launch_from_menu(x, app, prefix)
            # Adding an alarm with the editor's proposal saves the list.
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
