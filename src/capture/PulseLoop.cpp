// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/PulseLoop.h"

namespace sonorel::capture::pulse {

QString errorText(pa_context* context) { return QString::fromUtf8(pa_strerror(pa_context_errno(context))); }

timeval inFromNow(pa_usec_t usec) {
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, usec);
    return when;
}

bool Client::start(const QString& applicationName) {
    loop = pa_threaded_mainloop_new();
    if (loop == nullptr) return false;
    context = pa_context_new(pa_threaded_mainloop_get_api(loop), applicationName.toUtf8().constData());
    return context != nullptr && pa_threaded_mainloop_start(loop) >= 0;
}

bool Client::connect(pa_context_notify_cb_t onState, void* data) {
    pa_context_set_state_callback(context, onState, data);
    // No autospawn: starting a server behind the user's back can block for seconds.
    return pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
}

}  // namespace sonorel::capture::pulse
