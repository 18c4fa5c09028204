#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# listen on the remap source while a 440 Hz tone plays: every pitched block reads A4 within 0.1 cent.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
startServer
# The tone sounds before listen starts and far longer than it listens, so however late a busy
# machine starts either, every block of the run is heard inside the tone.
tone "$DIR/a4.wav" 440 30
playOnServer "$DIR/a4.wav" tone

"$CLI" listen --device tonein --seconds 3.5 >"$DIR/listen.out" 2>"$DIR/listen.err" &
listen=$!
BACKGROUND+=("$listen")
expectExit "$listen" 60 0 "listen --seconds 3.5"

lines=$(grep -c '^[0-9]' "$DIR/listen.out")
missing=$(sed -n 's/.*: \([0-9]*\) blocks missing:.*/\1/p' "$DIR/listen.err")
[ "$(tail -n 1 "$DIR/listen.out" | cut -f1)" = 35 ] || fail "the last block is not block 35"
[ $((lines + ${missing:-0})) -eq 35 ] || fail "expected 35 blocks for 3.5 s, got $lines and ${missing:-0} missing"
awk -F'\t' '
  $3 == "pitch" {
    pitched++
    cents = $6 + 0
    if ($5 != "A4" || cents > 0.1 || cents < -0.1) { bad++; print "off: " $0 > "/dev/stderr" }
  }
  END {
    if (pitched < 15) { print "only " pitched + 0 " pitched blocks" > "/dev/stderr"; exit 1 }
    exit bad > 0
  }' "$DIR/listen.out" || { cat "$DIR/listen.out" >&2; fail "the tone did not read A4 within 0.1 cent"; }
echo "listen read A4 on $(grep -c $'\tpitch\t' "$DIR/listen.out") blocks"
