// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What the recorder and the player share of a connection to the sound server: libpulse's
// threaded main loop, the context on it, and the main loop's lock. For the capture library's
// own sources only (it includes libpulse's headers).

#include <pulse/pulseaudio.h>

#include <QString>
#include <memory>

#include "capture/PacedInput.h"

namespace sonorel::capture::pulse {

// The context's last error in plain words ("no sound server is running", "it was removed"),
// never libpulse's own ("Connection refused", "Entity killed").
QString errorText(pa_context* context);
// The same for an error code of libpulse.
QString errorWords(int code);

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

// The stall rule of both streams. PulseAudio's thread looks every kStallBeatUsec whether sound
// moved (came in, or was asked for) since its last look. Sound that has not moved for
// kStallUsec of wall time *and* for kStallBeats looks in a row, while the server reports the
// stream running, has stalled. A look that comes much later than asked (the machine did not
// give the thread its time) proves nothing, as the sound may be waiting unread: the count
// starts afresh. So a loaded machine, which delays the looks, is no stall, while a server that
// stopped shows within about 1.2 s.
inline constexpr pa_usec_t kStallBeatUsec = 200 * PA_USEC_PER_MSEC;
inline constexpr int kStallBeats = 5;
inline constexpr pa_usec_t kStallUsec = 1000 * PA_USEC_PER_MSEC;

class StallWatch {
public:
    void start(pa_usec_t now) {
        m_moved = m_lastLook = now;
        m_quietLooks = 0;
        m_movedSinceLook = false;
    }
    void moved(pa_usec_t now) {
        m_moved = now;
        m_movedSinceLook = true;
    }
    // One look of the timer; true when the sound has stopped by the rule.
    bool look(pa_usec_t now) {
        if (now - m_lastLook > 2 * kStallBeatUsec) {
            m_quietLooks = 0;
            if (m_moved < now - kStallBeatUsec) m_moved = now - kStallBeatUsec;
        } else if (m_movedSinceLook) {
            m_quietLooks = 0;
        } else {
            ++m_quietLooks;
        }
        m_movedSinceLook = false;
        m_lastLook = now;
        return m_quietLooks >= kStallBeats && now - m_moved >= kStallUsec;
    }

private:
    pa_usec_t m_moved = 0;
    pa_usec_t m_lastLook = 0;
    int m_quietLooks = 0;
    bool m_movedSinceLook = false;
};

// A main loop with its context. The owner closes it before anything its callbacks use goes.
struct Client {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    // With `pacedInput`: what the context reads through, so that the owner can pace it.
    std::unique_ptr<PacedInput> paced;

    // Makes the loop and the context and starts the loop's thread; false when libpulse cannot
    // (close() frees whatever was made). `pacedInput`: the context reads through `paced`.
    bool start(const QString& applicationName, bool pacedInput = false);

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
        paced.reset();  // after the loop, which frees the last of the context's events
    }
};

}  // namespace sonorel::capture::pulse
