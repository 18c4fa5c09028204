#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# The private server of a test that dies before its own stop goes away with it, instead of
# running on beside every later test.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
sleep 60 &
owner=$!
BACKGROUND+=("$owner")

"$SERVER" start "$DIR" "$owner" >/dev/null || fail "the server did not start"
daemon=$(cat "$DIR/pulseaudio.pid")
kill -0 "$daemon" || fail "no daemon"
kill "$owner"
wait "$owner" 2>/dev/null
for _ in $(seq 50); do
  if ! kill -0 "$daemon" 2>/dev/null || [ "$(awk '{ print $3 }' "/proc/$daemon/stat" 2>/dev/null)" = Z ]; then
    echo "the server went with its owner"
    exit 0
  fi
  sleep 0.1
done
fail "the daemon $daemon outlived its owner by 5 s"
