#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# sonorel-cli tone played into the sink `tone` is read back by listen on `tonein`: A4 at two
# references, and a meantone E4 read in meantone and in equal temperament at once. Ctrl-C
# ends an endless tone, which the server holds most of a second of; a bad note, sink, server or scale file is a one-line failure.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"

# expectReading FILE NOTE CENTS: at least 10 pitched blocks read NOTE within 0.05 cent of CENTS.
expectReading() {
  awk -F'\t' -v note="$2" -v want="$3" '
    $3 == "pitch" && $5 == note && $6 - want <= 0.05 && want - $6 <= 0.05 { good++ }
    END { if (good < 10) { print "only " good + 0 " blocks read " note " " want > "/dev/stderr"; exit 1 } }' "$1" ||
    { cat "$1" >&2; fail "$1 does not read $2 at $3 cents"; }
}

# The listeners run until the tone has played (then Ctrl-C), not for a set time: a busy machine
# may start the tone late, and a window of fixed length would miss it.
startListen() {  # startListen NAME [listen options]: in the background, waits for its header
  local name=$1
  shift
  "$CLI" listen --device tonein "$@" >"$DIR/$name.out" 2>"$DIR/$name.err" &
  BACKGROUND+=("$!")
  LISTENERS+=("$!")
  waitForLine "$DIR/$name.out" '^block' || fail "listen $name printed no header"
}

waitListeners() {
  sleep 0.5  # the tone's last blocks, through the sink's and the source's latency
  for pid in "${LISTENERS[@]}"; do
    kill -INT "$pid"
    expectExit "$pid" 60 0 "listen after Ctrl-C"
  done
  LISTENERS=()
}

startServer
LISTENERS=()

for a4 in 440 442; do
  startListen "a4-$a4" --a4 "$a4"
  "$CLI" tone A4 --a4 "$a4" --seconds 2.5 --device tone >"$DIR/tone-$a4.out" 2>"$DIR/tone-$a4.err" ||
    fail "tone A4 --a4 $a4 failed"
  grep -qP "^A4\t$a4\.0000 Hz$" "$DIR/tone-$a4.out" || fail "tone did not say it plays A4 at $a4 Hz"
  waitListeners
  expectReading "$DIR/a4-$a4.out" A4 0
done

startListen meantone --temperament meantone --key C
startListen equal
"$CLI" tone E4 --temperament meantone --key C --seconds 2.5 --device tone >"$DIR/tone-e4.out" 2>"$DIR/tone-e4.err" ||
  fail "tone E4 in meantone failed"
grep -qP '^E4\t328\.9\d+ Hz$' "$DIR/tone-e4.out" || fail "meantone E4 is not 328.9... Hz: $(cat "$DIR/tone-e4.out")"
waitListeners
expectReading "$DIR/meantone.out" E4 0
expectReading "$DIR/equal.out" E4 -3.42

"$CLI" tone 330 --timbre soft --device tone >"$DIR/endless.out" 2>"$DIR/endless.err" &
tone=$!
BACKGROUND+=("$tone")
waitForLine "$DIR/endless.out" 'Hz' || fail "an endless tone did not start"
# The server holds most of a second of the tone, so a player that a busy machine leaves
# unscheduled for a while leaves no gap in it (the queue's length, as the server reports it).
queued() { pactl list sink-inputs | awk '/Buffer Latency:/ { b = $3 } /media.name = "Reference tone"/ { print b }'; }
for _ in $(seq 100); do
  [ "$(queued)" -ge 800000 ] 2>/dev/null && break
  sleep 0.1
done
[ "$(queued)" -ge 800000 ] 2>/dev/null || fail "the server holds only $(queued) us of the tone"
kill -INT "$tone"
expectExit "$tone" 60 0 "an endless tone after Ctrl-C"

"$CLI" tone A4 --seconds 1 --device nosuch >/dev/null 2>"$DIR/nosink.err"
[ $? -eq 1 ] || fail "an unknown sink did not exit 1"
grep -q 'no output "nosuch"' "$DIR/nosink.err" || fail "the reason does not name the sink"
PULSE_SERVER="unix:$DIR/nothing-here" "$CLI" tone A4 --seconds 1 >/dev/null 2>"$DIR/noserver.err"
[ $? -eq 1 ] || fail "tone without a server did not exit 1"
grep -q 'sound server' "$DIR/noserver.err" || fail "the reason does not name the sound server"
for bad in "H4" "A4 --timbre square" "A4 --key H" "C0 --seconds 1" "5 Hz"; do
  # shellcheck disable=SC2086
  "$CLI" tone $bad >/dev/null 2>"$DIR/bad.err"
  [ $? -eq 2 ] || fail "'tone $bad' is not a usage error"
  [ "$(wc -l <"$DIR/bad.err")" -eq 1 ] || fail "'tone $bad' did not say why in one line"
done
printf 'Broken\n12\n100.\nseven\n' >"$DIR/broken.scl"
"$CLI" tone A4 --temperament "$DIR/broken.scl" >/dev/null 2>"$DIR/scl.err"
[ $? -eq 2 ] || fail "a malformed scale file is not refused"
grep -q "broken.scl: line 4: 'seven' is neither cents" "$DIR/scl.err" || fail "the refusal does not give the line: $(cat "$DIR/scl.err")"
echo "tone read back at A4 440 and 442 Hz and as a meantone E4"
