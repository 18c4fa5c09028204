#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Two listens in a row on one server, by index and by name; Ctrl-C ends a listen cleanly;
# an unknown device or input is a one-line failure.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
startServer

index=$("$CLI" devices | awk -F'\t' '$3 == "tonein2" { print $1 }')
[ -n "$index" ] || fail "tonein2 not listed"
for device in "$index" "Tone input 2"; do
  "$CLI" listen --device "$device" --input 0 --seconds 0.5 >"$DIR/run.out" 2>"$DIR/run.err" ||
    fail "listen --device '$device' failed"
  [ "$(grep -c '^[0-9]' "$DIR/run.out")" -eq 5 ] || fail "listen --device '$device' did not print 5 blocks"
done

"$CLI" listen >"$DIR/interrupted.out" 2>"$DIR/interrupted.err" &
listen=$!
BACKGROUND+=("$listen")
waitForLine "$DIR/interrupted.out" $'^1\t' || fail "listen printed no blocks"
kill -INT "$listen"
expectExit "$listen" 5 0 "listen after Ctrl-C"

"$CLI" listen --device "No such mic" >/dev/null 2>"$DIR/nodevice.err"
[ $? -eq 1 ] || fail "an unknown device did not exit 1"
grep -q "no such device 'No such mic'" "$DIR/nodevice.err" || fail "the reason does not name the device"
"$CLI" listen --input 3 >/dev/null 2>"$DIR/noinput.err"
[ $? -eq 1 ] || fail "an unknown input did not exit 1"
"$CLI" listen --seconds -1 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--seconds -1 is not a usage error"
