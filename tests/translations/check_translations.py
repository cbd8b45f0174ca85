#!/usr/bin/env python3
"""Checks that every text VoxBuilder shows has a translation in each editor/translations/*.ts:

1. the .ts files are up to date with the sources: lupdate over editor/ui (the window's tr() texts
   and the table of the core's texts) changes nothing in them;
2. no entry is unfinished, vanished or empty, and each translation keeps its source's places
   (%1 ...), its "&" accelerator and the shortcut after its tab;
3. every text literal of the core (editor/ outside ui/ and app/, common/, media/) is found in the
   table of the core's texts (a literal built into a template such as "Cannot read " in
   "Cannot read %1: %2"), unless editor/translations/untranslated.txt says it is never shown
   translated; and every line of that list still names a literal of the core.

Usage: check_translations.py SOURCE_DIR LUPDATE [LUPDATE_ARGUMENTS...]
Prints one line per fault and exits 1 when there is any."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sourcetexts  # noqa: E402

CORE_FOLDERS = ["editor/project", "editor/audio", "editor/image", "editor/preview", "editor/session",
                "common", "media"]
# Shared with the run-time libraries and QuickBurner, whose texts are English only: the encoded-sound
# header and the programmer settings.
ENGLISH_ONLY_FILES = {"common/rbfheader.cpp", "common/rbfheader.h", "common/programmersettings.cpp",
                      "common/programmersettings.h"}
CORE_CONTEXT = "CoreTexts"
UNTRANSLATED = "editor/translations/untranslated.txt"


def messages(ts_path):
    """(context, source, translation element) of every message of a .ts file."""
    root = ElementTree.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message.findtext("source") or "", message.find("translation")


def translation_faults(ts_path):
    faults = []
    for context, source, translation in messages(ts_path):
        where = f"{os.path.basename(ts_path)}: {context} {source!r}"
        kind = translation.get("type") if translation is not None else "missing"
        text = translation.text or "" if translation is not None else ""
        if kind in ("unfinished", "vanished", "obsolete", "missing") or not text:
            faults.append(f"{where} has no translation ({kind or 'empty'})")
            continue
        if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
            faults.append(f"{where}: the translation {text!r} does not keep the places of the source")
        if re.search(r"&[^&]", source) and not re.search(r"&[^&]", text):
            faults.append(f"{where}: the translation {text!r} has no & accelerator")
        if "\t" in source and not text.endswith(source[source.index("\t"):]):
            faults.append(f"{where}: the translation {text!r} does not end with the shortcut of the source")
    return faults


def lupdate_faults(ts_path, lupdate, arguments):
    """Runs lupdate over a copy of the .ts: any change means it is not up to date."""
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(ts_path))
        shutil.copyfile(ts_path, copy)
        run = subprocess.run([lupdate, *arguments, "-ts", copy], capture_output=True, text=True)
        if run.returncode != 0:
            return [f"lupdate failed: {run.stderr.strip()}"]
        with open(ts_path, encoding="utf-8") as committed, open(copy, encoding="utf-8") as updated:
            if committed.read() == updated.read():
                return []
        new = {(c, s) for c, s, _ in messages(copy)} - {(c, s) for c, s, _ in messages(ts_path)}
        gone = {(c, s) for c, s, _ in messages(ts_path)} - {(c, s) for c, s, _ in messages(copy)}
        faults = [f"{os.path.basename(ts_path)}: {c} {s!r} is new in the sources" for c, s in sorted(new)]
        faults += [f"{os.path.basename(ts_path)}: {c} {s!r} is no longer in the sources" for c, s in sorted(gone)]
        return faults or [f"{os.path.basename(ts_path)} is not as lupdate writes it"]


def read_untranslated(path):
    """The texts of the list: C-style quoted strings, with // comments."""
    with open(path, encoding="utf-8") as file:
        return {text for _, text in sourcetexts.literals(file.read(), join=False)}


def core_literals(source_dir):
    """(file:line, piece) of every piece of core literal a user could read."""
    found = []
    for folder in CORE_FOLDERS:
        for path in sorted(glob.glob(os.path.join(source_dir, folder, "*.[ch]*"))):
            if os.path.relpath(path, source_dir) in ENGLISH_ONLY_FILES:
                continue
            with open(path, encoding="utf-8") as file:
                source = file.read()
            for line, text in sourcetexts.literals(source):
                for piece in sourcetexts.user_texts(text):
                    found.append((f"{os.path.relpath(path, source_dir)}:{line}", piece))
    return found


def coverage_faults(literals, templates, untranslated):
    faults = []
    for where, piece in literals:
        # A marked text is a template itself; the context it is marked in is no text.
        if piece in untranslated or piece == CORE_CONTEXT or piece in templates:
            continue
        pattern = sourcetexts.as_pattern(piece)
        if not any(pattern.search(template) for template in templates):
            faults.append(f"{where}: {piece!r} is in no template of the core's texts (editor/ui/coretexttable.cpp)"
                          f" nor in {UNTRANSLATED}")
    pieces = {piece for _, piece in literals}
    faults += [f"{UNTRANSLATED}: {text!r} is no longer a literal of the core" for text in sorted(untranslated - pieces)]
    return faults


def check(source_dir, lupdate, arguments):
    faults = []
    ts_files = sorted(glob.glob(os.path.join(source_dir, "editor/translations/*.ts")))
    if not ts_files:
        return ["no .ts file in editor/translations"]
    for ts_path in ts_files:
        faults += lupdate_faults(ts_path, lupdate, arguments)
        faults += translation_faults(ts_path)
        templates = [source for context, source, _ in messages(ts_path) if context == CORE_CONTEXT]
        faults += coverage_faults(core_literals(source_dir), templates,
                                  read_untranslated(os.path.join(source_dir, UNTRANSLATED)))
    return faults


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    faults = check(sys.argv[1], sys.argv[2], sys.argv[3:])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
