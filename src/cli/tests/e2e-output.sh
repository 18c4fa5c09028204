#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# The live commands check their output: into a full device (/dev/full) each ends with exit 1
# and the system's reason, listen too when it runs without end; a reader that goes away ends
# listen quietly, by the broken pipe's signal. devices keeps its columns whatever a
# description holds, and no escape sequence of one reaches the terminal.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
startServer

for command in "listen --seconds 1" "listen" "tone A4 --seconds 1 --device tone" "devices"; do
  # shellcheck disable=SC2086
  timeout 60 "$CLI" $command >/dev/full 2>"$DIR/full.err"
  code=$?
  [ "$code" -eq 1 ] || fail "'$command' into /dev/full exited with $code, not 1"
  grep -q "cannot write the output: No space left on device" "$DIR/full.err" ||
    fail "'$command' into /dev/full did not say why: $(cat "$DIR/full.err")"
done

# A pipe whose only reader goes once listen has it open.
mkfifo "$DIR/pipe"
exec 3<>"$DIR/pipe"
"$CLI" listen >"$DIR/pipe" 2>"$DIR/gone.err" 3<&- &
listen=$!
BACKGROUND+=("$listen")
for _ in $(seq 100); do
  [ "$(readlink "/proc/$listen/fd/1" 2>/dev/null)" = "$DIR/pipe" ] && break
  sleep 0.1
done
exec 3<&-
waitForExit "$listen" 60 || fail "listen went on writing to a pipe nobody reads"
[ "$EXIT_CODE" -eq 141 ] || fail "listen ended with $EXIT_CODE, not by the broken pipe's signal (141)"
[ ! -s "$DIR/gone.err" ] || fail "a reader that went away was not passed over quietly: $(cat "$DIR/gone.err")"

pactl load-module module-remap-source master=tone.monitor source_name=odd \
  "source_properties='device.description=\"$(printf 'Tab\there\033[31mred')\"'" >/dev/null || fail "cannot load the odd source"
"$CLI" devices >"$DIR/devices.out" 2>"$DIR/devices.err" || fail "devices failed"
cat "$DIR/devices.out"
grep -q $'\033' "$DIR/devices.out" && fail "an escape sequence reached the terminal"
awk -F'\t' '($1 == "" && NF != 3) || ($1 != "" && NF != 4) { print "broken: " $0; bad = 1 } END { exit bad }' \
  "$DIR/devices.out" || fail "a line of devices lost its columns"
grep -qF 'Tab\there\x1b[31mred' "$DIR/devices.out" || fail "the odd description is not shown escaped"
echo "every output checked"
