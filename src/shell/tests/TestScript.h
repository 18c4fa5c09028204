// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A scripted driver for the real window, for end-to-end tests and screenshots. It is built into
// sonorel-scripted, a test program made of the same start-up and window code as sonorel and
// never installed: the shipped program has no such hook.
//
// sonorel-scripted reads the file the environment variable SONOREL_TEST_SCRIPT names: one
// command a line, run in order once the main window is shown.
//   click NAME         clicks the push button NAME
//   wait MS            waits MS milliseconds
//   waitnote MS        waits until the meter shows a note, at most MS milliseconds
//   waitspoken MS      waits until the voice has sounded a reading, at most MS milliseconds
//   pick NAME          picks the instrument NAME from the list, as a user would
//   clickkey NOTE      clicks the keyboard's key of MIDI note NOTE
//   trigger ACTION     triggers the menu item ACTION (queued, so a modal box does not block)
//   grabwindow NAME F  saves the visible top-level window NAME as a PNG
//   closewindow NAME   closes the visible top-level window NAME
//   popup NAME         opens the list of the drop-down NAME
//   menu NAME          opens the menu bar's menu NAME ("tunerMenu")
//   focus NAME         gives the keyboard focus to the control NAME (of any open window)
//   type TEXT          types TEXT, one key a character, into the focused control or open popup
//   key KEY            presses KEY as Qt names it ("Return", "Down", "F11", "Ctrl+W")
//   resize W H         resizes the main window to W x H pixels
//   report FILE        writes the displays' and indicators' state to FILE as key=value lines
//   watch FILE         from now on writes every reading to FILE: time, state, note, cents
//   watchspeech FILE   from now on writes what spoken readings say to FILE, a line each
//   snapshot FILE      saves the main window as a PNG
//   grabscreen FILE    saves the whole screen as a PNG (full screen, dialogs beside the window)
//   close              closes the main window (the normal close steps run)
// Without the variable the program runs as sonorel does.

class MainWindow;

namespace TestScript {

// Schedules the script named by SONOREL_TEST_SCRIPT, if any, on `window`.
void runIfRequested(MainWindow& window);

}  // namespace TestScript
