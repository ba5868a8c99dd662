"""Installs the build under a fresh prefix and checks what a Linux desktop and the program need
there: the menu entry (accepted by desktop-file-validate, starting the installed program with a
file, of the task files' type), the shared-mime-info package giving *.plx a type of its own (and
the mime database made of it), the icon, and the two design libraries in the program's private
lib/pellisto, where its RPATH points.
    check_install.py <build dir>
"""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"
TASK_TYPE = "application/x-pellisto"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def run(*args):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def main(build):
    # A prefix with a blank in its name: the entry's Exec must quote the program's path.
    prefix = tempfile.mkdtemp(prefix="pellisto prefix-")
    try:
        env = dict(os.environ)
        env.pop("DESTDIR", None)
        done = subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if not check(done.returncode == 0, "cmake --install failed:\n" + done.stdout):
            return
        share = os.path.join(prefix, "share")

        # The menu entry.
        entry = os.path.join(share, "applications", "pellisto.desktop")
        if check(os.path.isfile(entry), "no menu entry share/applications/pellisto.desktop"):
            validated = run("desktop-file-validate", entry)
            check(validated.returncode == 0 and not validated.stdout.strip(),
                  "desktop-file-validate: " + validated.stdout)
            parser = configparser.RawConfigParser(interpolation=None)
            parser.optionxform = str
            parser.read(entry, encoding="utf-8")
            keys = parser["Desktop Entry"]
            check(keys.get("Type") == "Application", "Type is not Application")
            check(keys.get("Categories") == "Science;Engineering;", "Categories: " + keys.get("Categories", ""))
            check(keys.get("MimeType") == TASK_TYPE + ";", "MimeType: " + keys.get("MimeType", ""))
            check(keys.get("Icon") == "pellisto", "Icon: " + keys.get("Icon", ""))
            # The installed program by its full path, quoted, and one file (%f).
            program = os.path.join(prefix, "bin", "pellisto")
            check(keys.get("Exec") == '"' + program + '" %f', "Exec: " + keys.get("Exec", ""))
            check(os.access(program, os.X_OK), "no installed program bin/pellisto")

        # The file type: its package, and the database update-mime-database made of it.
        package = os.path.join(share, "mime", "packages", "pellisto.xml")
        if check(os.path.isfile(package), "no mime package share/mime/packages/pellisto.xml"):
            root = ET.parse(package).getroot()
            check(root.tag == MIME_NS + "mime-info", "the package's root is " + root.tag)
            types = root.findall(MIME_NS + "mime-type")
            check([t.get("type") for t in types] == [TASK_TYPE], "the package's types: %s" %
                  [t.get("type") for t in types])
            for t in types:
                check([g.get("pattern") for g in t.findall(MIME_NS + "glob")] == ["*.plx"], "the type's globs")
                check(any(c.text for c in t.findall(MIME_NS + "comment")), "the type has no comment")
        globs = os.path.join(share, "mime", "globs2")
        if check(shutil.which("update-mime-database") and os.path.isfile(globs),
                 "the install made no mime database (update-mime-database, package shared-mime-info)"):
            with open(globs, encoding="utf-8") as f:
                check(any(line.strip().endswith(":" + TASK_TYPE + ":*.plx") for line in f),
                      "the mime database does not give *.plx the type " + TASK_TYPE)
            check(os.path.isfile(os.path.join(share, "mime", "application", "x-pellisto.xml")),
                  "the mime database has no entry of the type")

        # The icon.
        icon = os.path.join(share, "icons", "hicolor", "scalable", "apps", "pellisto.svg")
        if check(os.path.isfile(icon), "no icon share/icons/hicolor/scalable/apps/pellisto.svg"):
            check(ET.parse(icon).getroot().tag == "{http://www.w3.org/2000/svg}svg", "the icon is no SVG")

        # The design libraries: under lib/pellisto with the names the sibling programs load, none
        # in the public lib/, and the program's RPATH pointing there.
        private = os.path.join(prefix, "lib", "pellisto")
        for name in ("librcdesign_de.so", "librcdesign_at.so"):
            check(os.path.isfile(os.path.join(private, name)), "no lib/pellisto/" + name)
            check(not os.path.exists(os.path.join(prefix, "lib", name)), name + " in the public lib/")
        dynamic = run("readelf", "-d", os.path.join(prefix, "bin", "pellisto")).stdout
        check("[$ORIGIN/../lib/pellisto]" in dynamic, "the program's RPATH:\n" + dynamic)
        # Loaded from the prefix, not from the build.
        resolved = run("ldd", os.path.join(prefix, "bin", "pellisto")).stdout
        for name in ("librcdesign_de.so", "librcdesign_at.so"):
            line = next((l for l in resolved.splitlines() if name in l), "")
            found = line.partition("=>")[2].rpartition(" (")[0].strip()
            check(found and os.path.realpath(found) == os.path.realpath(os.path.join(private, name)),
                  name + " resolves to: " + line.strip())
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
    for f in failures:
        print("FAILED:", f)
    print("installed layout checked" if not failures else "%d checks failed" % len(failures))
    sys.exit(1 if failures else 0)
