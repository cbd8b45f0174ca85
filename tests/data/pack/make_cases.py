#!/usr/bin/env python3
"""Writes the inputs of the packed-image golden cases: one folder per case with its sound files,
its pictures and `arguments.txt`, the words given to `vxtool pack` (one a line; a word naming a
file of the folder stands for that file).

Every sound is at a rate other than the case's target rate, so that each case resamples: the
expected images hold the resampler's exact output. The MP3 file is made with ffmpeg (libmp3lame)
once and kept; run again, this script rewrites it only when it is missing.

The expected images (expected.bin.gz) are not made here: the golden test writes them when run
with VOX_UPDATE_GOLDEN=1, after which they are read back with `vxtool inspect` before they are
committed.

Usage: make_cases.py   (rewrites the case folders beside this script)
"""
import math
import os
import pathlib
import struct
import subprocess
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def wav_bytes(rate, channels, frames):
    """16-bit PCM; `frames` is a list of tuples, one value per channel."""
    data = b"".join(struct.pack(f"<{channels}h", *frame) for frame in frames)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * 2 * channels, 2 * channels, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


def sweep(rate, seconds, start, end, amplitude=12000):
    """A rising tone that fades in and out: every band of the resampler and the codec has work."""
    count = int(rate * seconds)
    phase = 0.0
    values = []
    for n in range(count):
        frequency = start + (end - start) * n / count
        phase += 2 * math.pi * frequency / rate
        values.append(int(round(amplitude * math.sin(math.pi * n / count) * math.sin(phase))))
    return values


def mono(values):
    return [(v,) for v in values]


def stereo(left, right):
    return list(zip(left, right))


def png_bytes(width, height, pixel):
    """An RGB PNG; `pixel(x, y)` gives (r, g, b)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def bmp_bytes(width, height, pixel):
    """A 24-bit BMP, rows bottom up, each padded to four bytes."""
    pad = (4 - width * 3 % 4) % 4
    rows = b"".join(b"".join(bytes(reversed(pixel(x, y))) for x in range(width)) + b"\0" * pad
                    for y in reversed(range(height)))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info)) + info + rows


def gradient(x, y):
    return (x * 4 % 256, y * 4 % 256, 128)


def rings(x, y):
    d = int(math.hypot(x - 40, y - 30))
    return (255, 255, 255) if d // 6 % 2 else (200, 30, 30)


def write_mp3(path):
    if path.exists():
        return
    source = path.with_suffix(".source.wav")
    source.write_bytes(wav_bytes(44100, 1, mono(sweep(44100, 0.3, 300, 3000))))
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", str(source), "-c:a", "libmp3lame",
                    "-b:a", "48k", "-map_metadata", "-1", "-write_xing", "0", str(path)], check=True)
    source.unlink()


# name -> (what it covers, files, arguments)
CASES = {
    "apm-sounds": (
        "APM at 8000 Hz, default clock: a 22050 Hz stereo WAV mixed down and an MP3 at 44100 Hz; no pictures",
        {"speech.wav": lambda: wav_bytes(22050, 2, stereo(sweep(22050, 0.25, 200, 2500),
                                                          sweep(22050, 0.25, 2500, 200, 6000)))},
        ["--audio", "speech.wav", "tone.mp3", "--format", "apm", "--rate", "8000"]),
    "apm-pictures": (
        "APM at 6000 Hz from an 11025 Hz WAV at 0x100, a PNG at 0x4000 on a blue background",
        {"tone.wav": lambda: wav_bytes(11025, 1, mono(sweep(11025, 0.2, 400, 1800))),
         "logo.png": lambda: png_bytes(80, 60, gradient)},
        ["--audio", "tone.wav", "--image", "logo.png", "--format", "apm", "--rate", "6000",
         "--audio-start", "0x100", "--image-start", "0x4000", "--background", "0,0,255"]),
    "mdm-sounds": (
        "MDM at 16000 Hz from a 44100 Hz WAV, a 12 MHz clock; no pictures",
        {"speech.wav": lambda: wav_bytes(44100, 1, mono(sweep(44100, 0.2, 150, 6000)))},
        ["--audio", "speech.wav", "--format", "mdm", "--rate", "16000", "--clock", "12000000"]),
    "mdm-pictures": (
        "MDM at 8000 Hz: a 16000 Hz WAV and the MP3, then a PNG and a BMP from 0x8000",
        {"short.wav": lambda: wav_bytes(16000, 1, mono(sweep(16000, 0.15, 500, 4000))),
         "logo.png": lambda: png_bytes(80, 60, gradient),
         "rings.bmp": lambda: bmp_bytes(90, 70, rings)},
        ["--audio", "short.wav", "tone.mp3", "--image", "logo.png", "rings.bmp", "--format", "mdm",
         "--rate", "8000", "--image-start", "0x8000"]),
}


def main():
    for name, (about, files, arguments) in CASES.items():
        folder = HERE / name
        folder.mkdir(exist_ok=True)
        for file_name, make in files.items():
            (folder / file_name).write_bytes(make())
        if "tone.mp3" in arguments:
            write_mp3(folder / "tone.mp3")
        (folder / "arguments.txt").write_text("\n".join(arguments) + "\n")
        print(f"{name}: {about}")


if __name__ == "__main__":
    main()
