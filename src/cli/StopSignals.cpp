// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "cli/StopSignals.h"

#include <atomic>
#include <sys/socket.h>
#include <unistd.h>

namespace sonorel::cli {
namespace {

// A signal handler can reach only globals; this one holds the write end of the self-pipe, and
// is set only while a StopSignals lives.
std::atomic<int> g_signalPipe{-1};

extern "C" void onStopSignal(int) {
    const int fd = g_signalPipe.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
}

}  // namespace

StopSignals::StopSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds) != 0) return;
    g_signalPipe = m_fds[0];
    struct sigaction action {};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &m_oldInt);
    ::sigaction(SIGTERM, &action, &m_oldTerm);
}

int StopSignals::drain() const {
    if (m_fds[1] < 0) return 0;
    int count = 0;
    char bytes[16];
    for (ssize_t got; (got = ::recv(m_fds[1], bytes, sizeof bytes, MSG_DONTWAIT)) > 0;) count += static_cast<int>(got);
    return count;
}

StopSignals::~StopSignals() {
    if (m_fds[0] < 0) return;
    ::sigaction(SIGINT, &m_oldInt, nullptr);
    ::sigaction(SIGTERM, &m_oldTerm, nullptr);
    g_signalPipe = -1;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

}  // namespace sonorel::cli
