#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# devices lists the remap sources and the sink's monitor; no server is a one-line failure.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"

PULSE_SERVER="unix:$DIR/nothing-here" "$CLI" devices >"$DIR/none.out" 2>"$DIR/none.err"
code=$?
[ "$code" -eq 1 ] || fail "devices without a server exited with $code"
[ "$(wc -l <"$DIR/none.err")" -eq 1 ] || fail "expected one line of reason without a server"
grep -q 'sound server' "$DIR/none.err" || fail "the reason does not name the sound server"

startServer
"$CLI" devices >"$DIR/devices.out" 2>"$DIR/devices.err" || fail "devices failed"
cat "$DIR/devices.out"
grep -qP '^\d+\tTone input\ttonein\tdefault$' "$DIR/devices.out" || fail "tonein is not listed as the default"
grep -qP '^\d+\tMonitor of Tone\ttone\.monitor\t-$' "$DIR/devices.out" || fail "the monitor is not listed"
grep -qP '^\d+\tTone input 2\ttonein2\t-$' "$DIR/devices.out" || fail "tonein2 is not listed"
grep -qP '^\tinput 0\tTone input$' "$DIR/devices.out" || fail "a source without ports shows no input of its own name"
