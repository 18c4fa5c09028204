#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# End to end: spoken readings, for real. The window (sonorel-scripted) listens to a private
# PulseAudio server playing 440 Hz with Tuner > Speak readings on; Qt TextToSpeech starts a
# speech-dispatcher of the test's own (its runtime folder is the server's private one), whose
# espeak-ng voice plays on a second null sink, "voice". Its monitor is recorded, and the
# recording must hold speech: loud enough, long enough, and not one steady tone.
#   e2e-speech.sh SONOREL_SCRIPTED_BINARY PULSE_TEST_SERVER_SCRIPT
# SONOREL_E2E_KEEP=FOLDER keeps the recording and what was said there.
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
binary=$CLI
mkdir -p "$DIR/config"
startServer
pactl load-module module-null-sink sink_name=voice rate=44100 channels=1 > /dev/null \
  || fail "cannot add the voice's sink"

parec -d voice.monitor --rate=16000 --channels=1 --format=s16le --file-format=wav "$DIR/voice.wav" \
  2> "$DIR/parec.err" &
BACKGROUND+=("$!")
recorder=$!

# The speech server, in the foreground of a background job so the test knows what to stop; no
# idle timeout, so it waits however long a busy machine takes to start the window.
PULSE_SINK=voice speech-dispatcher -s -t 0 -c unix_socket -S "$DIR/speechd.sock" -L "$DIR" -P "$DIR/speechd.pid" \
  > "$DIR/speechd.log" 2>&1 &
BACKGROUND+=("$!")
for _ in $(seq 300); do [ -S "$DIR/speechd.sock" ] && break; sleep 0.1; done
[ -S "$DIR/speechd.sock" ] || fail "speech-dispatcher did not open its socket"

tone "$DIR/a440.wav" 440 60
paplay -d tone "$DIR/a440.wav" &
BACKGROUND+=("$!")

{
  echo "wait 500"
  echo "watchspeech $DIR/said.out"
  echo "trigger speakReadingsAction"
  echo "click captureButton"
  echo "waitnote 20000"
  # The speech engine starts when there is first something to say, and on a busy machine its
  # server takes long to list its voices: the window stays until the voice has sounded a reading
  # (the figure only ends a hang).
  echo "waitspoken 120000"
  echo "wait 500"
  echo "report $DIR/report.out"
  echo "close"
} > "$DIR/script.txt"

# libspeechd walks the voice list (some 13,000 lines with espeak-ng) by strstr from line to line;
# under AddressSanitizer every strstr also measures the rest of the list, which turns reading it
# into minutes. The tuner's own code calls no strstr, so the sanitizer run loses no check by this.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0"

# The voice goes to its own sink (the tuner records from the tone's monitor, not from it).
SONOREL_TEST_SCRIPT="$DIR/script.txt" XDG_CONFIG_HOME="$DIR/config" PULSE_SINK=voice \
  SPEECHD_ADDRESS="unix_socket:$DIR/speechd.sock" LANGUAGE=en LANG=C.UTF-8 \
  timeout 200 xvfb-run -a -s "-screen 0 1280x800x24" "$binary" 2> "$DIR/window.err"
status=$?
[ $status -eq 0 ] || fail "sonorel exited with $status"
kill -INT "$recorder" 2>/dev/null
waitForExit "$recorder" 10 || fail "the recorder did not stop"

[ -s "$DIR/said.out" ] || fail "nothing was said"
grep -qx "spoken=0" "$DIR/report.out" && fail "the voice never finished sounding a reading (did its engine start?)"
first=$(head -n 1 "$DIR/said.out")
[ "$first" = "A, in tune" ] || fail "said '$first', not 'A, in tune'"
[ -s "$DIR/voice.wav" ] || fail "nothing recorded from the voice's sink"

# Speech, not silence: the loud part lasts a good part of a second, and its loudness varies
# the way syllables do (a steady tone's RMS over 50 ms windows hardly moves).
stats=$(sox "$DIR/voice.wav" -n stat 2>&1)
rms=$(echo "$stats" | awk '/RMS     amplitude/ { print $3 }')
voiced=$(sox "$DIR/voice.wav" -n silence 1 0.02 1% -1 0.02 1% stat 2>&1 | awk '/Length/ { print $3 }')
spread=$(sox "$DIR/voice.wav" -t dat - 2>/dev/null | awk -v n=800 '
  !/^;/ { s += $2 * $2; c++; if (c == n) { r[k++] = sqrt(s / n); s = 0; c = 0 } }
  END { for (i = 0; i < k; i++) if (r[i] > 0.01) { m += r[i]; m2 += r[i] * r[i]; v++ }
        if (v < 4) { print 0; exit } m /= v; print sqrt(m2 / v - m * m) / m }')
echo "said: $(tr '\n' '|' < "$DIR/said.out"); rms $rms; voiced ${voiced} s; loudness spread $spread"
awk -v r="$rms" 'BEGIN { exit !(r > 0.005) }' || fail "the voice's sink stayed silent (RMS $rms)"
awk -v v="$voiced" 'BEGIN { exit !(v > 0.4) }' || fail "only ${voiced} s of sound: no sentence"
awk -v s="$spread" 'BEGIN { exit !(s > 0.2) }' || fail "the sound is too steady for speech (spread $spread)"
if [ -n "${SONOREL_E2E_KEEP:-}" ]; then
  mkdir -p "$SONOREL_E2E_KEEP" && cp "$DIR/voice.wav" "$DIR/said.out" "$SONOREL_E2E_KEEP/"
fi
echo "PASS: spoken readings were heard"
