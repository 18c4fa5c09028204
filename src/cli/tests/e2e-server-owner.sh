#!/usr/bin/env bash
# The private server of a test that dies before its own stop goes away with it, instead of
# running on beside every later test.
set -uo pipefail
SERVER=$2
DIR=$(mktemp -d "${TMPDIR:-/tmp}/sonorel-e2e.XXXXXX")
sleep 60 &
owner=$!
trap 'kill "$owner" 2>/dev/null; "$SERVER" stop "$DIR"; rm -rf "$DIR"' EXIT

"$SERVER" start "$DIR" "$owner" >/dev/null || { echo "FAIL: the server did not start" >&2; exit 1; }
daemon=$(cat "$DIR/pulseaudio.pid")
kill -0 "$daemon" || { echo "FAIL: no daemon" >&2; exit 1; }
kill "$owner"
wait "$owner" 2>/dev/null
for _ in $(seq 50); do
  if ! kill -0 "$daemon" 2>/dev/null || [ "$(awk '{ print $3 }' "/proc/$daemon/stat" 2>/dev/null)" = Z ]; then
    echo "the server went with its owner"
    exit 0
  fi
  sleep 0.1
done
echo "FAIL: the daemon $daemon outlived its owner by 5 s" >&2
exit 1
