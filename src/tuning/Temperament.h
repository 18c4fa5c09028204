// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Temperaments: where each of the twelve notes is tuned, as offsets from equal temperament.
//
// A scale is twelve offsets in cents, degree 0 (its 1/1) to degree 11, each the degree's
// distance from the equal-tempered semitone it stands for (degree 4 of just intonation, 5/4, is
// 386.314 cents: -13.686). Laid on a key (C by default) degree d falls on pitch class key + d;
// the whole is then shifted so A stays at the A4 reference: every offset the tuner uses is
// relative to A, so A4 at 440 Hz stays 440 Hz whatever the temperament and key.
//
// The named temperaments are built from their published definitions (the size of each fifth
// of the circle, or the ratios of just intonation) in Temperament.cpp; their sources are
// cited there. Any 12-note Scala .scl file that repeats at the octave is a scale too.

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/NoteNaming.h"

namespace sonorel::tuning {

// Cents from equal temperament, indexed by degree or by pitch class (0 = C ... 11 = B).
using CentsTable = std::array<double, 12>;

inline constexpr std::string_view kTemperamentDefault = "equal";
inline constexpr int kKeyDefault = 0;  // C

struct NamedTemperament {
    std::string_view name;    // as the command line and the settings spell it: "meantone"
    std::string_view title;   // as the window shows it: "Quarter-comma meantone"
    std::string_view source;  // where its definition is published
    CentsTable scale{};       // on C: offsets of C, C#, ..., B
};

// Equal, Pythagorean, just (5-limit), quarter-comma meantone, Werckmeister III, Kirnberger III,
// Vallotti, Young II, in that order.
std::span<const NamedTemperament> namedTemperaments();
const NamedTemperament* findTemperament(std::string_view name);

// A scale laid on a key: what the tuner tunes by.
struct Temperament {
    std::string name{kTemperamentDefault};  // a named temperament's name, or the .scl file's path
    std::string title{"Equal"};             // for people: "Werckmeister III", a Scala description
    CentsTable scale{};                     // degree offsets, degree 0 first (0 in every scale)
    int key = kKeyDefault;                  // pitch class of degree 0

    bool isEqual() const;
    // Offset from equal temperament of `pitchClass` (any integer, taken mod 12), with A at 0.
    double offset(int pitchClass) const;
    // offset() of C, C#, ..., B.
    CentsTable offsets() const;
};

// The named temperament on `key`; nullopt for a name not in the list.
std::optional<Temperament> makeTemperament(std::string_view name, int key = kKeyDefault);

// The pitch class of a key written "C", "C#", "Db", "f#", "Bb"...; nullopt otherwise.
std::optional<int> parseKey(std::string_view text);
// The MIDI number of a note written "A4", "C#5", "Bb3", "C-1" (scientific pitch: C4 is middle
// C); nullopt for anything else or a note outside MIDI's 0 to 127.
std::optional<int> parseNote(std::string_view text);
// "C", "C#", ..., "B": the spelling the settings store and the window show.
std::string keyName(int pitchClass);

// ---- Scala files -------------------------------------------------------------------------

struct ScalaScale {
    std::string description;  // the file's description line, trimmed
    CentsTable scale{};       // degree offsets from equal temperament
};

struct ScalaResult {
    std::optional<ScalaScale> scale;  // set when the file was read and accepted
    int line = 0;                     // 1-based line of the fault, 0 when it concerns the file
    std::string reason;               // why it was refused, for people
    // "line 7: ..." or the reason alone; empty when accepted.
    std::string message() const;
};

// Reads a Scala scale (https://www.huygens-fokker.org/scala/scl_format.html): comments start
// with "!"; the first other line is the description, the next the number of notes, then one
// pitch per line, in cents when it holds a "." and as a ratio (or a whole number) otherwise,
// anything after the value being a comment. Sonorel tunes twelve keys, so it takes a scale of
// twelve pitches whose last is the octave (1200 cents or 2/1), each degree within 50 cents of
// the equal-tempered semitone it stands for.
ScalaResult parseScala(std::string_view text);
// A scale file is a few hundred bytes: a larger file is no scale, and is not read.
inline constexpr long long kMaxScalaBytes = 1 << 20;
// Longest wait for a scale file to be read.
inline constexpr std::chrono::milliseconds kScalaReadLimit{2000};

// parseScala() of a file; a file that cannot be read is refused with the reason. Nothing here
// waits on the file for long: it is opened without blocking and read only when it is a regular
// file of at most kMaxScalaBytes (a pipe would wait for a writer, a device never end), and a
// file system that does not answer within `limit` (a stalled network drive) is given up on.
// So the window may read the stored scale on its own thread.
ScalaResult loadScala(const std::string& path, std::chrono::milliseconds limit = kScalaReadLimit);

// The named temperament, or the .scl file `nameOrPath` (anything ending in ".scl"), on `key`.
// `error` says why when nothing is returned.
std::optional<Temperament> resolveTemperament(const std::string& nameOrPath, int key, std::string& error);

// ---- Reading and tuning by a temperament -------------------------------------------------

// The nearest equal-tempered note to `hz` (as readNote names it, so staves and keyboard agree),
// with `cents` measured from that note's tempered target instead of its equal-tempered pitch.
NoteReading readTemperedNote(double hz, int a4, int transpose, const CentsTable& offsets);

// The frequency the temperament gives MIDI note `midiNote` with A4 at `a4` Hz.
double temperedFrequency(int midiNote, double a4, const Temperament& temperament);

}  // namespace sonorel::tuning
