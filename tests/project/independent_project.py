#!/usr/bin/env python3
"""Checks vxtool against an independent writer of the project file format.

Random projects (libraries, playlists, options, long paths in all three length-prefix forms,
some texts in the 16-bit form) are written here from the format description alone. vxtool must
read them back field for field (`vxtool info --json`) and, saving them unchanged
(`vxtool options FILE`), write exactly the bytes this writer gives after rebasing the paths.

Usage: independent_project.py VXTOOL [ROUNDS]
"""
import json
import os
import random
import struct
import subprocess
import sys
import tempfile


def text(value, wide=False):
    data = value.encode("utf-16-le") if wide else value.encode("utf-8")
    n = len(data) // 2 if wide else len(data)
    if wide:
        if n < 0xFF:
            return b"\xff\xfe\xff" + bytes([n]) + data
        if n < 0xFFFF:
            return b"\xff\xfe\xff\xff" + struct.pack("<H", n) + data
        return b"\xff\xfe\xff\xff\xff\xff" + struct.pack("<I", n) + data
    if n < 0xFF:
        return bytes([n]) + data
    if n < 0xFFFE:
        return b"\xff" + struct.pack("<H", n) + data
    return b"\xff\xff\xff" + struct.pack("<I", n) + data


def named(class_name):
    return b"\xff\xff" + struct.pack("<HH", 1, len(class_name)) + class_name.encode("ascii")


def sound_list(entries, wide):
    out = struct.pack("<i", len(entries))
    for e in entries:
        out += struct.pack("<i", e["kind"]) + text(e["path"], wide) + text(e["name"], wide)
        out += struct.pack("<5i", e["sampleRate"], e["bitsPerSample"], e["stereo"], e["lengthMs"], e["extraInfo"])
    return out


def project_bytes(p, wide=False):
    out = named("CKey") + struct.pack("<24i", *p["keys"])
    out += named("CEquation") + struct.pack("<24i", *p["keyEquations"])
    o = p["options"]
    out += named("COptions") + struct.pack("<5i", o["externalMode"], o["controlMode"], o["soundOutput"],
                                           o["busyMode"], o["pullHighResistor"])
    out += text(o["externalBinPath"], wide) + struct.pack("<i", o["backgroundMusic"])
    out += sound_list(p["soundLibrary"], wide)
    for playlist in p["equations"]:
        out += sound_list(playlist, wide)
    out += sound_list(p["backgroundMusicList"], wide)
    return out


def random_int(rng):
    return rng.randint(-2**31, 2**31 - 1)


def random_entry(rng):
    name = rng.choice(["a.wav", "Grüße.wav", "语音.wav", "x" * rng.choice([3, 254, 255, 300, 70000]) + ".wav"])
    folder = "C:\\old\\" + "d" * rng.choice([0, 260, 66000])
    return {"kind": rng.randint(0, 1), "path": folder + "\\" + name, "name": name,
            "sampleRate": random_int(rng), "bitsPerSample": random_int(rng), "stereo": rng.randint(0, 1),
            "lengthMs": random_int(rng), "extraInfo": random_int(rng)}


def random_project(rng):
    equations = [[] for _ in range(220)]
    for _ in range(rng.randint(0, 60)):
        equations[rng.randrange(220)].append(random_entry(rng))
    return {
        "keys": [random_int(rng) for _ in range(24)],
        "keyEquations": [random_int(rng) for _ in range(24)],
        "options": {"externalMode": random_int(rng), "controlMode": random_int(rng), "soundOutput": random_int(rng),
                    "busyMode": random_int(rng), "pullHighResistor": random_int(rng),
                    "backgroundMusic": random_int(rng),
                    "externalBinPath": "e" * rng.choice([0, 10, 254, 255, 65533, 65534, 70000])},
        "soundLibrary": [random_entry(rng) for _ in range(rng.randint(0, 30))],
        "equations": equations,
        "backgroundMusicList": [random_entry(rng) for _ in range(rng.randint(0, 3))],
    }


def rebased(p, sound_folder):
    def rebase(entries):
        return [dict(e, path=sound_folder + "/" + e["name"]) for e in entries]
    return dict(p, soundLibrary=rebase(p["soundLibrary"]), equations=[rebase(q) for q in p["equations"]],
                backgroundMusicList=rebase(p["backgroundMusicList"]))


def check(vxtool, folder, round_number, rng):
    project = random_project(rng)
    wide = round_number % 3 == 2
    path = os.path.join(folder, f"case{round_number}.vxproj")
    with open(path, "wb") as f:
        f.write(project_bytes(project, wide))
    expected = rebased(project, path + ".sound")

    info = json.loads(subprocess.run([vxtool, "info", "--json", path], check=True, capture_output=True).stdout)
    assert info["keys"]["keyFunction"] == expected["keys"], "keys"
    assert info["keyEquations"]["equationNumber"] == expected["keyEquations"], "key equations"
    assert info["options"] == expected["options"], "options"
    assert info["soundLibrary"] == expected["soundLibrary"], "library"
    assert info["backgroundMusicList"] == expected["backgroundMusicList"], "background music"
    for number, playlist in enumerate(expected["equations"]):
        assert info["equations"].get(str(number), []) == playlist, f"equation {number}"

    subprocess.run([vxtool, "options", path], check=True)
    with open(path, "rb") as f:
        assert f.read() == project_bytes(expected), "bytes written back"


def main():
    vxtool = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    rng = random.Random(4500)
    with tempfile.TemporaryDirectory() as folder:
        for round_number in range(rounds):
            check(vxtool, folder, round_number, rng)
    print(f"{rounds} independent project files read and written back")


if __name__ == "__main__":
    main()
