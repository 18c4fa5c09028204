// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The start-up routine: the application object, the per-user settings, the main window on the
// PulseAudio recorder, and the event loop until the window closes.

#include <functional>

class MainWindow;

namespace sonorel::shell {

// Creates the main window, runs its load steps, shows it and runs the event loop until it
// closes. Returns the program's exit code. `shown`, when given, is called with the window once
// it is shown (test programs drive the window from there).
int runApplication(int argc, char** argv, const std::function<void(MainWindow&)>& shown = {});

}  // namespace sonorel::shell
