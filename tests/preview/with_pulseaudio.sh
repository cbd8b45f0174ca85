#!/usr/bin/env bash
# Runs a test program against a PulseAudio server of its own, with a null sink, started here and
# ended afterwards. Where no server can start, the program runs with VOX_NO_SOUND_SERVER saying
# why, and the tests that need one are skipped with that reason.
# Usage: with_pulseaudio.sh PROGRAM [ARGUMENTS...]
set -u

if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
  export VOX_NO_SOUND_SERVER="pulseaudio is not installed (scripts/setup.sh installs it)"
  exec "$@"
fi

runtime="$(mktemp -d)"
export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
cleanup() {
  pulseaudio --kill >/dev/null 2>&1
  rm -rf "$runtime"
}
trap cleanup EXIT

if pulseaudio -n --daemonize=yes --exit-idle-time=-1 --load=module-null-sink \
     --load=module-native-protocol-unix >"$runtime/server.log" 2>&1; then
  for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || export VOX_NO_SOUND_SERVER="pulseaudio started but does not answer"
else
  export VOX_NO_SOUND_SERVER="pulseaudio cannot start: $(grep -v '^W:' "$runtime/server.log" | tail -1)"
fi
"$@"
