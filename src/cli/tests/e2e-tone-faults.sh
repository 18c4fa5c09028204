#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# tone is always stoppable: with the server stopped (SIGSTOP) a timed tone ends with exit 1 and
# a line saying why, Ctrl-C or SIGTERM ends an endless one (its fade is waited for a second at
# most), and a second Ctrl-C ends it at once. An output unloaded while the tone plays is said
# in words. The waits only keep a hang from holding the run.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
startServer
daemon=$(cat "$DIR/pulseaudio.pid")

# startTone NAME [tone arguments]: in the background, once it says it plays; its pid in $TONE.
startTone() {
  local name=$1
  shift
  "$CLI" tone "$@" >"$DIR/$name.out" 2>"$DIR/$name.err" &
  TONE=$!
  BACKGROUND+=("$TONE")
  waitForLine "$DIR/$name.out" 'Hz' || fail "tone $name did not start"
}

startTone timed A4 --seconds 3 --device tone
kill -STOP "$daemon"
waitForExit "$TONE" 60
ended=$?
kill -CONT "$daemon"
[ $ended -eq 0 ] || fail "a timed tone did not end while the server was stopped"
[ "$EXIT_CODE" -eq 1 ] || fail "a timed tone cut short by a stall exited with $EXIT_CODE, not 1"
grep -q "stopped taking the tone's sound" "$DIR/timed.err" || fail "the stall was not said: $(cat "$DIR/timed.err")"

for stop in "INT" "TERM" "INT INT"; do
  startTone "endless-${stop// /-}" 330 --device tone
  kill -STOP "$daemon"
  for s in $stop; do kill -"$s" "$TONE"; done
  waitForExit "$TONE" 60
  ended=$?
  kill -CONT "$daemon"
  [ $ended -eq 0 ] || fail "SIG$stop did not end an endless tone while the server was stopped"
  [ "$EXIT_CODE" -eq 0 ] || fail "SIG$stop ended the tone with $EXIT_CODE, not 0"
done

pactl load-module module-null-sink sink_name=extra >"$DIR/module" 2>&1 || fail "cannot load a second sink"
startTone unloaded 330 --device extra
pactl unload-module "$(cat "$DIR/module")" || fail "cannot unload the second sink"
expectExit "$TONE" 60 1 "a tone whose output went away"
grep -q 'The output "extra" went away while the tone played' "$DIR/unloaded.err" ||
  fail "the output's going is not said in words: $(cat "$DIR/unloaded.err")"
! grep -q "Entity killed" "$DIR/unloaded.err" || fail "libpulse's words reached the user"
echo "tone stopped in every case"
