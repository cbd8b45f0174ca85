#!/usr/bin/env python3
"""Two programs, one project: vxtool commands that change a project take turns, and none loses
another's change.

1. Fifty rounds of four writers at once on one project (add, add, playlist, remove): each exits
   0, and afterwards every change is there and the sound folder holds exactly the library's
   copies.
2. A shared holder of the lock lets readers in and keeps writers waiting; a writer waits for a
   holder that lets go, and gives up after 10 s naming the holder's process id.
3. On a read-only bind mount a change is refused with its reason, and reading still works.
4. A lock file that is a hard link to a file elsewhere, or a FIFO, is refused at once, naming it,
   and the file elsewhere keeps its bytes.

Usage: project_lock.py VXTOOL
"""
import fcntl
import json
import os
import subprocess
import sys
import tempfile
import time
import wave

ROUNDS = 50
faults = []


def check(condition, text):
    if not condition:
        faults.append(text)


def write_wav(path):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(8000)
        out.writeframes(b"\x10\x00" * 800)


def run(vxtool, *words):
    return subprocess.run([vxtool, *words], capture_output=True, text=True, timeout=60)


def start(vxtool, *words):
    return subprocess.Popen([vxtool, *words], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def info(vxtool, project):
    done = run(vxtool, "info", project, "--json")
    check(done.returncode == 0, f"info failed: {done.stderr}")
    return json.loads(done.stdout)


def concurrent_writers(vxtool, folder):
    project = os.path.join(folder, "w.vxproj", "w.vxproj")
    check(run(vxtool, "new", os.path.join(folder, "w.vxproj")).returncode == 0, "new failed")
    names = ["base.wav"] + [f"{kind}{i}.wav" for kind in "sar" for i in range(ROUNDS)]
    for name in names:
        write_wav(os.path.join(folder, name))
    first = ["base.wav"] + [f"r{i}.wav" for i in range(ROUNDS)]
    check(run(vxtool, "add", project, *[os.path.join(folder, n) for n in first]).returncode == 0, "add failed")
    for i in range(ROUNDS):
        check(run(vxtool, "playlist", project, str(100 + i), f"r{i}.wav").returncode == 0, "playlist failed")

    for i in range(ROUNDS):
        writers = [start(vxtool, "add", project, os.path.join(folder, f"s{i}.wav")),
                   start(vxtool, "add", project, os.path.join(folder, f"a{i}.wav")),
                   start(vxtool, "playlist", project, str(i), "base.wav"),
                   start(vxtool, "remove", project, f"r{i}.wav")]
        for writer in writers:
            _, err = writer.communicate(timeout=60)
            check(writer.returncode == 0, f"round {i}: {writer.args[1]} exited {writer.returncode}: {err}")

    result = info(vxtool, project)
    library = sorted(entry["name"] for entry in result["soundLibrary"])
    expected = sorted(["base.wav"] + [f"{kind}{i}.wav" for kind in "sa" for i in range(ROUNDS)])
    check(library == expected, f"library after the rounds: {len(library)} sounds, "
                               f"missing {sorted(set(expected) - set(library))}, extra {sorted(set(library) - set(expected))}")
    playlists = {int(number): [entry["name"] for entry in entries] for number, entries in result["equations"].items()}
    check(playlists == {i: ["base.wav"] for i in range(ROUNDS)}, f"playlists after the rounds: {playlists}")
    copies = sorted(os.listdir(project + ".sound"))
    check(copies == expected, f"sound folder holds {len(copies)} files, the library {len(expected)}: "
                              f"orphans {sorted(set(copies) - set(expected))}, missing {sorted(set(expected) - set(copies))}")


def hold(project, operation):
    """Holds the project's lock as another program would, with its record in the lock file."""
    descriptor = os.open(project + ".lock", os.O_RDWR | os.O_CREAT, 0o666)
    fcntl.flock(descriptor, operation)
    os.pwrite(descriptor, f"{os.getpid()} lockholder".ljust(63).encode() + b"\n", 0)
    return descriptor


def waiting_and_refusal(vxtool, folder):
    project = os.path.join(folder, "l.vxproj", "l.vxproj")
    check(run(vxtool, "new", os.path.join(folder, "l.vxproj")).returncode == 0, "new failed")

    reader = hold(project, fcntl.LOCK_SH)
    refused = run(vxtool, "key", project, "1", "--function", "2")
    check(f"in use by lockholder (process {os.getpid()})" in refused.stderr,
          f"the refusal does not name the holder its record names: {refused.stderr!r}")
    started = time.monotonic()
    check(run(vxtool, "info", project).returncode == 0, "info does not share the lock with a reader")
    check(time.monotonic() - started < 5, "info waited for a reader")
    started = time.monotonic()
    refused = run(vxtool, "key", project, "1", "--function", "2")
    waited = time.monotonic() - started
    os.close(reader)
    check(refused.returncode == 1, f"a writer facing a held lock exited {refused.returncode}")
    check(9.5 <= waited < 30, f"the writer gave up after {waited:.1f} s, not 10 s")
    # info's record replaced the holder's in the lock file; the holder is named all the same.
    check(f" (process {os.getpid()})" in refused.stderr, f"the refusal does not name the holder: {refused.stderr!r}")
    check(info(vxtool, project)["keys"]["keyFunction"][0] != 2, "the refused change was made")

    writer = hold(project, fcntl.LOCK_EX)
    started = time.monotonic()
    waiting = start(vxtool, "key", project, "1", "--function", "2")
    time.sleep(1)
    os.close(writer)
    _, err = waiting.communicate(timeout=30)
    check(waiting.returncode == 0, f"a writer did not wait for a holder that let go: {err}")
    check(time.monotonic() - started >= 1, "the writer did not wait")
    check(info(vxtool, project)["keys"]["keyFunction"][0] == 2, "the waiting writer's change is missing")


MOUNTED = """mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 77
"$2" key "$3" 1 --function 2; echo "key=$?"
"$2" info "$3" >/dev/null; echo "info=$?"
"""


def read_only_disk(vxtool, folder):
    project_folder = os.path.join(folder, "r.vxproj")
    project = os.path.join(project_folder, "r.vxproj")
    check(run(vxtool, "new", project_folder).returncode == 0, "new failed")
    before = open(project, "rb").read()
    done = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c", MOUNTED, "sh",
                           project_folder, vxtool, project], capture_output=True, text=True, timeout=60)
    if done.returncode == 77 or "key=" not in done.stdout:
        print(f"read-only disk: skipped, no private read-only mount here: {done.stderr.strip()}")
        return
    check("key=1" in done.stdout, f"a change on a read-only disk was not refused: {done.stdout}")
    check("cannot be written" in done.stderr, f"the refusal does not say why: {done.stderr!r}")
    check("info=0" in done.stdout, f"reading a project on a read-only disk failed: {done.stderr!r}")
    check(open(project, "rb").read() == before, "the read-only project changed")


def lock_file_of_its_own(vxtool, folder):
    project_folder = os.path.join(folder, "l.vxproj")
    project = os.path.join(project_folder, "l.vxproj")
    lock = project + ".lock"
    check(run(vxtool, "new", project_folder).returncode == 0, "new failed")
    outside = os.path.join(folder, "outside.txt")
    with open(outside, "w") as out:
        out.write("a file elsewhere that shares the lock file's name\n")
    for kind, make, says in (("hard link", lambda: os.link(outside, lock), "is a hard link"),
                             ("FIFO", lambda: os.mkfifo(lock), "is a FIFO, not a file")):
        if os.path.lexists(lock):
            os.remove(lock)
        make()
        for words in (("info", project), ("key", project, "1", "--function", "2")):
            try:
                done = run(vxtool, *words)
            except subprocess.TimeoutExpired:
                check(False, f"{words[0]} waited for ever on a {kind} lock file")
                continue
            check(done.returncode == 1, f"{words[0]} with a {kind} lock file exited {done.returncode}")
            check(f"{lock} {says}" in done.stderr, f"{words[0]} does not name the {kind} lock file: {done.stderr!r}")
        check(open(outside).read() == "a file elsewhere that shares the lock file's name\n",
              f"the file elsewhere changed through a {kind} lock file")
    os.remove(lock)


def main():
    vxtool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        concurrent_writers(vxtool, folder)
        waiting_and_refusal(vxtool, folder)
        read_only_disk(vxtool, folder)
        lock_file_of_its_own(vxtool, folder)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
