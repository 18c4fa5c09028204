#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Reads the running window as a screen reader does, through AT-SPI (pyatspi), on the session bus
# it is started on: the controls are named, the switch is pressed through its action, the
# reading follows the tone, the capture panel does not flood the bus, and File > Exit closes it.
#   atspi-check.py COMMAND...     starts COMMAND (the window under Xvfb) and checks it
# Deadlines only bound a hang; nothing here is judged by how fast it happens.
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

HANG = 90.0  # seconds: only a hung program takes this long


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, prefix=None):
    for obj in walk(root):
        try:
            if obj.getRoleName() != role:
                continue
            if name is not None and obj.name != name:
                continue
            if prefix is not None and not obj.name.startswith(prefix):
                continue
            return obj
        except Exception:
            continue
    return None


def wait_for(what, probe):
    deadline = time.monotonic() + HANG
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        spin(0.2)
    fail("gave up waiting for " + what)


def spin(seconds):
    # Runs the main loop for a moment so events are delivered to the listeners.
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Sonorel":
            return app
    return None


def press(obj):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Click"):
            action.doAction(i)
            return
    action.doAction(0)


def labelled_by(obj):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


def main():
    child = subprocess.Popen(sys.argv[1:])
    try:
        check()
        # File > Exit, as a screen reader user would choose it.
        app = application()
        press(find(app, "menu item", "Exit"))
        deadline = time.monotonic() + HANG
        while child.poll() is None and time.monotonic() < deadline:
            time.sleep(0.2)
        if child.poll() is None:
            fail("File > Exit did not close the window")
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()


def check():
    app = wait_for("the window on the accessibility bus", application)
    wait_for("the window's controls", lambda: find(app, "push button", prefix="Listening"))

    switch = find(app, "push button", prefix="Listening")
    if switch.name != "Listening: off":
        fail("the capture switch is named '%s', not 'Listening: off'" % switch.name)
    for role, name in (("slider", "Noise Filter"), ("progress bar", "Input level")):
        if find(app, role, name) is None:
            fail("no %s named '%s'" % (role, name))
    # On Linux a drop-down's name is its current text; its caption comes as the labelled-by relation.
    for caption in ("*Transpose:", "Sound Device:", "Sound Input:", "Noise Filter:"):
        holders = [o for o in walk(app) if o.getRoleName() in ("combo box", "slider") and labelled_by(o) == caption]
        if not holders:
            fail("nothing is labelled by '%s'" % caption)
    readout = find(app, "label", prefix="Reading:")
    if readout is None:
        fail("no reading in words")
    if not readout.getState().contains(pyatspi.STATE_FOCUSABLE):
        fail("the reading cannot be focused")
    print("before: " + readout.name)

    # Name changes, counted by who sends them, from the switch's press on.
    changes = {}

    def on_name(event):
        try:
            key = (event.source.parent.getRoleName(), event.source.getRoleName(), event.source.name)
        except Exception:
            return
        changes[key] = changes.get(key, 0) + 1

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    press(switch)
    wait_for("the switch to say it is on", lambda: switch.name == "Listening: on")
    wait_for("the reading to name A4", lambda: readout.name.startswith("Reading: A4"))
    print("after: " + readout.name)
    if "in tune" not in readout.name:
        fail("a 440 Hz tone reads '%s', not in tune" % readout.name)
    # The capture panel counts blocks ten times a second: watch the bus while it counts (a
    # window to look through, not a limit; on a slow machine it sees fewer blocks, never a failure).
    if find(app, "label", "Capture: ON") is None:
        fail("no capture panel named 'Capture: ON'")
    spin(3.0)
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
    print("name changes: %s" % changes)
    counts = sum(n for (parent, _, name), n in changes.items() if parent == "status bar" and name.isdigit())
    if counts > 0:
        fail("the status bar sent %d name changes with the block count" % counts)
    # Starting, then on: two changes, however many blocks came.
    if changes.get(("status bar", "label", "Capture: ON"), 0) > 2:
        fail("the capture panel changed its name with the blocks")


if __name__ == "__main__":
    main()
    print("PASS: the window reads as it should through AT-SPI")
