# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Sourced by the end-to-end tests: a private PulseAudio server in a fresh directory, always
# stopped on exit, and small helpers. Usage: source e2e-common.sh CLI SERVER_SCRIPT
set -uo pipefail

CLI=$1
SERVER=$2
DIR=$(mktemp -d "${TMPDIR:-/tmp}/sonorel-e2e.XXXXXX")
BACKGROUND=()

cleanup() {
  for pid in "${BACKGROUND[@]}"; do
    kill -KILL "$pid" 2>/dev/null
  done
  "$SERVER" stop "$DIR"
  rm -rf "$DIR"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$DIR"/*.err; do
    [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  for f in "$DIR"/*.out; do
    [ -f "$f" ] && { echo "--- $f (last 60 lines)" >&2; tail -n 60 "$f" >&2; }
  done
  exit 1
}

startServer() {
  local exports
  exports=$("$SERVER" start "$DIR" $$) || fail "cannot start a private PulseAudio server"
  eval "$exports"
}

# Waits up to 10 s for FILE to hold a line matching PATTERN.
waitForLine() {
  local file=$1 pattern=$2
  for _ in $(seq 100); do
    grep -q -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to SECONDS for process PID to end; its exit code is in $EXIT_CODE.
waitForExit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      EXIT_CODE=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits up to SECONDS for process PID (WHAT, in the failure) to end with exit code CODE.
expectExit() {
  local pid=$1 seconds=$2 code=$3 what=$4
  waitForExit "$pid" "$seconds" || fail "$what is still running after $seconds s"
  [ "$EXIT_CODE" -eq "$code" ] || fail "$what exited with $EXIT_CODE, not $code"
}

# A 16-bit mono 44100 Hz sine: tone FILE HZ SECONDS
tone() {
  sox -n -r 44100 -c 1 -b 16 "$1" synth "$3" sine "$2" vol 0.5 || fail "sox cannot write $1"
}

# Plays FILE on sink SINK from the server's own sample cache and returns at once: the server
# mixes it in itself, so no client can fall behind and leave gaps on a busy machine.
playOnServer() {
  local name
  name=sample-$(basename "$1")-$$
  pactl upload-sample "$1" "$name" >/dev/null 2>&1 || fail "cannot upload $1 to the server"
  pactl play-sample "$name" "$2" >/dev/null 2>&1 || fail "the server cannot play $1"
}
