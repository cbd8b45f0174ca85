#!/usr/bin/env python3
"""The translation check finds each kind of fault in a small source tree, and passes a sound one.

Usage: test_check_translations.py LUPDATE"""
import os
import subprocess
import sys
import tempfile
import unittest
from html import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_translations import check  # noqa: E402

LUPDATE = sys.argv.pop(1) if len(sys.argv) > 1 else "lupdate"


def lupdate_arguments(root):
    return ["-I", root, os.path.join(root, "editor/ui"), os.path.join(root, "editor/project"), "-tr-function-alias",
            "QT_TRANSLATE_NOOP+=VOX_TEXT", "-locations", "none", "-no-obsolete"]


SOUND = {
    "editor/ui/table.cpp": 'const char *t[] = {QT_TRANSLATE_NOOP("CoreTexts", "Cannot read %1: %2"),\n'
                          '                    QT_TRANSLATE_NOOP("CoreTexts", "&Save\\tCtrl+S")};\n',
    "editor/ui/window.cpp": 'void f() { QCoreApplication::translate("Window", "Sound Length"); }\n',
    "editor/project/reader.cpp": 'Text e = VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg(path).arg(reason);\n',
}
TRANSLATIONS = {"Cannot read %1: %2": "无法读取 %1：%2", "&Save\tCtrl+S": "保存(&S)\tCtrl+S",
                "Sound Length": "声音长度"}

CASES = [
    # (what is wrong, files replacing the sound ones, translations replacing the sound ones,
    #  expected words of a fault)
    ("a new message in the core", {"editor/project/new.cpp": 'error = VOX_TEXT("CoreTexts", "The disk is full");\n'},
     {}, "'The disk is full' is new in the sources"),
    ("a new text of the window", {"editor/ui/dialog.cpp": 'QCoreApplication::translate("Window", "Flash Used");\n'},
     {}, "'Flash Used' is new in the sources"),
    ("an untranslated entry", {}, {"Sound Length": None}, "'Sound Length' has no translation"),
    ("a lost place", {}, {"Cannot read %1: %2": "无法读取 %1"}, "does not keep the places"),
    ("a lost accelerator", {}, {"&Save\tCtrl+S": "保存\tCtrl+S"}, "has no & accelerator"),
    ("a lost shortcut", {}, {"&Save\tCtrl+S": "保存(&S)"}, "does not end with the shortcut"),
]


def ts_file(translations):
    """A .ts of the sound tree's texts with `translations` (None: unfinished)."""
    contexts = {"CoreTexts": ["Cannot read %1: %2", "&Save\tCtrl+S"], "Window": ["Sound Length"]}
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", '<TS version="2.1" language="zh_CN">']
    for context, sources in contexts.items():
        lines += ["<context>", f"    <name>{context}</name>"]
        for source in sources:
            text = translations.get(source)
            translation = (f"<translation>{escape(text)}</translation>" if text
                           else '<translation type="unfinished"></translation>')
            lines += ["    <message>", f"        <source>{escape(source)}</source>", f"        {translation}",
                      "    </message>"]
        lines.append("</context>")
    return "\n".join(lines + ["</TS>", ""])


class TranslationCheckTest(unittest.TestCase):
    def faults(self, extra_files, translations):
        """The check's faults for the sound tree with `translations`, after `extra_files` arrive."""
        with tempfile.TemporaryDirectory() as root:
            write(root, SOUND)
            ts = os.path.join(root, "editor/translations/voxbuilder_zh_CN.ts")
            os.makedirs(os.path.dirname(ts))
            with open(ts, "w", encoding="utf-8") as file:
                file.write(ts_file(translations))
            subprocess.run([LUPDATE, *lupdate_arguments(root), "-ts", ts], capture_output=True, check=True)
            write(root, extra_files)
            return check(root, LUPDATE, lupdate_arguments(root))

    def test_sound_tree_passes(self):
        self.assertEqual(self.faults({}, TRANSLATIONS), [])

    def test_each_fault_is_found(self):
        for what, files, translations, expected in CASES:
            with self.subTest(what):
                faults = self.faults(files, {**TRANSLATIONS, **translations})
                self.assertTrue(any(expected in fault for fault in faults), faults)


def write(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)


if __name__ == "__main__":
    unittest.main()
