#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# End to end: the real program under Xvfb, on a private PulseAudio server, tuned to quarter-comma
# meantone on C with the strobe shown, listens to its own reference tone: Tuner > Play reference
# plays A4 (no key is lit yet) and the strobe reads A4 in tune; a click on the E4 key changes the
# tone to meantone's E4, which reads in tune too (3.42 cents below equal temperament); choosing
# the item again stops it.
#   e2e-reference.sh SONOREL_BINARY PULSE_TEST_SERVER_SCRIPT
# SONOREL_E2E_PICTURES=DIR also saves the main window, the history and the settings dialog there.
# The private server in a fresh $DIR, stopped on exit, fail() and tone(): the helpers the
# command line's end-to-end tests use, which take the program to run as their first argument.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
binary=$CLI
mkdir -p "$DIR/config/Sonorel"
startServer
printf '[Settings]\ntemperament=meantone\ntemperament_key=C\nstrobe=1\nMainWidth=11400\nMainHeight=6100\n' \
  >"$DIR/config/Sonorel/Sonorel.conf"

pictures=${SONOREL_E2E_PICTURES:-}
{
  echo "wait 500"
  echo "click captureButton"
  echo "trigger playReferenceAction"
  echo "waitnote 10000"
  echo "wait 1500"
  echo "report $DIR/r1.out"
  echo "clickkey 64"
  echo "wait 1500"
  echo "report $DIR/r2.out"
  if [ -n "$pictures" ]; then
    echo "snapshot $pictures/main-strobe.png"
    echo "trigger historyAction"
    echo "wait 800"
    echo "grabwindow historyWindow $pictures/history.png"
    echo "trigger settingsAction"
    echo "wait 500"
    echo "grabwindow settingsDialog $pictures/settings.png"
    echo "closewindow settingsDialog"
  fi
  echo "trigger playReferenceAction"
  echo "wait 300"
  echo "report $DIR/r3.out"
  echo "close"
} >"$DIR/script.txt"

SONOREL_TEST_SCRIPT="$DIR/script.txt" XDG_CONFIG_HOME="$DIR/config" \
  timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" "$binary"
status=$?
[ $status -eq 0 ] || fail "sonorel exited with $status"
for r in r1 r2 r3; do [ -f "$DIR/$r.out" ] || fail "no report $r"; done

value() { sed -n "s/^$2=//p" "$DIR/$1.out"; }
within() { awk -v c="$1" -v w="$2" 'BEGIN { exit !(c > -w && c < w) }'; }
[ "$(value r1 strobe.visible)" = 1 ] || fail "the strobe is not shown in the meter's place"
[ "$(value r1 strobe.note)" = A4 ] || fail "the reference tone reads $(value r1 strobe.note), not A4"
within "$(value r1 strobe.cents)" 0.05 || fail "A4 reads $(value r1 strobe.cents) cents"
[ "$(value r1 keyboard.playing)" = 69 ] || fail "the A4 key is not marked as playing"
[ "$(value r2 strobe.note)" = E4 ] || fail "after the click the tone reads $(value r2 strobe.note), not E4"
within "$(value r2 strobe.cents)" 0.05 || fail "meantone E4 reads $(value r2 strobe.cents) cents in meantone"
within "$(value r2 gauge.cents)" 0.05 || fail "the hidden meter reads $(value r2 gauge.cents) cents"
[ "$(value r2 keyboard.lit)" = 64 ] || fail "the keyboard lights $(value r2 keyboard.lit), not E4"
[ "$(value r2 keyboard.playing)" = 64 ] || fail "the E4 key is not marked as playing"
[ "$(value r3 keyboard.playing)" = -1 ] || fail "choosing Play reference again did not stop it"
echo "PASS: reference A4 read $(value r1 strobe.cents), meantone E4 read $(value r2 strobe.cents) cents"
