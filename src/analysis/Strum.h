// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The strum check's analysis: the pitch of every string of a set at once, from blocks in which
// they sound together.
//
// Each string is known to lie within kStrumReachCents of its target, so the question per block
// is not which notes sound but where exactly each of a few known ones lies, and whether it can
// be told apart at all. The method is joint cancellation (A. de Cheveigné and H. Kawahara,
// "Multiple period estimation and pitch perception model", Speech Communication 27 (1999)
// 175-185; A. de Cheveigné, "Separation of concurrent harmonic sounds: fundamental frequency
// estimation and a time-domain cancellation model of auditory processing", JASA 93 (1993)
// 3271-3290): a comb filter y(t) = x(t) - g x(t - T) removes every partial of a sound whose
// period is T, whatever its spectrum; a cascade of one comb per string removes the whole strum,
// and each string's period is the one that leaves the least of what the other strings' combs
// leave. A filter keeps a periodic sound periodic, so a string whose partials all coincide with
// another's (the guitar's E4 is E2's fourth partial and nearly A2's third, B3 nearly E2's
// third) is still measured from the part of it the other combs let through, however small;
// nothing is read from spectral peaks, so partials that coincide cost nothing but that.
//
// Here:
//  - the sound of the last two blocks (more for sets whose periods add up to more than they
//    hold) is low-passed and read at a quarter of the rate; periods are searched on every whole lag within
//    the string's reach, then to a small fraction of a sample (cubic interpolation of the
//    delayed signal, a parabola through the residual energy); each comb's gain g is the
//    least-squares one, clamped to 0..1, so a decaying string cancels as well as a steady one
//    and a comb over noise does nothing;
//  - the periods are estimated string by string, lowest first, over a few sweeps, each string
//    with the others' combs in place;
//  - a string sounds when its comb removes at least kStrumPresenceGain times what the whole
//    cascade leaves. A comb of a long period also removes every sound whose period divides it
//    (an octave or a twelfth up), never the other way round, so while some strings' combs are
//    not needed the lowest of them goes first and the rest are estimated again: a silent E2
//    does not take the place of a sounding E3 or E4, and a sounding E4 that lies so close to
//    E2's fourth partial that E2's comb removes it is not told apart, and shows nothing;
//  - each comb searches somewhat beyond the reach (up to kSearchCents, less where strings lie
//    close), so that a string a little further off is still cancelled, though not read;
//  - a string whose best period lies at the edge of its search is not there either, nor is one
//    whose comb removes less than a small share of the sound: such a comb explains what the
//    others leave (the silent root of a chord whose partials the sounding strings share);
//  - nor is one whose period lies near a whole multiple of a higher string's, unless its comb
//    removes clearly more than a second comb at that string's period would (or, where the higher
//    string's comb has gone, than a comb at that fraction of its own period): what it removes
//    must lie between the higher string's partials. A second comb deepens the notches of a
//    string that is not quite periodic, and a silent D2's comb can take the place of a sounding
//    D3's; either way the lower comb reads the higher string's pitch, not its own. In the second
//    case the higher string is read from that fraction of the lower comb's period;
//  - a comb may settle on a higher string's partials rather than its own string's: Drop D's
//    D2 comb on D3 (every partial of D3 lies on an even one of D2) while D3's comb takes D2's
//    second partial, or A2's comb on the E4 above it when E4's comb has gone. Both read wrong
//    numbers, and no cancellation test tells them apart, since the cascade still removes the
//    whole strum. A string whose first partial lies clear of every other string's partials is
//    therefore checked against the spectrum's peak there (the Hann-windowed window, the peak
//    refined with a parabola through the log magnitudes: J. O. Smith and X. Serra, "PARSHL: an
//    analysis/synthesis program for non-harmonic sounds based on a sinusoidal representation",
//    ICMC 1987). Where the peak lies off the comb's reading and a higher string at a whole
//    multiple of it reads that multiple of the peak or of the comb's reading (the two combs
//    swapped, or both on one string), neither is read; nor is the lower one where that higher
//    string's comb has gone from the cascade and the peak lies well off. The peak alone is not
//    a reading: a low string's fundamental in a 200 ms window is bent by its neighbours' and is
//    often weaker than its upper partials, so a peak that disagrees with no such explanation is
//    left alone.
//
// What the cancellation leaves unread, and whether what it read is borne out by the strings'
// own partials, is then looked at once more in the spectrum (analysis/StrumPartials.h): a string
// an octave or a twelfth above another is read there from the partials where the two lie apart.
// Such a string that this look leaves unread too (its partials within the window's resolution of
// the lower string's) is looked for by the same look over a window twice as long: twice the
// resolution, though the strum's first moments and a sampled string's drift weigh in it, and a
// partial of the lower string a few cents off may pass there for a silent string's (a silent E4
// on E2's fourth). Its readings are marked (StrumString::longLook), and the strum check shows
// them only where the readings of every block before agree (tuning/StrumCheck.h). It looks only
// while a lower string the unread one lies on is read (were none read, its partials would lie
// clear of theirs): in DADGAD A3 lies on A2's second partial and on D2's third, and a silent A2
// leaves it hidden behind D2's. Never for a string alone, which the strum check reads as string
// mode does. It starts from what both looks read: a string read by the second
// look alone (Drop D's D2, whose comb the cancellation cannot tell from D3's) is fitted at that
// reading, never searched afresh, so that it cannot give way and leave its partials to the string
// sought (D3 reading D2's second partial).
//
// For four blocks after a strum, the second look's window holds its attacks: a sampled string's
// pitch settling and the pluck's noise, the strings struck one after another. Their partials fit
// the window's own spectrum badly, so the look bears out few of the cancellation's readings, or
// confirms wrong ones. Told of the onset (onset(), the strum check's), the analysis takes the same
// look over shorter windows for four blocks from the second after it: the longest that lies
// wholly after the onset's block (two blocks, then three, where the cancellation reads two). The
// look over its own window still judges what it resolves better: a cancellation reading it drops
// stays dropped, one it confirms stands, one the shorter look leaves unread keeps its reading; any
// other string is read as the shorter look reads it, which confirms none on a lower string's
// series and none below 65 Hz (there its coarser resolution bears out what is not there).
//
// Usage: one analyzer per set and A4 (the targets), analyze() every block in order, onset() before
// the block a strum starts in, reset() after a gap in the sound. Every buffer is made at
// construction: analyze() allocates nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>
#include "analysis/LowPassSection.h"

namespace sonorel {

class StrumPartials;

// How far from its target a string is looked for, cents.
inline constexpr double kStrumReachCents = 50.0;
// A string's comb must remove at least this many times the energy the whole cascade leaves, or it
// is taken out of the cascade (lowest first). Kept low: a comb taken out leaves its string's
// partials to the others, which then read them; the tests after it judge what is told apart.
inline constexpr double kStrumPresenceGain = 1.1;

struct StrumString {
    bool found = false;      // told apart in this block
    double frequency = 0.0;  // Hz; 0 unless found
    bool confirmed = false;  // read alike by both looks (the cancellation and the partials)
    bool longLook = false;   // read by the long look alone (see above)
};

class StrumAnalyzer {
public:
    // `targets`: the strings' target frequencies, Hz, each distinct, 25 Hz to 5 kHz.
    explicit StrumAnalyzer(std::span<const double> targets);
    ~StrumAnalyzer();
    StrumAnalyzer(StrumAnalyzer&&) noexcept;
    StrumAnalyzer& operator=(StrumAnalyzer&&) noexcept;

    // False when the strings' periods add up to more than the longest window (four blocks) can
    // hold: a set of many low strings; analyze() then never finds any.
    bool fits() const { return m_fits; }
    // Samples (44100 Hz) of sound each reading looks at: one block, or more for low sets.
    std::size_t windowSamples() const { return m_windowSamples; }

    // Reads the next block of 44100 Hz mono samples; one entry per target, in the order given.
    // A block at or under `noiseLevel` (the chromatic gate) finds nothing.
    std::span<const StrumString> analyze(std::span<const std::int16_t> block, std::int16_t noiseLevel);
    // How many strings the last analyze() withheld for a spectral peak that disagreed with their
    // comb: the block holds more strings than it reads.
    std::size_t withheld() const { return m_withheld; }
    // Whether the last analyze() or read() ran the long look (which costs about half a block's
    // analysis more).
    bool lookedLong() const { return m_lookedLong; }
    // Forgets the sound before: after a gap, the window fills again first.
    void reset();
    // A strum starts in the block take() is given next (the strum check's onset): for four
    // blocks from the second after it, the second look reads a window shorter than its own, one
    // that lies wholly after that block (see shortLookFor()). Without it, as after reset(), the
    // second look always reads its own window.
    void onset();

private:
    // analyze()'s two steps: adds samples (a block at a time) to the window, then reads the
    // window as it stands (nothing when `aboveNoise` is false).
    void take(std::span<const std::int16_t> samples);
    std::span<const StrumString> read(bool aboveNoise);
    struct Comb {
        double target = 0.0;  // period of the target, in samples at the reduced rate
        double lowest = 0.0;  // the periods searched
        double highest = 0.0;
        double reportedLowest = 0.0;  // the reach a reading is given for
        double reportedHighest = 0.0;
        double period = 0.0;
        double gain = 0.0;
        bool active = true;   // in the cascade
        bool interior = false;  // the best period lies inside the reach
    };
    std::size_t cascade(std::size_t skip, std::vector<double>& z) const;
    bool search(std::size_t k, bool wholeReach);
    void settle();
    double residualFrom(std::size_t start, const std::vector<double>& z) const;
    // Whether comb k's string is told apart; if not, the higher string it stands for (k when
    // none is sure), with the period it has there.
    struct Instead {
        bool told = true;
        std::size_t string = 0;
        double period = 0.0;
    };
    Instead toldApart(std::size_t k, double without, double left) const;

    std::vector<double> m_targets;
    std::vector<Comb> m_combs;
    std::vector<std::size_t> m_order;  // lowest string first
    using Section = LowPassSection;  // three make the sixth-order low-pass
    std::vector<Section> m_filter;
    std::size_t m_phase = 0;          // samples taken since reset, for the rate reduction
    std::vector<double> m_fresh;      // the reduced samples of the block just taken
    std::size_t m_windowSamples = 0;
    std::size_t m_filled = 0;
    std::size_t m_leastResidual = 0;
    std::size_t m_allStart = 0;       // where what the whole cascade leaves begins  // samples at the reduced rate the residual must span
    bool m_fits = false;
    std::vector<double> m_y;
    std::vector<double> m_z;
    std::vector<double> m_prefix;
    std::vector<double> m_taper;     // the Hann window the spectral check reads the sound through
    std::vector<bool> m_ownFirst;
    std::size_t m_withheld = 0;
    bool m_lookedLong = false;    // whether a string's first partial lies clear of the others'
    std::vector<StrumString> m_result;
    double spectralPeak(double hz) const;
    // The second look at the strings the cancellation leaves unread (analysis/StrumPartials.h).
    std::unique_ptr<StrumPartials> m_partials;
    // The same look over shorter windows (the cancellation's, up to a block short of its own),
    // read early after a strum's onset; samples taken since the start of the onset's block; the
    // cancellation's readings and the early look's.
    std::vector<std::unique_ptr<StrumPartials>> m_earlyPartials;
    static constexpr std::size_t kLongAgo = static_cast<std::size_t>(-1);
    std::size_t m_sinceOnset = kLongAgo;
    std::vector<StrumString> m_cancelled;
    std::vector<StrumString> m_early;
    StrumPartials& shortLookFor() const;
    void readFromEarlyLook();
    // The same look over a window twice as long, for the strings on a lower string's series that
    // the others leave unread (none when no string of the set lies on another's series); the
    // lower strings on whose series each string lies; the readings it starts from (both looks').
    std::unique_ptr<StrumPartials> m_longPartials;
    std::vector<std::vector<std::size_t>> m_below;
    std::vector<StrumString> m_long;
    void readFromLongLook();
};

}  // namespace sonorel
