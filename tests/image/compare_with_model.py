#!/usr/bin/env python3
"""Compiles random projects with `vxtool compile` and compares every image byte for byte with the
independent model in imagemodel.py.

vxtool runs from a program folder of its own, beside a stand-in codec library whose encoding of a
file is the file's bytes, a random 68-byte silence10ms.wav and a code file of random length. The
projects are written by the independent project writer of tests/project.

Usage: compare_with_model.py VXTOOL FAKE_CODEC [ROUNDS]
"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "project"))
from imagemodel import build_image, equation_codes  # noqa: E402
from independent_project import project_bytes  # noqa: E402

RATES = [4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000, 11025, 0]
FLASH = ["64M", "32M", "16M", "8M", "4M", "2M"]


def entry(kind, name="", path="", rate=0, length=0):
    return {"kind": kind, "path": path, "name": name, "sampleRate": rate, "bitsPerSample": 16, "stereo": 0,
            "lengthMs": length, "extraInfo": 0}


def random_silence(rng):
    length = rng.choice([rng.randrange(10, 2560, 10), 1000 * rng.randint(1, 10), rng.randint(-5, 30000)])
    return entry(rng.choice([0, 0, 0, 7]), length=length)


def random_playlist(rng, library, sound_folder):
    playlist = []
    while True:
        if library and rng.random() < 0.6:
            item = dict(rng.choice(library))
        elif rng.random() < 0.1:
            item = entry(1, "missing.wav", sound_folder + "/missing.wav", 8000, 100)  # plays slot 509
        else:
            item = random_silence(rng)
        if len(equation_codes(playlist + [item], library)) > 256:
            return playlist
        playlist.append(item)
        if rng.random() < 0.15:
            return playlist


def random_library(rng, sound_folder):
    count = rng.choice([0, rng.randint(1, 8), rng.randint(1, 60)])
    library, sizes = [], {}
    for i in range(count):
        name = f"s{i}.wav"
        library.append(entry(1, name, sound_folder + "/" + name, rng.choice(RATES), rng.randint(1, 5000)))
        sizes[name] = rng.randint(100000, 400000) if rng.random() < 0.08 else rng.randint(1, 4000)
    while sum(sizes.values()) > 7_500_000:  # stays below the last sound address 0x7FFFFF
        largest = max(sizes, key=sizes.get)
        sizes[largest] //= 2
    return library, sizes


def random_options(rng, folder):
    external = rng.choice([0, 0, 1, 2])
    external_path, external_bytes = "", None
    if external == 1 and rng.random() < 0.8:
        external_bytes = rng.randbytes(rng.choice([65535, 65536, 70000]))
        external_path = os.path.join(folder, "external.bin")
        with open(external_path, "wb") as f:
            f.write(external_bytes)
    options = {"externalMode": external, "controlMode": rng.choice(list(range(7)) * 3 + [9, -1]),
               "soundOutput": rng.choice([0, 1, 2]), "busyMode": rng.choice([0, 1]),
               "pullHighResistor": rng.choice([0, 1, 5]), "backgroundMusic": 0, "externalBinPath": external_path}
    return options, external_bytes


def random_project(rng, folder, project_file):
    sound_folder = project_file + ".sound"
    os.makedirs(sound_folder)
    library, sizes = random_library(rng, sound_folder)
    encoded = {}
    for sound in library:
        encoded[sound["path"]] = rng.randbytes(sizes[sound["name"]])
        with open(sound["path"], "wb") as f:
            f.write(encoded[sound["path"]])
    equations = [[] for _ in range(220)]
    filled = rng.choice([0, rng.randint(1, 12), 220])
    for number in rng.sample(range(220), filled) if filled < 220 else range(220):
        equations[number] = random_playlist(rng, library, sound_folder) or [random_silence(rng)]
    options, external_bytes = random_options(rng, folder)
    project = {"keys": [rng.randint(-2, 16) for _ in range(24)], "keyEquations": [rng.randint(-1, 222) for _ in range(24)],
               "options": options, "soundLibrary": library, "equations": equations, "backgroundMusicList": []}
    return project, encoded, external_bytes


def program_folder(root, vxtool, codec, rng):
    folder = os.path.join(root, "program")
    os.makedirs(folder)
    shutil.copy(vxtool, os.path.join(folder, "vxtool"))
    shutil.copy(codec, os.path.join(folder, "libToneCodec.so"))
    silence = rng.randbytes(68)
    with open(os.path.join(folder, "silence10ms.wav"), "wb") as f:
        f.write(silence)
    return folder, silence


def check(program, silence, root, round_number, rng):
    code = rng.randbytes(rng.choice([256, 300, rng.randint(0, 255)]))
    with open(os.path.join(program, "hx5122_A3_Ext_Spi_Code.bin"), "wb") as f:
        f.write(code)
    folder = os.path.join(root, f"case{round_number}.vxproj")
    os.makedirs(folder)
    project_file = os.path.join(folder, f"case{round_number}.vxproj")
    project, encoded, external_bytes = random_project(rng, root, project_file)
    with open(project_file, "wb") as f:
        f.write(project_bytes(project))
    flash = rng.randrange(6)
    jobs = rng.choice([1, 2, 5])

    run = subprocess.run([os.path.join(program, "vxtool"), "compile", project_file, "--flash", FLASH[flash],
                          "--jobs", str(jobs)], capture_output=True, text=True)
    with open(project_file + ".bin", "rb") as f:
        image = f.read()
    model = build_image({**project, "library": project["soundLibrary"]}, encoded, silence, code, flash, external_bytes)
    case = f"round {round_number}: {run.stderr.strip()}"
    assert len(image) == len(model), f"{case}: length {len(image):#x}, model {len(model):#x}"
    first = next((i for i in range(len(model)) if image[i] != model[i]), None)
    assert first is None, f"{case}: first difference at {first:#x}"
    window_missing = project["options"]["externalMode"] == 1 and (external_bytes is None or len(external_bytes) < 65536)
    assert (run.returncode != 0) == window_missing, f"{case}: exit code {run.returncode}"
    assert not [n for n in os.listdir(project_file + ".sound") if ".rbf" in n], f"{case}: encoded files left"
    check_inspect(program, project, project_file + ".bin", model, case)


def check_inspect(program, project, image_path, model, case):
    """The inspector reads every slot address back; a clean project's image shows no problem."""
    run = subprocess.run([os.path.join(program, "vxtool"), "inspect", "--json", image_path], capture_output=True, text=True)
    report = json.loads(run.stdout)
    for slot in report["slots"]:
        entry = model[0x17000 + 8 * slot["slot"]:0x17000 + 8 * slot["slot"] + 5]
        assert slot["address"] == entry[2] + (entry[3] - 0x80) * 256 + ((entry[4] - 0x80) % 256) * 32768, case
    options = project["options"]
    expected = ("external code window at 0x8000 is empty", "named at byte 30")  # a missing window, a small flash
    unexpected = [p for p in report["problems"] if not p.endswith(expected)]
    writes_nothing = any(e["kind"] != 1 and e["lengthMs"] <= 0 for q in project["equations"] for e in q)
    if 0 <= options["controlMode"] <= 6 and options["externalMode"] in (0, 1) and not writes_nothing:
        assert not unexpected, f"{case}: inspect found {unexpected}"


def main():
    vxtool, codec = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 16
    rng = random.Random(4500)
    with tempfile.TemporaryDirectory() as root:
        program, silence = program_folder(root, vxtool, codec, rng)
        for round_number in range(rounds):
            check(program, silence, root, round_number, rng)
    print(f"{rounds} random projects compiled by vxtool match the independent model")


if __name__ == "__main__":
    main()
