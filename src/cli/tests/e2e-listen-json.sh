#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# listen --json while a 440 Hz tone plays: every line is one JSON object with the seven keys in
# order, nulls without a pitch, flushed as it comes (jq reads it through a pipe while listen
# still runs), and the pitched blocks read A4.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
command -v jq >/dev/null || fail "jq is missing (scripts/install-deps installs it)"
startServer
# The tone sounds before listen starts and far longer than it listens, so however late a busy
# machine starts either, every block of the run is heard inside the tone.
tone "$DIR/a4.wav" 440 30
playOnServer "$DIR/a4.wav" tone

# jq reads the pipe as listen writes it: lines held in a buffer would reach it only at the end.
mkfifo "$DIR/feed"
tee "$DIR/raw.out" <"$DIR/feed" | jq -c --unbuffered '[.block, .status, .note]' >"$DIR/seen.out" 2>"$DIR/jq.err" &
reader=$!
BACKGROUND+=("$reader")
"$CLI" listen --json --device tonein --seconds 3 >"$DIR/feed" 2>"$DIR/listen.err" &
listen=$!
BACKGROUND+=("$listen")
waitForLine "$DIR/seen.out" '^\[1,' || fail "no JSON line came through the pipe while listening"
expectExit "$listen" 60 0 "listen --json --seconds 3"
wait "$reader"  # jq ends when the pipe closes

# Blocks dropped because the output fell behind (a busy machine) leave a gap in the numbers and
# are counted on stderr; together with the lines they make the 30 blocks of 3 s.
lines=$(wc -l <"$DIR/seen.out")
missing=$(sed -n 's/.*: \([0-9]*\) blocks missing:.*/\1/p' "$DIR/listen.err")
[ "$(tail -n 1 "$DIR/seen.out" | cut -d, -f1)" = "[30" ] || fail "the last object is not block 30"
[ $((lines + ${missing:-0})) -eq 30 ] || fail "expected 30 blocks for 3 s, got $lines objects and ${missing:-0} missing"
jq -e -s 'all(.[]; (keys_unsorted == ["block","time","status","frequency","note","cents","level"])
                    and (.level >= 0 and .level <= 100)
                    and ((.status == "pitch") == (.note != null and .frequency != null and .cents != null)))' \
  "$DIR/raw.out" >/dev/null || { cat "$DIR/raw.out" >&2; fail "objects without the seven keys in order"; }
pitched=$(grep -c '"pitch","A4"' "$DIR/seen.out")
[ "$pitched" -ge 15 ] || { cat "$DIR/seen.out" >&2; fail "only $pitched blocks read A4"; }
echo "listen --json: $lines objects, $pitched read A4"
