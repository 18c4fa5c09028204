// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A main loop interface through which a context reads what the server sends on our schedule
// rather than the server's. For the capture library's own sources only (libpulse's headers).
//
// A libpulse context does all its waiting through the main loop interface it is made with
// (pa_mainloop_api). This one passes every call on to the real loop's, except that while it is
// held, the context's descriptors are not watched for input until arm(): each then wakes the
// loop once, when it has something to read, is read until it has nothing more, and is held
// again. Output, hang-ups and errors are watched all along, so what we send goes out at once and
// a server that goes away is seen at once. What the server sends meanwhile waits in the socket
// (or the ring buffer it shares with us): nothing is lost, it is only read later. A server that
// hands sound on every few ms, whatever a reader asked for (the monitor of a sink that a player
// holds at a low latency), so wakes the loop at most once an arm().
//
// Every call, and every call libpulse makes through api(), runs with the main loop's lock held.
// Made before the context, freed only after the loop it wraps (whose last io events it frees).
// `lockedBy`, the threaded loop whose lock that is, is told to ThreadSanitizer around the
// callbacks it passes on (PulseLoop.h); none for a loop of one thread.

#include <pulse/pulseaudio.h>

#include <vector>

namespace sonorel::capture::pulse {

class PacedInput {
public:
    explicit PacedInput(pa_mainloop_api* real, pa_threaded_mainloop* lockedBy = nullptr);
    ~PacedInput();
    PacedInput(const PacedInput&) = delete;
    PacedInput& operator=(const PacedInput&) = delete;

    // The interface to make the context with.
    pa_mainloop_api* api() { return &m_api; }
    // Holds input back until each arm() (true), or lets it wake the loop as it comes (false).
    void hold(bool held);
    bool held() const { return m_held; }
    // While held: every descriptor may wake the loop once more for input.
    void arm();
    // Times a held descriptor was found with input and read (for tests).
    long long armedReads() const { return m_armedReads; }

private:
    struct Io;
    struct Time;
    struct Defer;
    static PacedInput& of(pa_mainloop_api* api) { return *static_cast<PacedInput*>(api->userdata); }

    static pa_io_event* ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                              void* userdata);
    static void ioEnable(pa_io_event* event, pa_io_event_flags_t events);
    static void ioFree(pa_io_event* event);
    static void ioSetDestroy(pa_io_event* event, pa_io_event_destroy_cb_t callback);
    static void onIo(pa_mainloop_api* real, pa_io_event* event, int fd, pa_io_event_flags_t events, void* userdata);
    static void onIoGone(pa_mainloop_api* real, pa_io_event* event, void* userdata);

    // Time and defer events are the real loop's, wrapped only so that their callbacks are given
    // this interface, as libpulse checks.
    static pa_time_event* timeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t callback, void* userdata);
    static void timeRestart(pa_time_event* event, const timeval* when);
    static void timeFree(pa_time_event* event);
    static void timeSetDestroy(pa_time_event* event, pa_time_event_destroy_cb_t callback);
    static void onTime(pa_mainloop_api* real, pa_time_event* event, const timeval* when, void* userdata);
    static void onTimeGone(pa_mainloop_api* real, pa_time_event* event, void* userdata);
    static pa_defer_event* deferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata);
    static void deferEnable(pa_defer_event* event, int enabled);
    static void deferFree(pa_defer_event* event);
    static void deferSetDestroy(pa_defer_event* event, pa_defer_event_destroy_cb_t callback);
    static void onDefer(pa_mainloop_api* real, pa_defer_event* event, void* userdata);
    static void onDeferGone(pa_mainloop_api* real, pa_defer_event* event, void* userdata);
    static void quit(pa_mainloop_api* api, int retval);

    // Gives the real event the flags `io` should be watched for now.
    void apply(Io& io);

    pa_mainloop_api m_api{};  // userdata: this
    pa_mainloop_api* m_real;
    pa_threaded_mainloop* m_lockedBy;
    std::vector<Io*> m_live;  // io events not freed yet, in the order made
    bool m_held = false;
    long long m_armedReads = 0;
};

}  // namespace sonorel::capture::pulse
