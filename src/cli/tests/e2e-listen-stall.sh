#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# A server that stops sending during `listen --seconds` (here: stopped with SIGSTOP after
# 1.5 s of a 5 s run) ends listen with exit 1 and one line saying so, not a short run passed off
# as a whole one.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
startServer
daemon=$(cat "$DIR/pulseaudio.pid")

"$CLI" listen --seconds 5 >"$DIR/listen.out" 2>"$DIR/listen.err" &
listen=$!
BACKGROUND+=("$listen")
waitForLine "$DIR/listen.out" $'^15\t' || fail "listen printed no 15 blocks"
kill -STOP "$daemon"
waitForExit "$listen" 4
ended=$?
kill -CONT "$daemon"
[ $ended -eq 0 ] || fail "listen is still running 4 s after the server stopped"
[ "$EXIT_CODE" -eq 1 ] || fail "listen exited with $EXIT_CODE, not 1"
[ "$(wc -l <"$DIR/listen.err")" -eq 1 ] || fail "expected one line of reason"
grep -q "no sound came from 'Tone input' for 200 ms" "$DIR/listen.err" || fail "the reason does not say the sound stopped"
cat "$DIR/listen.err"
