#!/usr/bin/env python3
"""Checks that every text VoxBuilder shows has a translation in each editor/translations/*.ts:

1. the .ts files are up to date with the sources: lupdate over the window's texts (tr()) and the
   core's marked texts (VOX_TEXT, VOX_TEXT_NOOP) changes nothing in them;
2. no entry is unfinished, vanished or empty, and each translation keeps its source's places
   (%1 ...), its "&" accelerator and the shortcut after its tab.

A core text that is neither marked nor verbatim does not compile where a text for the user is
wanted (common/text.h), so the sources need no check of their own here.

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


def check(source_dir, lupdate, arguments):
    faults = []
    ts_files = sorted(glob.glob(os.path.join(source_dir, "editor/translations/*.ts")))
    if not ts_files:
        return ["no .ts file in editor/translations"]
    for ts_path in ts_files:
        faults += lupdate_faults(ts_path, lupdate, arguments)
        faults += translation_faults(ts_path)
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
