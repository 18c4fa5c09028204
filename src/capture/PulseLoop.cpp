// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/PulseLoop.h"

#include "capture/CaptureText.h"

namespace sonorel::capture::pulse {

// Turns a libpulse error code into the program's own translated words. Codes that mean the same to
// a user share one sentence. Any code not listed falls to the last case, which shows its number:
// code 999 gives "the sound server failed (its error 999)".
QString errorWords(int code) {
    switch (code) {
    case PA_ERR_ACCESS: return CaptureText::tr("access was refused");
    case PA_ERR_AUTHKEY: return CaptureText::tr("the sound server asked for a key this user does not have");
    case PA_ERR_NOENTITY: return CaptureText::tr("there is no such device");
    case PA_ERR_EXIST: return CaptureText::tr("that already exists");
    case PA_ERR_CONNECTIONREFUSED: return CaptureText::tr("nothing answers at its address");
    case PA_ERR_INVALIDSERVER: return CaptureText::tr("the sound server's address is not valid");
    case PA_ERR_TIMEOUT: return CaptureText::tr("the sound server did not answer in time");
    case PA_ERR_CONNECTIONTERMINATED: return CaptureText::tr("the connection was cut");
    case PA_ERR_KILLED: return CaptureText::tr("the device was removed");
    case PA_ERR_BUSY: return CaptureText::tr("the device is busy");
    case PA_ERR_IO: return CaptureText::tr("an input/output error");
    case PA_ERR_VERSION: return CaptureText::tr("the sound server speaks another version of its protocol");
    case PA_ERR_NOTSUPPORTED:
    case PA_ERR_NOTIMPLEMENTED:
    case PA_ERR_NOEXTENSION:
    case PA_ERR_OBSOLETE: return CaptureText::tr("the sound server does not support it");
    case PA_ERR_TOOLARGE: return CaptureText::tr("the sound server found the request too large");
    case PA_ERR_MODINITFAILED: return CaptureText::tr("a module of the sound server failed to start");
    case PA_ERR_FORKED: return CaptureText::tr("the connection cannot be used after a fork");
    case PA_ERR_COMMAND:
    case PA_ERR_INVALID:
    case PA_ERR_PROTOCOL:
    case PA_ERR_BADSTATE:
    case PA_ERR_NODATA: return CaptureText::tr("the sound server refused the request");
    case PA_ERR_INTERNAL:
    case PA_ERR_UNKNOWN:
    default: return CaptureText::tr("the sound server failed (its error %1)").arg(code);
    }
}

// pa_context_errno gives the context's last error, so call this right after the call that failed.
QString errorText(pa_context* context) { return errorWords(pa_context_errno(context)); }

// Time events of the main loop take an absolute wall-clock time, so the delay is added to the
// current time. For example, a beat of 200000 usec fires 0.2 s after this call.
timeval inFromNow(pa_usec_t usec) {
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, usec);
    return when;
}

// Fields are set as they are made, so on any failure close() can still free whatever exists. The
// context is made before the loop's thread starts, so no lock is needed yet.
bool Client::start(const QString& applicationName, bool pacedInput) {
    loop = pa_threaded_mainloop_new();
    if (loop == nullptr) return false;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
    // The context must be made with the wrapper's interface, so the PacedInput has to exist first.
    // It wraps the threaded loop's own interface.
    if (pacedInput) {
        paced = std::make_unique<PacedInput>(api, loop);
        api = paced->api();
    }
    context = pa_context_new(api, applicationName.toUtf8().constData());
    return context != nullptr && pa_threaded_mainloop_start(loop) >= 0;
}

bool Client::connect(pa_context_notify_cb_t onState, void* data) {
    // The callback is set before connecting, so the first change of state is heard too.
    pa_context_set_state_callback(context, onState, data);
    // No autospawn: starting a server behind the user's back can block for seconds.
    return pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
}

}  // namespace sonorel::capture::pulse
