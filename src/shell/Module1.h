#pragma once
// The start-up routine and the one application-wide reference to the main window.

#include <functional>

class frmMain;

namespace Module1 {

// The main window, for code that has no other way to reach it. Set once by the start-up
// routine before the window loads and never cleared; null in tests that build windows of
// their own. It stays a function rather than a global variable so it cannot be reassigned.
frmMain* MainForm();

// Creates the main window, keeps it in MainForm, runs its load steps, shows it and runs the
// event loop until it closes. Returns the program's exit code. `shown`, when given, is called
// with the window once it is shown (test programs drive the window from there).
int main(int argc, char** argv, const std::function<void(frmMain&)>& shown = {});

}  // namespace Module1
