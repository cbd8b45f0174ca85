#!/usr/bin/env python3
"""Writes the inputs of the compile golden cases: one folder per case with its project file, its
sound folder and, for external mode, its external code file; and the code block file all cases
compile with.

Each case is described below in words and values; the project files are written with the
independent writer of tests/project/independent_project.py. The expected images (expected.bin.gz)
are not made here: the golden test writes them when run with VOX_UPDATE_GOLDEN=1, after which they
are read back with `vxtool inspect` and checked by eye before they are committed.

Usage: make_cases.py   (rewrites the case folders beside this script)
"""
import gzip
import math
import os
import pathlib
import shutil
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "project"))
from independent_project import project_bytes  # noqa: E402

ONE_LINE, THREE_LINES, MP3, MATRIX, PARALLEL, EXTENDED, KEY_MODE = range(7)


def wav_bytes(rate, samples):
    data = struct.pack(f"<{len(samples)}h", *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


def tone(count, rate, frequency, amplitude=9000):
    """A short tone that rises and falls, so that every block of the codec has work to do."""
    samples = []
    for n in range(count):
        envelope = math.sin(math.pi * n / count)
        samples.append(int(round(amplitude * envelope * math.sin(2 * math.pi * frequency * n / rate))))
    return samples


def sound(name, rate, count, frequency):
    return {"name": name, "rate": rate, "samples": tone(count, rate, frequency)}


def entry(s):
    return {"kind": 1, "path": "C:\\voice\\" + s["name"], "name": s["name"], "sampleRate": s["rate"],
            "bitsPerSample": 16, "stereo": 0, "lengthMs": len(s["samples"]) * 1000 // s["rate"], "extraInfo": 0}


def missing(name):
    """A playlist entry whose sound is not in the library: it plays the fallback slot."""
    return {"kind": 1, "path": "C:\\voice\\" + name, "name": name, "sampleRate": 8000, "bitsPerSample": 16,
            "stereo": 0, "lengthMs": 100, "extraInfo": 0}


def silence(ms):
    return {"kind": 0, "path": "", "name": "", "sampleRate": 0, "bitsPerSample": 16, "stereo": 0, "lengthMs": ms,
            "extraInfo": 0}


def project(mode, sounds, equations, keys=None, key_equations=None, external=0, dac=1, busy_low=1, pull_high=0):
    playlists = [[] for _ in range(220)]
    for number, playlist in equations.items():
        playlists[number] = playlist
    return {
        "keys": keys or [1] * 24,
        "keyEquations": key_equations or list(range(24)),
        "options": {"externalMode": external, "controlMode": mode, "soundOutput": dac, "busyMode": busy_low,
                    "pullHighResistor": pull_high, "backgroundMusic": 0,
                    "externalBinPath": "C:\\voice\\external.bin" if external else ""},
        "soundLibrary": [entry(s) for s in sounds],
        "equations": playlists,
        "backgroundMusicList": [],
    }


def cases():
    hello = sound("hello.wav", 8000, 260, 440)
    world = sound("world.wav", 16000, 390, 880)
    bell = sound("bell.wav", 22000, 300, 1800)
    low = sound("low.wav", 4000, 130, 300)
    return {
        # One-line mode, DAC, two sounds; equation 0 plays both around a silence.
        "one-line": project(ONE_LINE, [hello, world], {0: [entry(hello), silence(300), entry(world)]}),
        # Three-line mode, PWM, busy High: an equation of silences only, and one sound at 22000 Hz.
        "three-lines": project(THREE_LINES, [bell], {0: [silence(10), silence(1500)], 1: [entry(bell)]},
                               dac=0, busy_low=0),
        # MP3 mode in external mode: keys 8 to 10 on their own functions, the external window filled.
        "mp3-external": project(MP3, [hello], {0: [entry(hello)], 1: [silence(250)]},
                                keys=[1, 2, 3, 4, 5, 6, 7, 1, 2, 3] + [1] * 14, external=1),
        # Matrix 3x8: all 24 keys on their own equations, pull-high resistor on.
        "matrix-3x8": project(MATRIX, [low, hello], {0: [entry(low)], 23: [entry(hello), silence(10000)]},
                              key_equations=[23 - k for k in range(24)], pull_high=1),
        # Parallel port: key 1 on "Edge retrigger" and equation 7, which plays a sound that is not in
        # the library (the fallback slot) between two that are.
        "parallel-fallback": project(PARALLEL, [hello, world],
                                     {7: [entry(world), missing("gone.wav"), entry(hello)]},
                                     key_equations=[7] + list(range(1, 24))),
        # Extended mode with equations in both slot blocks (0 and 130) and a long silence.
        "extended": project(EXTENDED, [world, low], {0: [entry(low)], 130: [entry(world), silence(255999)]}),
        # Key mode with every key function once, three sounds at three rates, the same sound twice
        # in a playlist.
        "key-mode": project(KEY_MODE, [low, hello, bell],
                            {0: [entry(bell), entry(bell)], 1: [silence(999), entry(low)], 2: [entry(hello)]},
                            keys=[k % 8 for k in range(24)]),
    }, {s["name"]: s for s in [hello, world, bell, low]}


def external_code():
    """64 KiB whose second half (the part the image takes) counts up, its first half 0xEE."""
    return bytes([0xEE]) * 0x8000 + bytes((i * 7 + (i >> 8)) & 0xFF for i in range(0x8000))


def code_block():
    """The module's code block stand-in: 256 bytes that count down, so that its place shows."""
    return bytes(255 - i for i in range(256))


def write_case(name, p, sounds):
    folder = HERE / name
    shutil.rmtree(folder, ignore_errors=True)
    sound_folder = folder / (name + ".vxproj.sound")
    sound_folder.mkdir(parents=True)
    (folder / (name + ".vxproj")).write_bytes(project_bytes(p))
    for e in p["soundLibrary"]:
        s = sounds[e["name"]]
        (sound_folder / e["name"]).write_bytes(wav_bytes(s["rate"], s["samples"]))
    if p["options"]["externalMode"]:
        with gzip.GzipFile(folder / "external.bin.gz", "wb", mtime=0) as f:
            f.write(external_code())


def main():
    all_cases, sounds = cases()
    for name, p in all_cases.items():
        write_case(name, p, sounds)
    (HERE / "hx5122_A3_Ext_Spi_Code.bin").write_bytes(code_block())
    print(f"{len(all_cases)} cases written in {HERE}")


if __name__ == "__main__":
    main()
