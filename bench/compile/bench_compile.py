#!/usr/bin/env python3
"""Compiles a full project of 510 sounds at 16000 Hz (about 7.5 MiB of encoded data) with vxtool
and, side by side in the same run, encodes the same audio concatenated with
`ffmpeg -c:a adpcm_ima_wav`. Prints the whole-process time ratio (target: at most 0.4), the
number of syncs to the disk one compile makes (target: at most 3; only the image must reach the
disk whole, the encoded sounds are working files) and the compile's peak memory (target: under
64 MiB).

Usage: bench_compile.py PROGRAM_FOLDER [WORK_FOLDER]
PROGRAM_FOLDER holds vxtool, the ToneCodec library, silence10ms.wav and the code file (build/bin).
"""
import json
import os
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "project"))
from independent_project import project_bytes  # noqa: E402

SOUNDS = 510
RATE = 16000
SAMPLES_PER_SOUND = 23833  # 42 bytes per 65 samples: about 15400 encoded bytes each


def make_audio(folder):
    """Speech-band noise shaped by a slow tremolo, as raw 16-bit mono PCM."""
    raw = os.path.join(folder, "all.raw")
    seconds = SOUNDS * SAMPLES_PER_SOUND / RATE + 1
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    f"anoisesrc=d={seconds}:c=pink:r={RATE}:a=0.3,tremolo=f=3:d=0.8,lowpass=f=3400",
                    "-f", "s16le", "-ac", "1", "-ar", str(RATE), raw], check=True)
    with open(raw, "rb") as f:
        audio = f.read()[:SOUNDS * SAMPLES_PER_SOUND * 2]
    with open(raw, "wb") as f:
        f.write(audio)
    return raw, audio


def make_project(folder, audio):
    project_folder = os.path.join(folder, "bench.vxproj")
    project_file = os.path.join(project_folder, "bench.vxproj")
    sound_folder = project_file + ".sound"
    os.makedirs(sound_folder, exist_ok=True)
    library = []
    for i in range(SOUNDS):
        name = f"prompt{i:03d}.wav"
        with wave.open(os.path.join(sound_folder, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(audio[i * SAMPLES_PER_SOUND * 2:(i + 1) * SAMPLES_PER_SOUND * 2])
        library.append({"kind": 1, "path": sound_folder + "/" + name, "name": name, "sampleRate": RATE,
                        "bitsPerSample": 16, "stereo": 0, "lengthMs": SAMPLES_PER_SOUND * 1000 // RATE,
                        "extraInfo": 0})
    equations = [[library[i]] for i in range(220)]
    project = {"keys": [1] * 24, "keyEquations": list(range(24)),
               "options": {"externalMode": 0, "controlMode": 6, "soundOutput": 1, "busyMode": 1,
                           "pullHighResistor": 0, "backgroundMusic": 0, "externalBinPath": ""},
               "soundLibrary": library, "equations": equations, "backgroundMusicList": []}
    with open(project_file, "wb") as f:
        f.write(project_bytes(project))
    return project_file


# Measured from a small helper process: a child's peak includes the memory of the process it was
# forked from, and this script holds the whole audio.
MEASURE = """
import os, subprocess, sys
process = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(process.pid, 0)
print(usage.ru_maxrss if status == 0 else -1)
"""


def peak_memory_kib(command):
    peak = int(subprocess.run([sys.executable, "-c", MEASURE] + command, check=True, capture_output=True,
                              text=True).stdout)
    if peak < 0:
        sys.exit(f"failed: {' '.join(command)}")
    return peak


SYNC_CALLS = "fsync,fdatasync,syncfs,sync,sync_file_range,msync"


def sync_count(command, folder):
    """The calls that wait for the disk, made by `command` and every thread and child of it."""
    log = os.path.join(folder, "strace.txt")
    subprocess.run(["strace", "-f", "-c", "-e", f"trace={SYNC_CALLS}", "-o", log] + command, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    count = 0
    with open(log) as f:
        for line in f:
            words = line.split()
            # Rows: % time, seconds, usecs/call, calls, [errors,] syscall.
            if words and words[-1] in SYNC_CALLS.split(","):
                count += int(words[3])
    return count


def main():
    program = os.path.abspath(sys.argv[1])
    vxtool = os.path.join(program, "vxtool")
    with tempfile.TemporaryDirectory() as scratch:
        folder = sys.argv[2] if len(sys.argv) > 2 else scratch
        raw, audio = make_audio(folder)
        project_file = make_project(folder, audio)
        ours = f"'{vxtool}' compile '{project_file}' --flash 64M"
        # For comparison: far more jobs than cores, to show what oversubscription costs.
        overlapped = ours + " --jobs 16"
        peer = (f"ffmpeg -nostdin -loglevel error -y -f s16le -ar {RATE} -ac 1 -i '{raw}' "
                f"-c:a adpcm_ima_wav '{os.path.join(folder, 'peer.wav')}'")
        results = os.path.join(folder, "hyperfine.json")
        subprocess.run(["hyperfine", "--warmup", "1", "--runs", "5", "--export-json", results, ours, peer, overlapped],
                       check=True)
        with open(results) as f:
            ours_mean, peer_mean, overlapped_mean = (r["mean"] for r in json.load(f)["results"])
        peak = peak_memory_kib([vxtool, "compile", project_file, "--flash", "64M"])
        syncs = sync_count([vxtool, "compile", project_file, "--flash", "64M"], folder)
        image = os.path.getsize(project_file + ".bin")

    print(f"\nimage: {image} bytes from {SOUNDS} sounds of {SAMPLES_PER_SOUND / RATE:.2f} s at {RATE} Hz")
    print(f"compile {ours_mean:.3f} s, ffmpeg adpcm_ima_wav {peer_mean:.3f} s: "
          f"ratio {ours_mean / peer_mean:.2f} (target: at most 0.40)")
    print(f"compile syncs to the disk: {syncs} (target: at most 3)")
    print(f"compile --jobs 16 {overlapped_mean:.3f} s: ratio {overlapped_mean / peer_mean:.2f}")
    print(f"compile peak memory {peak / 1024:.1f} MiB (target: under 64 MiB)")


if __name__ == "__main__":
    main()
