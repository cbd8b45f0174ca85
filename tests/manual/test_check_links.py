#!/usr/bin/env python3
"""The manual's link check finds each kind of fault, and passes a sound manual."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_links import check  # noqa: E402


def build(folder, pages, files=()):
    for name, body in pages.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(f"<html><body>{body}</body></html>")
    for name in files:
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "wb").close()


SOUND = {
    "index.html": '<a href="a.html#part">A</a> <img src="images/x.png"> <a href="https://example.org/">web</a>',
    "a.html": '<h2 id="part">Part</h2><a href="#part">again</a><a href="index.html">home</a>',
}

CASES = [
    # (what is wrong, pages replacing the sound ones, expected words of the one fault)
    ("a page that does not exist", {"index.html": '<a href="missing.html">x</a> <a href="a.html">A</a>'},
     "missing.html does not exist"),
    ("a picture that does not exist", {"a.html": '<img src="images/nowhere.png"><a id="part"></a>'},
     "images/nowhere.png does not exist"),
    ("an anchor that does not exist", {"a.html": '<a href="#no-such-anchor">x</a><p id="part"></p>'},
     "no anchor #no-such-anchor"),
    ("a page nothing links to", {"orphan.html": "<p>alone</p>"}, "orphan.html: no link from index.html"),
    ("a link out of the manual", {"a.html": '<a href="../secret.html">x</a><p id="part"></p>'},
     "leads out of the manual"),
]


class LinkCheckTest(unittest.TestCase):
    def check_pages(self, pages):
        with tempfile.TemporaryDirectory() as folder:
            build(folder, pages, ["images/x.png"])
            return check(folder)

    def test_sound_manual_passes(self):
        self.assertEqual(self.check_pages(SOUND), [])

    def test_each_fault_is_found(self):
        for what, changes, expected in CASES:
            with self.subTest(what):
                faults = self.check_pages({**SOUND, **changes})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_missing_index(self):
        self.assertEqual(self.check_pages({"a.html": ""}), ["index.html: missing"])


if __name__ == "__main__":
    unittest.main()
