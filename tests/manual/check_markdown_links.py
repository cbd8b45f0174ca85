#!/usr/bin/env python3
"""Checks the repository's own Markdown pages (the README, the development guide, the benchmarks'
page): every relative link leads to a file or folder of the tree, and the README stays short
enough for a newcomer to read (8 KiB).

Usage: check_markdown_links.py SOURCE_DIR. Prints one line per fault and exits 1 when there is any."""
import os
import re
import sys

PAGES = ["README.md", "docs/development.md", "bench/README.md"]
README_LIMIT = 8 * 1024
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")


def faults_of(source_dir, page):
    path = os.path.join(source_dir, page)
    if not os.path.isfile(path):
        return [f"{page}: missing"]
    with open(path, encoding="utf-8") as file:
        text = file.read()
    faults = []
    for target in LINK.findall(text):
        if re.match(r"^[a-z]+:", target) or target.startswith("#"):
            continue  # outside the tree, or within the page
        resolved = os.path.normpath(os.path.join(os.path.dirname(path), target.split("#")[0]))
        if not os.path.exists(resolved):
            faults.append(f"{page}: the link {target} leads nowhere")
    if page == "README.md" and len(text.encode("utf-8")) > README_LIMIT:
        faults.append(f"README.md: {len(text.encode('utf-8'))} bytes, more than {README_LIMIT}")
    return faults


def main():
    source_dir = sys.argv[1]
    faults = [fault for page in PAGES for fault in faults_of(source_dir, page)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
