#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# End to end: the real window (sonorel-scripted, the program with its test driver) under Xvfb,
# listening to a private PulseAudio server that plays 440 Hz. Switches capture on, waits for a note, checks the meter reads A4 near 0 cents, closes
# the window and checks the settings file it wrote.
#   e2e-a440.sh SONOREL_SCRIPTED_BINARY PULSE_TEST_SERVER_SCRIPT
# SONOREL_E2E_SNAPSHOT=FILE.png also saves a picture of the window while the tone plays.
# The private server in a fresh $DIR, stopped on exit, fail() and tone(): the helpers the
# command line's end-to-end tests use, which take the program to run as their first argument.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
binary=$CLI
mkdir -p "$DIR/config"
startServer

tone "$DIR/a440.wav" 440 30
paplay -d tone "$DIR/a440.wav" &
BACKGROUND+=("$!")

{
  echo "wait 500"
  echo "watch $DIR/readings.out"
  echo "click captureButton"
  echo "waitnote 10000"
  echo "wait 3000"
  echo "report $DIR/report.out"
  [ -n "${SONOREL_E2E_SNAPSHOT:-}" ] && echo "snapshot $SONOREL_E2E_SNAPSHOT"
  echo "close"
} > "$DIR/script.txt"

SONOREL_TEST_SCRIPT="$DIR/script.txt" XDG_CONFIG_HOME="$DIR/config" \
  timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" "$binary"
status=$?
[ $status -eq 0 ] || fail "sonorel exited with $status"
[ -f "$DIR/report.out" ] || fail "no report written"

value() { sed -n "s/^$1=//p" "$DIR/report.out"; }
note=$(value gauge.note)
cents=$(value gauge.cents)
[ "$(value captureButton)" = "ON" ] || fail "capture did not switch on"
case "$note" in A4) ;; *) fail "meter shows '$note', not A4" ;; esac
awk -v c="$cents" 'BEGIN { exit !(c > -0.1 && c < 0.1) }' || fail "meter reads $cents cents, not within 0.1 cent"
[ "$(value keyboard.lit)" = "69" ] || fail "keyboard lights $(value keyboard.lit), not A4 (69)"
# A steady tone reads live from its first reading to the last: never greyed, never let go, also
# when the machine is busy and blocks come late or are lost.
# (The window closes at the end of the script: the reading let go then is no gap.)
awk '$2 == "live" { if (gap) bad = 1; live = 1; gap = "" } live && $2 != "live" && !gap { gap = $0 }
     END { if (bad) print "a gap in the note"; exit bad || !live }' \
  "$DIR/readings.out" || fail "the steady tone did not read live throughout"

ini=$(find "$DIR/config" -name '*.conf' | head -n 1)
[ -n "$ini" ] || fail "no settings file under XDG_CONFIG_HOME"
grep -q '^transpose=Piano$' "$ini" || fail "transpose not saved: $(cat "$ini")"
grep -q '^noise_filter=500$' "$ini" || fail "noise_filter not saved: $(cat "$ini")"
# The first-start size shows every control: at least 11200 x 6000 twips.
width=$(sed -n 's/^MainWidth=//p' "$ini")
height=$(sed -n 's/^MainHeight=//p' "$ini")
awk -v w="$width" -v h="$height" 'BEGIN { exit !(w >= 11200 && h >= 6000) }' \
  || fail "first-start size ${width} x ${height} twips does not show every control: $(cat "$ini")"
grep -q '^MainLeft=1000$' "$ini" || fail "MainLeft not saved: $(cat "$ini")"
echo "PASS: meter $note at $cents cents; $(value blocks) blocks; settings saved in $ini"
