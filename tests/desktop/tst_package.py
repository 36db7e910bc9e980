"""scripts/package makes a Debian package of the program in the Release tree build-release, and
Debian's tools accept it: lintian reports no error (and only the warnings the user guide explains), the
AppStream metadata and the desktop entry validate, the manual page renders without a warning.
Installing it gives the wake helper, and only it, the capability to wake the computer.
The package holds the program's files under /usr and nothing else, not even the autostart entry
the build folder was configured to install; unpacked into a scratch root, the program starts
from there with the build folder gone and maps its clock strip. Made again (its packaging files
drawn and compressed anew), the package has the same contents.

The tree is the one scripts/package, scripts/run and scripts/test share: built only where it is
missing or stale, and left as it was found but for the package in it."""

import configparser
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

from layout import APP_ID, ICON_SIZES, ROOT, WAKE_HELPER, check_layout, project_version
from seat import wait_for_strip
from xharness import XSession, fail, main

# The package's revision of the program's version.
REVISION = "1"


def expected_files():
    """Every file the package installs, as dpkg-deb lists it."""
    files = {"./usr/bin/VeskClock",
             "./usr/" + WAKE_HELPER,
             "./usr/share/applications/%s.desktop" % APP_ID,
             "./usr/share/metainfo/%s.metainfo.xml" % APP_ID,
             "./usr/share/man/man1/VeskClock.1.gz",
             "./usr/share/doc/veskclock/copyright",
             "./usr/share/doc/veskclock/changelog.Debian.gz"}
    files.update("./usr/share/icons/hicolor/%dx%d/apps/veskclock.png" % (size, size) for size in ICON_SIZES)
    return files


def run(*command, env=None):
    """Runs a command and returns its standard output and error together; fails when it fails."""
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = result.stdout.decode(errors="replace")
    if result.returncode != 0:
        fail("%s exited with %d:\n%s" % (" ".join(command), result.returncode, output[-3000:]))
    return output


def make_package(build, version):
    """Runs scripts/package in the folder build and returns the path of the package it made."""
    run(os.path.join(ROOT, "scripts", "package"), env=dict(os.environ, VESKCLOCK_PACKAGE_BUILD=build))
    deb = os.path.join(build, "veskclock_%s-%s_amd64.deb" % (version, REVISION))
    if not os.path.isfile(deb):
        fail("scripts/package made no %s: %s" % (os.path.basename(deb), sorted(os.listdir(build))))
    return deb


def contents(deb):
    """dpkg-deb's listing of the package's files: modes, owners, sizes, times and names."""
    return run("dpkg-deb", "--contents", deb).splitlines()


def check_contents(listing):
    names = {line.split()[-1] for line in listing}
    files = {name for name in names if not name.endswith("/")}
    if files != expected_files():
        fail("the package's files differ: missing %s, more %s"
             % (sorted(expected_files() - files), sorted(files - expected_files())))
    # With the files right, a folder elsewhere (/usr/local, the build's) would be an empty one.
    strays = [name for name in names if not name.startswith("./usr/") or name.startswith("./usr/local/")]
    if strays:
        fail("the package has folders outside the program's: %s" % strays)


def check_fields(deb, version):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Priority", "Maintainer", "Depends",
                 "Recommends", "Description"):
        fields[name] = run("dpkg-deb", "--field", deb, name).strip()
    expected = {"Package": "veskclock", "Version": "%s-%s" % (version, REVISION), "Architecture": "amd64",
                "Section": "utils", "Priority": "optional"}
    for name, value in expected.items():
        if fields[name] != value:
            fail("the package's %s is %r, not %r" % (name, fields[name], value))
    if not re.fullmatch(r".+ <[^@ ]+@[^@ ]+>", fields["Maintainer"]):
        fail("the package's maintainer %r has no name and address" % fields["Maintainer"])
    # Found by dpkg-shlibdeps from the libraries the program links.
    depends = {re.split(r"[ (]", item.strip())[0] for item in fields["Depends"].split(",")}
    if not {"libc6", "libqt6widgets6", "libcanberra0", "libxcb1", "libcap2-bin"} <= depends:
        fail("the package depends on %s" % fields["Depends"])
    recommends = {item.strip() for item in fields["Recommends"].split(",")}
    if not {"sound-theme-freedesktop", "libcanberra-pulse"} <= recommends:
        fail("the package recommends %s" % fields["Recommends"])
    summary, _, long_description = fields["Description"].partition("\n")
    if "alarm clock" not in summary or len(long_description.split()) < 40:
        fail("the package's description says too little: %r" % fields["Description"])


def check_postinst(deb, folder):
    """The package's one maintainer script gives the wake helper its capability when configured,
    and an install goes on where the file system keeps no capabilities."""
    control = os.path.join(folder, "control")
    run("dpkg-deb", "--control", deb, control)
    scripts = sorted(name for name in os.listdir(control) if name not in ("control", "md5sums"))
    if scripts != ["postinst"]:
        fail("the package's maintainer scripts are %s" % scripts)
    postinst = os.path.join(control, "postinst")
    if not os.access(postinst, os.X_OK):
        fail("the postinst is not executable")
    with open(postinst, encoding="utf-8") as script:
        text = script.read()
    for needed in ("helper=/usr/%s\n" % WAKE_HELPER, 'if ! setcap cap_wake_alarm+ep "$helper"; then'):
        if needed not in text:
            fail("the postinst lacks %r:\n%s" % (needed, text))


def check_lintian(deb):
    """No error; every warning left is one the user guide names and explains."""
    result = subprocess.run(["lintian", "--fail-on", "none", deb], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    report = result.stdout.decode(errors="replace")
    if result.returncode != 0:
        fail("lintian did not run: %s" % report)
    errors = [line for line in report.splitlines() if line.startswith("E:")]
    if errors:
        fail("lintian reports errors:\n%s" % "\n".join(errors))
    with open(os.path.join(ROOT, "docs", "GUIDE.md"), encoding="utf-8") as guide:
        explained = guide.read()
    warnings = re.findall(r"^W: veskclock: (\S+)", report, re.MULTILINE)
    unexplained = sorted({tag for tag in warnings if "`%s`" % tag not in explained})
    if unexplained:
        fail("lintian warns of %s, which the user guide does not explain:\n%s" % (unexplained, report))


def check_metadata(root, version):
    metainfo = os.path.join(root, "usr", "share", "metainfo", APP_ID + ".metainfo.xml")
    run("appstreamcli", "validate", "--no-net", metainfo)
    component = ElementTree.parse(metainfo).getroot()
    found = {"id": component.findtext("id"), "launchable": component.findtext("launchable"),
             "binary": component.findtext("provides/binary"),
             "release": component.find("releases/release").get("version")}
    expected = {"id": APP_ID, "launchable": APP_ID + ".desktop", "binary": "VeskClock", "release": version}
    if found != expected:
        fail("the AppStream metadata says %s, not %s" % (found, expected))

    entry = os.path.join(root, "usr", "share", "applications", APP_ID + ".desktop")
    complaints = run("desktop-file-validate", entry)
    if complaints.strip():
        fail("desktop-file-validate: %s" % complaints)
    check_desktop_actions(entry)

    with gzip.open(os.path.join(root, "usr", "share", "man", "man1", "VeskClock.1.gz")) as page:
        source = page.read()
    rendered = subprocess.run(["groff", "-ww", "-z", "-man"], input=source, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
    if rendered.returncode != 0 or rendered.stderr:
        fail("the manual page renders with warnings: %s" % rendered.stderr.decode(errors="replace"))


def unpack(deb, root):
    run("dpkg-deb", "-x", deb, root)
    return {os.path.relpath(os.path.join(folder, name), root): read_file(os.path.join(folder, name))
            for folder, _, names in os.walk(root) for name in names}


def read_file(path):
    with open(path, "rb") as data:
        return os.stat(path).st_mode, data.read()


def check_runs_alone(root, build):
    """The unpacked program maps its clock strip while the build folder is out of its reach."""
    away = aside(build)
    os.rename(build, away)
    try:
        with XSession() as x:
            app = x.start(binary=os.path.join(root, "usr", "bin", "VeskClock"))
            wait_for_strip(x, app)
            if not x.alive(app):
                fail("the unpacked program ended: %s" % x.output_of(app))
    finally:
        os.rename(away, build)


def check_desktop_actions(entry):
    """The launcher offers "Show alarms", the keyboard's way to the options window at any time, and
    "Settings", which opens the settings window."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(entry)
    actions = parser["Desktop Entry"].get("Actions", "").split(";")
    for action, name, option in (("show-alarms", "Show alarms", "--show"), ("settings", "Settings", "--settings")):
        section = "Desktop Action " + action
        if action not in actions or not parser.has_section(section):
            fail("the desktop entry has no %s action: Actions=%s" % (name, actions))
        found = (parser[section].get("Name"), parser[section].get("Exec"))
        if found != (name, '"/usr/bin/VeskClock" ' + option):
            fail("the %s action is %s" % (name, found))


def aside(build):
    """Where check_runs_alone puts the build folder for a moment."""
    return build + ".away"


def take_back(build):
    """A run stopped while the build folder stood aside leaves it there: it goes back."""
    if os.path.isdir(aside(build)) and not os.path.exists(build):
        os.rename(aside(build), build)


def autostart_dir(build):
    """The autostart folder the tree's cache names, empty for none or no tree."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
            found = re.search(r"^VESKCLOCK_AUTOSTART_DIR:PATH=(.*)$", cache.read(), re.MULTILINE)
    except FileNotFoundError:
        return ""
    return found.group(1) if found else ""


def configure_autostart(build, folder):
    run("cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DVESKCLOCK_AUTOSTART_DIR=%s" % folder)


def test():
    version = project_version()
    build = os.path.join(ROOT, "build-release")
    take_back(build)
    kept_autostart = autostart_dir(build)
    with tempfile.TemporaryDirectory(prefix="veskclock-package-") as folder:
        # A build the user asked to place an autostart entry in their home: the package leaves
        # that entry out.
        configure_autostart(build, os.path.join(folder, "home", ".config", "autostart"))
        try:
            check_package(build, folder, version)
        finally:
            configure_autostart(build, kept_autostart)


def check_package(build, folder, version):
    deb = make_package(build, version)
    listing = contents(deb)
    check_contents(listing)
    check_fields(deb, version)
    check_postinst(deb, folder)
    check_lintian(deb)
    root = os.path.join(folder, "root")
    files = unpack(deb, root)
    check_layout(os.path.join(root, "usr"), "/usr")
    check_metadata(root, version)
    check_runs_alone(root, build)

    # The second package's own files are made anew, not taken from the first build.
    shutil.rmtree(os.path.join(build, "packaging"))
    os.remove(deb)
    again = make_package(build, version)
    if contents(again) != listing:
        fail("the package made again lists other files or times:\n%s\n---\n%s"
             % ("\n".join(listing), "\n".join(contents(again))))
    changed = sorted(name for name, data in unpack(again, os.path.join(folder, "again")).items()
                     if files.get(name) != data)
    if changed:
        fail("the package made again holds other bytes in %s" % changed)


main(test)
