#!/usr/bin/env python3
"""Random projects made, compiled and played with vxtool and the real speech codec.

For every equation with entries, `vxtool play --equation` must equal, sample for sample, the
concatenation of `vxtool decode` of each slot's bytes (cut from the image by its directory) and the
zeros of each silence; every key of the control mode's key table must play its equation. Then a
truncated image, an image whose equation points past the sound slots and a text file are refused
with their messages and no output file, and so is an output file that is the image itself.

Usage: play_random_projects.py VXTOOL [ROUNDS]
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATES = [4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000]
KEY_TABLES = {
    "one-line": [1, 2, 3, 5, 6, 7, 8, 9, 10],
    "three-lines": [1, 5, 6, 7, 8, 9, 10],
    "mp3": [8, 9, 10],
    "matrix": list(range(1, 25)),
    "parallel": [1],
    "extended": [],
    "key": list(range(1, 11)),
}
DIRECTORY = 0x17000


class VxTool:
    def __init__(self, path):
        self.path = path

    def run(self, *arguments, expect=0):
        run = subprocess.run([self.path, *map(str, arguments)], capture_output=True, text=True)
        assert expect is None or run.returncode == expect, \
            f"vxtool {' '.join(map(str, arguments))}: exit {run.returncode}\n{run.stdout}{run.stderr}"
        return run


def write_wav(path, rate, samples):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(struct.pack(f"<{len(samples)}h", *samples))


def read_wav(path):
    with wave.open(path, "rb") as f:
        return f.getframerate(), list(struct.unpack(f"<{f.getnframes()}h", f.readframes(f.getnframes())))


def random_sound(rng, rate):
    count = int(rate * rng.uniform(0.03, 0.5))
    tones = [(rng.uniform(100, rate / 2.5), rng.uniform(0.05, 0.25)) for _ in range(rng.randint(1, 3))]
    return [max(-32768, min(32767, int(32767 * sum(a * math.sin(2 * math.pi * f * i / rate) for f, a in tones)
                                       + rng.gauss(0, 300)))) for i in range(count)]


def slot_address(image, slot):
    a0, a1, a2 = image[DIRECTORY + 8 * slot + 2:DIRECTORY + 8 * slot + 5]
    return a0 + (a1 - 0x80) * 256 + ((a2 - 0x80) % 256) * 32768


class Round:
    def __init__(self, vxtool, root, number, rng):
        self.vx, self.rng = vxtool, rng
        self.folder = os.path.join(root, f"case{number}")
        os.makedirs(self.folder)
        self.project = os.path.join(self.folder, "p.vxproj", "p.vxproj")
        self.rate = rng.choice(RATES)
        self.decoded = {}

    def make(self):
        rng, vx = self.rng, self.vx
        vx.run("new", os.path.dirname(self.project))
        names = [f"s{i}.wav" for i in range(rng.randint(1, 5))]
        for name in names:
            write_wav(os.path.join(self.folder, name), self.rate, random_sound(rng, self.rate))
        vx.run("add", self.project, *[os.path.join(self.folder, name) for name in names])
        self.playlists = {}
        for equation in rng.sample(range(24), rng.randint(1, 4)):
            items = [rng.choice(names) if rng.random() < 0.6 else
                     f"silence:{rng.choice([rng.randrange(10, 2560, 10), 1000 * rng.randint(1, 3)])}"
                     for _ in range(rng.randint(1, 8))]
            vx.run("playlist", self.project, equation, *items)
            self.playlists[equation] = [names.index(item) if item in names else int(item.split(":")[1]) * -1
                                        for item in items]
        self.mode = rng.choice(list(KEY_TABLES))
        vx.run("options", self.project, "--mode", self.mode)
        self.key_equations = {key: key - 1 for key in range(1, 25)}  # a new project's keys
        for key in rng.sample(KEY_TABLES[self.mode], min(2, len(KEY_TABLES[self.mode]))):
            self.key_equations[key] = rng.choice(list(self.playlists))
            vx.run("key", self.project, key, "--equation", self.key_equations[key])
        vx.run("compile", self.project)
        self.image_path = self.project + ".bin"
        with open(self.image_path, "rb") as f:
            self.image = f.read()

    def slot_samples(self, slot):
        """vxtool decode of the slot's bytes, from its address up to the next slot's."""
        if slot not in self.decoded:
            start, end = slot_address(self.image, slot), slot_address(self.image, slot + 1)
            encoded, wav = os.path.join(self.folder, "slot.rbf"), os.path.join(self.folder, "slot.wav")
            with open(encoded, "wb") as f:
                f.write(self.image[start:end])
            self.vx.run("decode", encoded, wav)
            rate, self.decoded[slot] = read_wav(wav)
            assert rate == self.rate
        return self.decoded[slot]

    def output_rate(self, equation):
        """The project's rate; silence alone plays at the fillers' 8000 Hz."""
        return self.rate if any(item >= 0 for item in self.playlists[equation]) else 8000

    def expected(self, equation):
        samples = []
        for item in self.playlists[equation]:
            samples += self.slot_samples(item) if item >= 0 else [0] * (-item * self.output_rate(equation) // 1000)
        return samples

    def play(self, *what):
        out = os.path.join(self.folder, "out.wav")
        if os.path.exists(out):
            os.remove(out)
        self.vx.run("play", self.image_path, *what, "-o", out)
        return read_wav(out)

    def check(self):
        case = f"{self.mode} at {self.rate} Hz"
        for equation in self.playlists:
            rate, samples = self.play("--equation", equation)
            assert rate == self.output_rate(equation), f"{case}: equation {equation} rendered at {rate} Hz"
            assert samples == self.expected(equation), f"{case}: equation {equation} differs"
        for key in self.rng.sample(KEY_TABLES[self.mode], min(4, len(KEY_TABLES[self.mode]))):
            equation = self.key_equations[key]
            if equation in self.playlists:
                assert self.play("--key", key)[1] == self.expected(equation), f"{case}: key {key}"
            else:
                run = self.vx.run("play", self.image_path, "--key", key, "-o", "unused.wav", expect=1)
                assert "plays nothing" in run.stderr, run.stderr
        if not KEY_TABLES[self.mode]:
            run = self.vx.run("play", self.image_path, "--key", 1, "-o", "unused.wav", expect=1)
            assert "has no key table" in run.stderr, run.stderr
        listing = self.vx.run("play", self.image_path, "--list").stdout
        for equation in self.playlists:
            assert f"\n  {equation}: " in listing, f"{case}: --list lacks equation {equation}\n{listing}"


def check_refusals(vx, last, folder):
    first = min(last.playlists)
    slot = 0x130 + 256 * first
    damaged = {
        "truncated.bin": (last.image[:0x20000], "not a flash size class"),
        "past-the-slots.bin": (last.image[:slot] + bytes([0x44, 0x02, 0x58]) + last.image[slot + 3:],
                               "sound slot 600 does not exist"),
        "notes.txt": (b"This is not a flash image.\n" * 100, "Not a flash image"),
    }
    for name, (content, message) in damaged.items():
        path, out = os.path.join(folder, name), os.path.join(folder, name + ".wav")
        with open(path, "wb") as f:
            f.write(content)
        run = vx.run("play", path, "--equation", first, "-o", out, expect=1)
        assert message in run.stderr, f"{name}: {run.stderr}"
        assert not os.path.exists(out), f"{name}: an output file was written"
    run = vx.run("play", last.image_path, "--equation", first, "-o", last.image_path, expect=1)
    assert "is the image itself" in run.stderr, run.stderr
    with open(last.image_path, "rb") as f:
        assert f.read() == last.image, "the image was overwritten"


def main():
    vx = VxTool(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    rng = random.Random(17)
    with tempfile.TemporaryDirectory() as root:
        for number in range(rounds):
            current = Round(vx, root, number, rng)
            current.make()
            current.check()
        check_refusals(vx, current, root)
    print(f"{rounds} random projects play as their decoded slots and silences")


if __name__ == "__main__":
    main()
