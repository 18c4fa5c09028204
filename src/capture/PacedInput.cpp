// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/PacedInput.h"

#include <poll.h>

#include "capture/PulseLoop.h"

#include <algorithm>

namespace sonorel::capture::pulse {

// One io event of the context's: the real loop's event under it, what the context asked to
// watch, and what the real event watches now.
struct PacedInput::Io {
    PacedInput* owner;
    pa_io_event* real = nullptr;
    int fd;
    pa_io_event_cb_t callback;
    void* userdata;
    pa_io_event_destroy_cb_t destroy = nullptr;
    pa_io_event_flags_t wanted;
    pa_io_event_flags_t watched = PA_IO_EVENT_NULL;
    bool armed = false;  // held, but may wake the loop once for input
    bool freed = false;  // the context let go of it; the real event goes at the loop's next clean-up
};

// A time or defer event of the real loop's, with the callback and data the context gave.
struct PacedInput::Time {
    PacedInput* owner;
    pa_time_event* real = nullptr;
    pa_time_event_cb_t callback;
    void* userdata;
    pa_time_event_destroy_cb_t destroy = nullptr;
};

struct PacedInput::Defer {
    PacedInput* owner;
    pa_defer_event* real = nullptr;
    pa_defer_event_cb_t callback;
    void* userdata;
    pa_defer_event_destroy_cb_t destroy = nullptr;
};

namespace {

// Our events are made under the loop's lock, on whichever thread, and read in the real loop's
// callbacks before we know which lock that is: each is said to ThreadSanitizer as published when
// made and seen when its callback starts. Outside ThreadSanitizer builds these do nothing.
#if defined(__SANITIZE_THREAD__)
void published(void* event) { __tsan_release(event); }
void seen(void* event) { __tsan_acquire(event); }
#else
void published(void*) {}
void seen(void*) {}
#endif

// A callback of the real loop's, run with its lock held (PulseLoop.h's InCallback, for any loop).
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : m_loop(loop) {
        if (m_loop != nullptr) lockTaken(m_loop);
    }
    ~Locked() {
        if (m_loop != nullptr) lockGiven(m_loop);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// Whether `fd` has something to read now; an error or hang-up counts, so that it is dispatched.
bool hasInput(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace

PacedInput::PacedInput(pa_mainloop_api* real, pa_threaded_mainloop* lockedBy) : m_real(real), m_lockedBy(lockedBy) {
    m_api.userdata = this;
    m_api.io_new = &PacedInput::ioNew;
    m_api.io_enable = &PacedInput::ioEnable;
    m_api.io_free = &PacedInput::ioFree;
    m_api.io_set_destroy = &PacedInput::ioSetDestroy;
    m_api.time_new = &PacedInput::timeNew;
    m_api.time_restart = &PacedInput::timeRestart;
    m_api.time_free = &PacedInput::timeFree;
    m_api.time_set_destroy = &PacedInput::timeSetDestroy;
    m_api.defer_new = &PacedInput::deferNew;
    m_api.defer_enable = &PacedInput::deferEnable;
    m_api.defer_free = &PacedInput::deferFree;
    m_api.defer_set_destroy = &PacedInput::deferSetDestroy;
    m_api.quit = &PacedInput::quit;
}

// The loop is gone by now, and with it every event (onIoGone ran for each).
PacedInput::~PacedInput() = default;

void PacedInput::hold(bool held) {
    if (held == m_held) return;
    m_held = held;
    for (Io* io : m_live) {
        io->armed = false;
        apply(*io);
    }
}

void PacedInput::arm() {
    if (!m_held) return;
    for (Io* io : m_live) {
        if (io->armed) continue;
        io->armed = true;
        apply(*io);
    }
}

void PacedInput::apply(Io& io) {
    auto watch = io.wanted;
    if (m_held && !io.armed) watch = static_cast<pa_io_event_flags_t>(watch & ~PA_IO_EVENT_INPUT);
    if (watch == io.watched) return;  // each change makes the real loop rebuild its poll set
    io.watched = watch;
    m_real->io_enable(io.real, watch);
}

pa_io_event* PacedInput::ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                               void* userdata) {
    PacedInput& self = of(api);
    const auto watched = self.m_held ? static_cast<pa_io_event_flags_t>(events & ~PA_IO_EVENT_INPUT) : events;
    auto* io = new Io{&self, nullptr, fd, callback, userdata, nullptr, events, watched};
    io->real = self.m_real->io_new(self.m_real, fd, io->watched, &PacedInput::onIo, io);
    if (io->real == nullptr) {
        delete io;
        return nullptr;
    }
    self.m_real->io_set_destroy(io->real, &PacedInput::onIoGone);
    self.m_live.push_back(io);
    published(io);
    return reinterpret_cast<pa_io_event*>(io);
}

void PacedInput::ioEnable(pa_io_event* event, pa_io_event_flags_t events) {
    auto* io = reinterpret_cast<Io*>(event);
    io->wanted = events;
    io->owner->apply(*io);
}

void PacedInput::ioFree(pa_io_event* event) {
    auto* io = reinterpret_cast<Io*>(event);
    io->freed = true;
    auto& live = io->owner->m_live;
    live.erase(std::remove(live.begin(), live.end(), io), live.end());
    io->owner->m_real->io_free(io->real);  // onIoGone follows, from the real loop's clean-up
}

void PacedInput::ioSetDestroy(pa_io_event* event, pa_io_event_destroy_cb_t callback) {
    reinterpret_cast<Io*>(event)->destroy = callback;
}

void PacedInput::onIo(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t events, void* userdata) {
    seen(userdata);
    auto* io = static_cast<Io*>(userdata);
    PacedInput& self = *io->owner;
    const Locked locked(self.m_lockedBy);
    io->callback(&self.m_api, reinterpret_cast<pa_io_event*>(io), fd, events, io->userdata);
    // The callback may have freed the event: its memory stays until onIoGone, later.
    if (io->freed || !self.m_held || !io->armed || (events & PA_IO_EVENT_INPUT) == 0) return;
    ++self.m_armedReads;
    if (hasInput(fd)) return;  // more came, or is left: read on before holding again
    io->armed = false;
    self.apply(*io);
}

void PacedInput::onIoGone(pa_mainloop_api*, pa_io_event*, void* userdata) {
    seen(userdata);
    auto* io = static_cast<Io*>(userdata);
    PacedInput& self = *io->owner;
    const Locked locked(self.m_lockedBy);
    if (!io->freed) {  // the loop itself is being freed
        auto& live = self.m_live;
        live.erase(std::remove(live.begin(), live.end(), io), live.end());
    }
    if (io->destroy != nullptr) io->destroy(&self.m_api, reinterpret_cast<pa_io_event*>(io), io->userdata);
    delete io;
}

pa_time_event* PacedInput::timeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t callback,
                                   void* userdata) {
    PacedInput& self = of(api);
    auto* time = new Time{&self, nullptr, callback, userdata, nullptr};
    time->real = self.m_real->time_new(self.m_real, when, &PacedInput::onTime, time);
    if (time->real == nullptr) {
        delete time;
        return nullptr;
    }
    self.m_real->time_set_destroy(time->real, &PacedInput::onTimeGone);
    published(time);
    return reinterpret_cast<pa_time_event*>(time);
}

void PacedInput::timeRestart(pa_time_event* event, const timeval* when) {
    auto* time = reinterpret_cast<Time*>(event);
    time->owner->m_real->time_restart(time->real, when);
}

void PacedInput::timeFree(pa_time_event* event) {
    auto* time = reinterpret_cast<Time*>(event);
    time->owner->m_real->time_free(time->real);  // onTimeGone follows
}

void PacedInput::timeSetDestroy(pa_time_event* event, pa_time_event_destroy_cb_t callback) {
    reinterpret_cast<Time*>(event)->destroy = callback;
}

void PacedInput::onTime(pa_mainloop_api*, pa_time_event*, const timeval* when, void* userdata) {
    seen(userdata);
    auto* time = static_cast<Time*>(userdata);
    const Locked locked(time->owner->m_lockedBy);
    time->callback(&time->owner->m_api, reinterpret_cast<pa_time_event*>(time), when, time->userdata);
}

void PacedInput::onTimeGone(pa_mainloop_api*, pa_time_event*, void* userdata) {
    seen(userdata);
    auto* time = static_cast<Time*>(userdata);
    const Locked locked(time->owner->m_lockedBy);
    if (time->destroy != nullptr) time->destroy(&time->owner->m_api, reinterpret_cast<pa_time_event*>(time), time->userdata);
    delete time;
}

pa_defer_event* PacedInput::deferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata) {
    PacedInput& self = of(api);
    auto* defer = new Defer{&self, nullptr, callback, userdata, nullptr};
    defer->real = self.m_real->defer_new(self.m_real, &PacedInput::onDefer, defer);
    if (defer->real == nullptr) {
        delete defer;
        return nullptr;
    }
    self.m_real->defer_set_destroy(defer->real, &PacedInput::onDeferGone);
    published(defer);
    return reinterpret_cast<pa_defer_event*>(defer);
}

void PacedInput::deferEnable(pa_defer_event* event, int enabled) {
    auto* defer = reinterpret_cast<Defer*>(event);
    defer->owner->m_real->defer_enable(defer->real, enabled);
}

void PacedInput::deferFree(pa_defer_event* event) {
    auto* defer = reinterpret_cast<Defer*>(event);
    defer->owner->m_real->defer_free(defer->real);  // onDeferGone follows
}

void PacedInput::deferSetDestroy(pa_defer_event* event, pa_defer_event_destroy_cb_t callback) {
    reinterpret_cast<Defer*>(event)->destroy = callback;
}

void PacedInput::onDefer(pa_mainloop_api*, pa_defer_event*, void* userdata) {
    seen(userdata);
    auto* defer = static_cast<Defer*>(userdata);
    const Locked locked(defer->owner->m_lockedBy);
    defer->callback(&defer->owner->m_api, reinterpret_cast<pa_defer_event*>(defer), defer->userdata);
}

void PacedInput::onDeferGone(pa_mainloop_api*, pa_defer_event*, void* userdata) {
    seen(userdata);
    auto* defer = static_cast<Defer*>(userdata);
    const Locked locked(defer->owner->m_lockedBy);
    if (defer->destroy != nullptr)
        defer->destroy(&defer->owner->m_api, reinterpret_cast<pa_defer_event*>(defer), defer->userdata);
    delete defer;
}

void PacedInput::quit(pa_mainloop_api* api, int retval) {
    pa_mainloop_api* real = of(api).m_real;
    real->quit(real, retval);
}

}  // namespace sonorel::capture::pulse
