#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# End to end: the real window under Xvfb, on a session bus of its own with the accessibility bus
# on, listening to a private PulseAudio server that plays 440 Hz; atspi-check.py reads it as a
# screen reader does.
#   e2e-atspi.sh SONOREL_SCRIPTED_BINARY PULSE_TEST_SERVER_SCRIPT
source "$(dirname "$0")/../../../tests/e2e-common.sh" "$@"
binary=$CLI
check=$(dirname "$0")/atspi-check.py
mkdir -p "$DIR/config"
startServer

tone "$DIR/a440.wav" 440 120
paplay -d tone "$DIR/a440.wav" &
BACKGROUND+=("$!")

export XDG_CONFIG_HOME="$DIR/config" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
# The session bus is the test's own; at-spi-bus-launcher starts from it when first asked.
timeout 200 dbus-run-session -- /usr/bin/python3 "$check" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" 2> "$DIR/atspi.err" > "$DIR/atspi.out"
status=$?
grep -v "Failed to set fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon" "$DIR/atspi.err" > "$DIR/check.err"
rm -f "$DIR/atspi.err"
[ $status -eq 0 ] || fail "the AT-SPI check failed ($status)"
cat "$DIR/atspi.out"
