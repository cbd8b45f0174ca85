#!/usr/bin/env python3
"""The desktop files: valid menu entries whose icons exist, and a MIME type that the shared MIME
database accepts and that sends *.vxproj files (by name and by content) to VoxBuilder.

Usage: check_desktop.py DESKTOP_DIR"""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile

PROJECT_TYPE = "application/x-rk4500-voice-project"


def entry(folder, name):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(os.path.join(folder, name), encoding="utf-8")
    return parser["Desktop Entry"]


def check(folder):
    faults = []
    entries = {name: entry(folder, name) for name in ("rk4500-voxbuilder.desktop", "rk4500-quickburner.desktop")}
    for name, fields in entries.items():
        if not os.path.isfile(os.path.join(folder, "icons", fields["Icon"] + ".svg")):
            faults.append(f"{name}: no icon {fields['Icon']}.svg")
    voxbuilder = entries["rk4500-voxbuilder.desktop"]
    if voxbuilder["Exec"] != "voxbuilder %f":
        faults.append("VoxBuilder's entry must open the file it is given: Exec=voxbuilder %f")
    if PROJECT_TYPE not in voxbuilder.get("MimeType", "").split(";"):
        faults.append(f"VoxBuilder's entry does not claim {PROJECT_TYPE}")
    if not os.path.isfile(os.path.join(folder, "icons", "application-x-rk4500-voice-project.svg")):
        faults.append("no icon for project files")

    validator = shutil.which("desktop-file-validate")
    if validator:
        result = subprocess.run([validator, *[os.path.join(folder, name) for name in entries]],
                                capture_output=True, text=True)
        if result.returncode != 0 or result.stdout.strip():
            faults.append("desktop-file-validate: " + (result.stdout + result.stderr).strip())
    faults += check_mime_database(os.path.join(folder, "rk4500-speechkit.xml"))
    return faults


def check_mime_database(xml):
    updater = shutil.which("update-mime-database")
    if not updater:
        print("update-mime-database is missing (Debian shared-mime-info): MIME database not checked")
        return []
    with tempfile.TemporaryDirectory() as database:
        os.mkdir(os.path.join(database, "packages"))
        shutil.copy(xml, os.path.join(database, "packages"))
        result = subprocess.run([updater, database], capture_output=True, text=True)
        if result.returncode != 0:
            return ["update-mime-database refuses the MIME type: " + result.stderr.strip()]
        with open(os.path.join(database, "globs2"), encoding="utf-8") as file:
            globs = file.read()
        with open(os.path.join(database, "magic"), "rb") as file:
            magic = file.read()
    faults = []
    if f"{PROJECT_TYPE}:*.vxproj" not in globs:
        faults.append("the MIME database does not map *.vxproj to " + PROJECT_TYPE)
    if b"\xff\xff\x01\x00\x04\x00CKey" not in magic:
        faults.append("the MIME database does not know a project file by its first bytes")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("The desktop entries, icons and MIME type are sound.")


if __name__ == "__main__":
    main()
