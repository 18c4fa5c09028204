// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What the recorder and the player share of a connection to the sound server: libpulse's
// threaded main loop, the context on it, and the main loop's lock. For the capture library's
// own sources only (it includes libpulse's headers).

#include <pulse/pulseaudio.h>

#include <QString>

namespace sonorel::capture::pulse {

QString errorText(pa_context* context);

// The time `usec` from now, for a time event of the main loop.
timeval inFromNow(pa_usec_t usec);

// ThreadSanitizer cannot follow the main loop's lock through libpulse, which it does not
// instrument (libpulse creates its mutexes lazily through atomics it cannot see), and would
// report every field the lock guards. The lock is said to it here, at both ends: on our thread
// around LoopLock, on PulseAudio's around each callback (libpulse holds the lock while it calls
// them). Outside ThreadSanitizer builds these do nothing.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
inline void lockTaken(pa_threaded_mainloop* loop) { __tsan_acquire(loop); }
inline void lockGiven(pa_threaded_mainloop* loop) { __tsan_release(loop); }
#else
inline void lockTaken(pa_threaded_mainloop*) {}
inline void lockGiven(pa_threaded_mainloop*) {}
#endif

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) {
        pa_threaded_mainloop_lock(m_loop);
        lockTaken(m_loop);
    }
    ~LoopLock() {
        lockGiven(m_loop);
        pa_threaded_mainloop_unlock(m_loop);
    }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// Marks a callback of PulseAudio's thread, which runs with the loop's lock held.
class InCallback {
public:
    explicit InCallback(pa_threaded_mainloop* loop) : m_loop(loop) { lockTaken(m_loop); }
    ~InCallback() { lockGiven(m_loop); }
    InCallback(const InCallback&) = delete;
    InCallback& operator=(const InCallback&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// A main loop with its context. The owner closes it before anything its callbacks use goes.
struct Client {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;

    // Makes the loop and the context and starts the loop's thread; false when libpulse cannot
    // (close() frees whatever was made).
    bool start(const QString& applicationName);

    // With the lock held: connects to the default server, `onState` hearing of every change of
    // the context's state; false when refused at once (errorText says why).
    bool connect(pa_context_notify_cb_t onState, void* data);

    // Runs `whileLocked` (closing the owner's streams and timers) and disconnects the context
    // under the lock, then stops PulseAudio's thread (joined when this returns) and frees the loop.
    template <class F>
    void close(F&& whileLocked) {
        if (loop == nullptr) return;
        {
            const LoopLock lock(loop);
            whileLocked();
            if (context != nullptr) {
                pa_context_set_state_callback(context, nullptr, nullptr);
                pa_context_set_subscribe_callback(context, nullptr, nullptr);
                pa_context_disconnect(context);  // cancels the operations still running
                pa_context_unref(context);
                context = nullptr;
            }
        }
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
        loop = nullptr;
    }
};

}  // namespace sonorel::capture::pulse
