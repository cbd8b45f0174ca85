#!/usr/bin/env python3
"""Checks that the source tree keeps its layers.

- common/, media/ and plugins/ include no header of editor/, burner/ or cli/;
- editor/ includes nothing of burner/, and burner/ nothing of editor/;
- the core folders include no Qt header (the windows, the Qt sound output and the Qt layer may);
- a file of plugins/X/ is included only from plugins/X/ itself, the tests and the benchmarks:
  what a plugin shares with the rest of the tree lives in common/.

Usage: check_layering.py SOURCE_DIR   (exit code 1 and one line per offending include)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w*/\w+)$")
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}

# folder -> the top folders its files must not include from
FORBIDDEN = {
    "common": ("editor", "burner", "cli"),
    "media": ("editor", "burner", "cli"),
    "plugins": ("editor", "burner", "cli"),
    "editor": ("burner",),
    "burner": ("editor",),
}

# Plain C++ without Qt; a subfolder named here under SHOWS_QT may use it.
CORE = ("common", "media", "plugins", "cli", "editor/project", "editor/audio", "editor/image",
        "editor/session", "editor/soundtools", "burner/driver")
SHOWS_QT = ("common/qt",)

# The folders of the programs' code; the tests and the benchmarks may include any plugin's files.
PROGRAM_FOLDERS = ("common", "media", "plugins", "editor", "burner", "cli")


def includes(root, folder):
    """(path, line number, included name) of every include in the source files under folder."""
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if match:
                yield path.relative_to(root), number, match.group(1)


def under(path, folders):
    return any(path.parts[: len(pathlib.PurePath(f).parts)] == pathlib.PurePath(f).parts for f in folders)


def violations(root):
    for folder, forbidden in FORBIDDEN.items():
        for path, number, name in includes(root, folder):
            if name.split("/")[0] in forbidden:
                yield f"{path}:{number}: includes {name}"
    for folder in CORE:
        for path, number, name in includes(root, folder):
            if QT_HEADER.match(name) and not under(path, SHOWS_QT):
                yield f"{path}:{number}: includes the Qt header {name} in a core folder"
    for folder in PROGRAM_FOLDERS:
        for path, number, name in includes(root, folder):
            parts = name.split("/")
            if len(parts) > 2 and parts[0] == "plugins" and not under(path, ["plugins/" + parts[1]]):
                yield f"{path}:{number}: includes {name}, a file of another plugin's own"


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(violations(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) cross the layers")
        return 1
    print("the layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
