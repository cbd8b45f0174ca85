#!/usr/bin/env python3
"""Checks that the source tree keeps its layers.

- common/, media/ and plugins/ include no header of editor/, burner/ or cli/;
- editor/ includes nothing of burner/, and burner/ nothing of editor/;
- the core folders include no Qt header (<QString>, <QtCore>, <QtCore/qobject.h>, <qstring.h>)
  and nothing of the folders that are all Qt (the windows, the programs' start, the Qt layer);
- a file of plugins/X/ is included only from plugins/X/ itself, the tests and the benchmarks:
  what a plugin shares with the rest of the tree lives in common/.

The build enforces the same layers for every source file it compiles: each target sees only its
own folder and the folders of the libraries it links, and only the targets linking Qt see Qt's
headers (cmake/VoxTargets.cmake). This check keeps the rules where the build cannot see them: in a
header, which is compiled only with the targets that include it (a core header included only by a
window compiles with the window's include folders), and by folder, so a file keeps its folder's
rules whichever target compiles it. The folders that mix a Qt-free library with its windows
(editor/preview, burner/download, burner/controls) are left to the build.

Usage: check_layering.py SOURCE_DIR   (exit code 1 and one line per offending include)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
# <QFile>, <QtCore> (a module's header), <QtCore/QFile>, <QtCore/qfile.h>, <qfile.h>
QT_HEADER = re.compile(r"^(Qt[A-Z]\w*/)?(Q[A-Za-z]\w*|q\w+\.h)$")
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}

# top folder -> the top folders its files must not include from
FORBIDDEN = {
    "common": ("editor", "burner", "cli"),
    "media": ("editor", "burner", "cli"),
    "plugins": ("editor", "burner", "cli"),
    "editor": ("burner",),
    "burner": ("editor",),
}

# Plain C++ without Qt, apart from their subfolders named in QT_FOLDERS.
CORE = ("common", "media", "plugins", "cli", "editor/project", "editor/audio", "editor/image",
        "editor/session", "editor/soundtools", "burner/driver", "burner/pack")
# Qt code only: the shared Qt layer, the windows and the programs' start.
QT_FOLDERS = ("common/qt", "editor/ui", "editor/app", "burner/pack/ui", "burner/app")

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


def offence(path, name):
    """Which layer the include of name in the file at path crosses, or None."""
    top = name.split("/")[0]
    if top in FORBIDDEN.get(path.parts[0], ()):
        return f"includes {name}"
    if under(path, CORE) and not under(path, QT_FOLDERS):
        if QT_HEADER.match(name):
            return f"includes the Qt header {name} in a core folder"
        if under(pathlib.PurePath(name), QT_FOLDERS):
            return f"includes {name}, Qt code, in a core folder"
    parts = name.split("/")
    if len(parts) > 2 and top == "plugins" and not under(path, ["plugins/" + parts[1]]):
        return f"includes {name}, a file of another plugin's own"
    return None


def violations(root):
    for folder in PROGRAM_FOLDERS:
        for path, number, name in includes(root, folder):
            found = offence(path, name)
            if found:
                yield f"{path}:{number}: {found}"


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
