#!/usr/bin/env bash
# End to end: the real window (sonorel-scripted, the program with its test driver) under Xvfb,
# listening to a private PulseAudio server that plays 440 Hz. Switches capture on, waits for a note, checks the meter reads A4 near 0 cents, closes
# the window and checks the settings file it wrote.
#   e2e-a440.sh SONOREL_SCRIPTED_BINARY PULSE_TEST_SERVER_SCRIPT
# SONOREL_E2E_SNAPSHOT=FILE.png also saves a picture of the window while the tone plays.
set -uo pipefail

binary=$1
pulse_script=$2
work=$(mktemp -d)
player=
cleanup() {
  [ -n "$player" ] && kill "$player" 2>/dev/null
  "$pulse_script" stop "$work/pulse" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/report.txt" ] && cat "$work/report.txt" >&2; exit 1; }

mkdir -p "$work/pulse" "$work/config"
env_lines=$("$pulse_script" start "$work/pulse" $$) || fail "private PulseAudio server did not start"
eval "$env_lines"
chmod 700 "$work/pulse"

sox -n -r 44100 -c 1 -b 16 "$work/a440.wav" synth 30 sine 440 vol 0.3 || fail "sox"
paplay -d tone "$work/a440.wav" &
player=$!

{
  echo "wait 500"
  echo "click Command1"
  echo "waitnote 10000"
  echo "wait 1500"
  echo "report $work/report.txt"
  [ -n "${SONOREL_E2E_SNAPSHOT:-}" ] && echo "snapshot $SONOREL_E2E_SNAPSHOT"
  echo "close"
} > "$work/script.txt"

SONOREL_TEST_SCRIPT="$work/script.txt" XDG_CONFIG_HOME="$work/config" \
  timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" "$binary"
status=$?
[ $status -eq 0 ] || fail "sonorel exited with $status"
[ -f "$work/report.txt" ] || fail "no report written"

value() { sed -n "s/^$1=//p" "$work/report.txt"; }
note=$(value gauge.note)
cents=$(value gauge.cents)
[ "$(value Command1)" = "ON" ] || fail "capture did not switch on"
case "$note" in A4) ;; *) fail "meter shows '$note', not A4" ;; esac
awk -v c="$cents" 'BEGIN { exit !(c > -0.1 && c < 0.1) }' || fail "meter reads $cents cents, not within 0.1 cent"
[ "$(value keyboard.lit)" = "69" ] || fail "keyboard lights $(value keyboard.lit), not A4 (69)"

ini=$(find "$work/config" -name '*.conf' | head -n 1)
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
