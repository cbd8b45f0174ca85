#!/usr/bin/env python3
"""Checks that the source tree keeps its layers: the lower folders include nothing of the higher.

- common/, media/ and plugins/ include no header of editor/, burner/ or cli/;
- editor/ includes nothing of burner/, and burner/ nothing of editor/.

Usage: check_layering.py SOURCE_DIR   (exit code 1 and one line per offending include)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}

# folder -> the top folders its files must not include from
FORBIDDEN = {
    "common": ("editor", "burner", "cli"),
    "media": ("editor", "burner", "cli"),
    "plugins": ("editor", "burner", "cli"),
    "editor": ("burner",),
    "burner": ("editor",),
}


def violations(root):
    for folder, forbidden in FORBIDDEN.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if match and match.group(1).split("/")[0] in forbidden:
                    yield f"{path.relative_to(root)}:{number}: includes {match.group(1)}"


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
