// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Ctrl-C and SIGTERM as an event of the Qt loop, so a live command ends as it would on its
// own: the capture stopped, the tone faded out, the exit code 0.

#include <csignal>

namespace sonorel::cli {

// Installs the handlers for its lifetime and restores the previous ones after. Watch
// readEnd() with a QSocketNotifier: it becomes readable when a signal has come.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int readEnd() const { return m_fds[1]; }
    // Takes the signals that have come since the last call off readEnd(); returns how many.
    int drain() const;

private:
    int m_fds[2] = {-1, -1};
    struct sigaction m_oldInt {};
    struct sigaction m_oldTerm {};
};

}  // namespace sonorel::cli
