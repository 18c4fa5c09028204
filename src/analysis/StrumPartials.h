// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The strum check's second look (analysis/Strum.h is the first): the strings the joint
// cancellation left unread, read from their own partials in the window's spectrum.
//
// A comb at a low string's period removes every partial of a string an octave or a twelfth up as
// well, so the cancellation cannot tell D4 from D3's second partial, E4 from E2's fourth, A3 from
// A2's second. Their partials differ only by the two strings' detuning (and stretch): a few hertz
// at the higher partials. Here every string's partials are fitted jointly to the spectrum of the
// window (Hann window, zero-padded FFT of the sound low-passed and read at a quarter of the
// rate), one string at a time with the others' fitted partials taken out of what it is fitted
// to, over a few sweeps: the cyclic estimation of mixed spectra of J. Li and P. Stoica
// ("Efficient mixed-spectrum estimation with applications to target feature extraction", IEEE
// Trans. Signal Processing 44 (1996) 281-295, "RELAX"), with each string's partials tied to one
// harmonic model stretched for a stiff string (partial h at h f (1 + b (h^2 - 1)), b fitted), as
// in M. G. Christensen, P. Stoica, A. Jakobsson and S. H. Jensen's "Multi-pitch estimation"
// (Signal Processing 88 (2008) 972-983); each partial may then move a little off the model, as a
// sampled string's do. A partial is the window's own spectrum at its frequency, scaled by the
// least-squares complex amplitude given the others, so two partials a little apart are fitted
// each on its own; closer than the window's resolution, they are not told apart.
//
// The window is four blocks long (twice the resolution of two), ending with the block read. The
// strings the cancellation read are fitted at their readings (their stretch and partials free);
// the others are searched over their whole reach on what those leave, twice (the second time
// with every other string in place), on a salience that sums each of the first partials'
// amplitudes over its number, taken no larger than the mean of it and its neighbours (A. Klapuri,
// "Multiple fundamental frequency estimation based on harmonicity and spectral smoothness", IEEE
// Trans. Speech and Audio Processing 11 (2003) 804-816), so that a comb an octave low, whose
// every other partial lies on a higher string's, scores little. As in Klapuri's estimation and
// cancellation, a string is read from the partials it does not share: those that lie clear, no
// other string's partial within the resolution. What shows a string sounding:
//  - at least kLeastClear clear partials each standing kPartialsPresenceRatio times above what
//    the whole model leaves around it, and above a floor; the lowest clear one among them;
//  - not only at multiples of some m (a silent A3's 4th, 6th and 8th partials on a sounding D3's
//    every third): those fit a string m times as high as well;
//  - a partial on the series of a higher string that has gone from the model (a silent A2's
//    even partials on a sounding A3) counts for nothing.
// A reading of the cancellation's for a string with a higher one on its series, whose string does
// not show sounding at it (D3's comb on D4's partials), is dropped, and the string searched afresh.
// One that stands is confirmed when the string, fitted afresh near it on its own clear partials,
// reads within kConfirmCents of it: two looks that agree (the strum check then shows it a block
// sooner). Where they read further apart, up to kReadCents, the comb was pulled by the partials
// it shares with other strings (a D2 by its even partials on D3's) or weighed the string's
// partials below its low-pass otherwise than a period on the whole string does (a sampled
// ukulele's C4), and the string is read from its clear partials instead; not the
// stiffest strings (below kStiffBelowHz), whose first few partials hold too little of what a
// period weighs, and which the comb, weighing two dozen of theirs, reads closer. While strings the cancellation
// did not read fall short, the lowest of them goes (with those that hold next to nothing at all)
// and the rest are fitted again (a silent E2 takes B3's and E4's partials, and holds nothing
// clear). A sounding string is read from its
// clear partials: each gives the first partial (its frequency over h and the model's stretch
// there), averaged with the weight a period measured on the string alone gives it (power times
// h squared), less for one that lies only just clear of another string's partial (what that
// string's model leaves of its own, a sampled string's partials lying a few cents either side of
// any smooth stretch, pulls it), then stretched back as a period would read the whole string. One whose best fit
// lies at the edge of its search or outside its reach shows nothing. A string searched here is
// fitted and read on its first kSoughtPartials partials only (the rest modelled): far up a low
// string's series the partials lie too far off any smooth stretch, and what they leave would
// pass for a higher string's upper partials.
//
// Usage: take() every block in order, complete() after the cancellation's reading of it, reset()
// after a gap. Every buffer is made at construction: neither allocates.

#include <array>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/Strum.h"
#include "analysis/LowPassSection.h"

namespace sonorel {

inline constexpr double kPartialsPresenceRatio = 10.0;

class StrumPartials {
public:
    // `targets` as for StrumAnalyzer; the window holds `blocks` blocks.
    StrumPartials(std::span<const double> targets, std::size_t blocks);

    void take(std::span<const std::int16_t> block);
    void reset();
    bool filled() const { return m_filled >= m_y.size(); }
    // Samples (44100 Hz) of sound the window holds.
    std::size_t windowSamples() const { return m_windowSamples; }

    // `strings`: the cancellation's readings of the block just taken, one per target. Each string
    // it left unread is looked for and, where told apart, read.
    void complete(std::span<StrumString> strings);

    static constexpr std::size_t kMostPartials = 48;

private:
    struct Partial {
        double hz = 0.0;
        std::complex<double> amplitude;  // the spectrum's value the partial accounts for at hz
        bool clear = false;              // no other string's partial within the resolution
        bool own = true;                 // not on the series of a higher string gone from the model
        double apart = 0.0;              // Hz to the nearest partial of another string in the model
    };
    struct StringFit {
        double target = 0.0;  // Hz
        double lowest = 0.0;  // the first partials searched, Hz
        double highest = 0.0;
        double reportedLowest = 0.0;  // the reach a reading is given for
        double reportedHighest = 0.0;
        double first = 0.0;    // the model: first partial, Hz
        double stretch = 0.0;  // and b
        double read = 0.0;     // the cancellation's reading, Hz, when known
        double stiffest = 0.0;  // the largest stretch fitted
        std::size_t count = 0;  // partials below the highest analysed frequency
        std::size_t used = 0;   // of which the model holds
        bool known = false;     // read by the cancellation
        bool active = true;     // in the model
        bool inside = false;    // the best first partial lies inside the search
        std::array<Partial, kMostPartials> partials{};
        std::vector<std::pair<std::size_t, std::size_t>> above;  // strings on its series, and the multiple
    };
    using Section = LowPassSection;  // three make the sixth-order low-pass

    void transform();
    double kernel(double bins) const;
    std::complex<double> residualAt(double hz) const;
    void addToModel(const StringFit& s, double sign);
    double energy(const StringFit& s, double first, double stretch, bool clearOnly) const;
    double salience(const StringFit& s, double first) const;
    void place(StringFit& s, double first, double stretch) const;
    double reading(const StringFit& s, std::size_t upTo) const;
    void fit(std::size_t k, bool wholeSearch, bool clearOnly);
    void settle(int wholePasses);
    void markClear();
    double fittedEnergy() const;
    double energyOf(const StringFit& s) const;
    bool sounds(const StringFit& s, double all) const;

    std::vector<StringFit> m_strings;
    std::vector<std::size_t> m_order;  // lowest string first
    std::vector<Section> m_filter;
    std::size_t m_phase = 0;
    std::vector<double> m_fresh;
    std::size_t m_filled = 0;
    std::size_t m_windowSamples = 0;
    double m_resolutionHz = 0.0;
    double m_negligible = 0.0;  // a partial's power under which the model leaves it out
    std::vector<double> m_y;  // the window, at the reduced rate
    std::vector<double> m_hann;
    // The FFT: its size, the bins kept, the half-size complex transform's twiddles and bit
    // reversal, the real split's twiddles and the turn that centres the window.
    std::size_t m_fftSize = 0;
    std::size_t m_bins = 0;
    std::vector<std::complex<double>> m_work;
    std::vector<std::complex<double>> m_twiddle;
    std::vector<std::complex<double>> m_realTwiddle;
    std::vector<std::complex<double>> m_centre;
    std::vector<std::uint32_t> m_reversed;
    std::vector<std::complex<double>> m_spectrum;  // of the window, bins 0..m_bins
    std::vector<std::complex<double>> m_model;     // of every fitted partial
    std::vector<double> m_kernel;  // the Hann window's spectrum, from its centre out
};

}  // namespace sonorel
