#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Killing the server during listen ends it with exit 1 and one line of reason, not a crash.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
startServer

"$CLI" listen >"$DIR/listen.out" 2>"$DIR/listen.err" &
listen=$!
BACKGROUND+=("$listen")
waitForLine "$DIR/listen.out" $'^2\t' || fail "listen printed no blocks"
kill -KILL "$(cat "$DIR/pulseaudio.pid")"
expectExit "$listen" 10 1 "listen after the server died"
[ "$(wc -l <"$DIR/listen.err")" -eq 1 ] || fail "expected one line of reason"
grep -q 'went away' "$DIR/listen.err" || fail "the reason does not say the server went away"
cat "$DIR/listen.err"
