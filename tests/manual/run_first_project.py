#!/usr/bin/env python3
"""Runs the command-line walk-through of the manual's first project as written, on a fresh
machine: a new home folder, no settings, no programmer chosen beforehand. The recordings it
starts from are made here (short tones; the MP3 is a WAV file by that name, which the converter
reads by its content).

Usage: run_first_project.py PROGRAM_FOLDER FIRST_PROJECT_MD
"""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave


def command_block(markdown):
    """The shell block under "The same on the command line"."""
    section = markdown.split("## The same on the command line", 1)[1]
    match = re.search(r"```sh\n(.*?)```", section, re.S)
    if not match:
        sys.exit("no ```sh block under 'The same on the command line'")
    return match.group(1)


def write_tone(path, hertz):
    with wave.open(path, "wb") as tone:
        tone.setnchannels(1)
        tone.setsampwidth(2)
        tone.setframerate(44100)
        tone.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * hertz * i / 44100)))
                                  for i in range(22050)))


def main():
    program_folder, page = os.path.abspath(sys.argv[1]), sys.argv[2]
    with open(page, encoding="utf-8") as text:
        block = command_block(text.read())
    with tempfile.TemporaryDirectory() as home:
        work = os.path.join(home, "work")
        os.makedirs(work)
        for name, hertz in (("hello-recording.mp3", 440), ("ding-recording.wav", 880),
                            ("goodbye-recording.wav", 330)):
            write_tone(os.path.join(work, name), hertz)
        # A fresh machine: only the programs on the path, nothing of the user's settings.
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith(("RK4500_", "XDG_"))}
        environment.update(HOME=home, PATH=program_folder + os.pathsep + environment.get("PATH", ""))
        run = subprocess.run(["bash", "-e", "-x", "-c", block], cwd=work, env=environment,
                             capture_output=True, text=True, timeout=300)
        sys.stdout.write(run.stdout)
        sys.stderr.write(run.stderr)
        if run.returncode != 0:
            sys.exit(f"the walk-through stopped with exit code {run.returncode}")
        if "Download OK" not in run.stdout:
            sys.exit("the download did not end with Download OK")
    print("the first project's command line works as written")


if __name__ == "__main__":
    main()
