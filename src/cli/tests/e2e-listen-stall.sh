#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# A server that stops sending during `listen --seconds` (here: stopped with SIGSTOP after 1.5 s
# of a 5 s run) ends listen with exit 1 and one line saying so, not a short run passed off as a
# whole one. Without --seconds, listen says when the sound stops and when it comes back, and
# goes on. How soon the stall shows is measured by bench/stall-rule, not here: the waits below
# only keep a hang from holding the run.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
startServer
daemon=$(cat "$DIR/pulseaudio.pid")

"$CLI" listen --seconds 5 >"$DIR/listen.out" 2>"$DIR/listen.err" &
listen=$!
BACKGROUND+=("$listen")
waitForLine "$DIR/listen.out" $'^15\t' || fail "listen printed no 15 blocks"
kill -STOP "$daemon"
waitForExit "$listen" 60
ended=$?
kill -CONT "$daemon"
[ $ended -eq 0 ] || fail "listen did not end while the server was stopped"
[ "$EXIT_CODE" -eq 1 ] || fail "listen exited with $EXIT_CODE, not 1"
[ "$(wc -l <"$DIR/listen.err")" -eq 1 ] || fail "expected one line of reason"
grep -q "no sound came from 'Tone input' for a second, after [0-9]* of 50 blocks" "$DIR/listen.err" ||
  fail "the reason does not say the sound stopped"
cat "$DIR/listen.err"

"$CLI" listen >"$DIR/endless.out" 2>"$DIR/endless.err" &
listen=$!
BACKGROUND+=("$listen")
waitForLine "$DIR/endless.out" $'^5\t' || fail "an endless listen printed no 5 blocks"
kill -STOP "$daemon"
waitForLine "$DIR/endless.err" "no sound is coming from 'Tone input'" || { kill -CONT "$daemon"; fail "the stall was not said"; }
kill -CONT "$daemon"
waitForLine "$DIR/endless.err" "sound from 'Tone input' is coming again" || fail "the sound's return was not said"
kill -INT "$listen"
expectExit "$listen" 60 0 "listen after Ctrl-C"
cat "$DIR/endless.err"
