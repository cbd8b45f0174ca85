#!/usr/bin/env python3
"""Checks a built HTML manual: every link and picture resolves, every #anchor exists in its page,
and every page can be reached from index.html.

Usage: check_links.py MANUAL_DIR. Prints one line per fault and exits 1 when there is any."""
import os
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit


class PageScan(HTMLParser):
    """The ids a page defines and the references (tag, target) it makes."""

    def __init__(self):
        super().__init__()
        self.ids = set()
        self.references = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        for name in ("id", "name") if tag == "a" else ("id",):
            if attributes.get(name):
                self.ids.add(attributes[name])
        for name in ("href", "src"):
            if attributes.get(name) is not None:
                self.references.append((tag, attributes[name]))


def scan(path):
    page = PageScan()
    with open(path, encoding="utf-8") as file:
        page.feed(file.read())
    return page


def check(manual_dir):
    manual_dir = os.path.realpath(manual_dir)
    faults = []
    pages = {}
    for folder, _, names in os.walk(manual_dir):
        for name in names:
            if name.endswith(".html"):
                path = os.path.join(folder, name)
                pages[path] = scan(path)
    index = os.path.join(manual_dir, "index.html")
    if index not in pages:
        return ["index.html: missing"]

    reached, waiting = {index}, [index]
    while waiting:
        page_path = waiting.pop()
        for tag, reference in pages[page_path].references:
            parts = urlsplit(reference)
            if parts.scheme or parts.netloc:
                continue  # outside the manual
            where = os.path.relpath(page_path, manual_dir)
            target = page_path if not parts.path else os.path.realpath(
                os.path.join(os.path.dirname(page_path), unquote(parts.path)))
            if not target.startswith(manual_dir + os.sep):
                faults.append(f"{where}: <{tag}> {reference} leads out of the manual")
            elif not os.path.isfile(target):
                faults.append(f"{where}: <{tag}> {reference} does not exist")
            elif parts.fragment and (target not in pages or unquote(parts.fragment) not in pages[target].ids):
                faults.append(f"{where}: <{tag}> {reference}: no anchor #{parts.fragment} in its page")
            elif target in pages and target not in reached:
                reached.add(target)
                waiting.append(target)
    for page_path in sorted(set(pages) - reached):
        faults.append(f"{os.path.relpath(page_path, manual_dir)}: no link from index.html leads to it")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("Every link and picture of the manual resolves.")


if __name__ == "__main__":
    main()
