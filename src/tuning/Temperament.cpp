// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/Temperament.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <iterator>
#include <sstream>
#include <vector>

#include "tuning/TableText.h"

namespace sonorel::tuning {
namespace {

const double kPureFifth = centsBetween(3, 2);                    // 701.955
const double kPythagoreanComma = 12.0 * kPureFifth - 8400.0;     // 23.460: twelve pure fifths over seven octaves
const double kSyntonicComma = centsBetween(81, 80);              // 21.506: four pure fifths over a pure third
const double kSchisma = kPythagoreanComma - kSyntonicComma;      // 1.954

int pitchClassOf(int n) { return ((n % 12) + 12) % 12; }

// Offsets from equal temperament of a scale given as cents above its 1/1, degree by degree.
CentsTable offsetsOf(const std::array<double, 12>& centsAbove) {
    CentsTable t{};
    for (std::size_t d = 0; d < 12; ++d) {
        double off = centsAbove[d] - 100.0 * static_cast<double>(d);
        off -= 1200.0 * std::round(off / 1200.0);
        t[d] = off;
    }
    return t;
}

// A temperament given, as its authors give it, by how much each fifth of the circle C-G, G-D,
// ..., F-C is narrowed (negative) from a pure 3:2. `wolf` is the fifth, if any, left to close
// the circle (index 8 is G#-D#, the wolf of Pythagorean and meantone tuning): the notes before
// it are reached upwards from C, those after it downwards.
CentsTable fromFifths(const std::array<double, 12>& tempering, int wolf) {
    std::array<double, 12> above{};
    const int upTo = wolf < 0 ? 11 : wolf;
    double cents = 0.0;
    int pc = 0;
    for (int i = 0; i < upTo; ++i) {
        cents += kPureFifth + tempering[static_cast<std::size_t>(i)];
        pc = (pc + 7) % 12;
        above[static_cast<std::size_t>(pc)] = cents;
    }
    cents = 0.0;
    pc = 0;
    for (int i = 11; i > upTo; --i) {
        cents -= kPureFifth + tempering[static_cast<std::size_t>(i)];
        pc = (pc + 5) % 12;
        above[static_cast<std::size_t>(pc)] = cents;
    }
    return offsetsOf(above);
}

CentsTable fromRatios(const std::array<std::array<int, 2>, 12>& ratios) {
    std::array<double, 12> above{};
    for (std::size_t d = 0; d < 12; ++d) above[d] = centsBetween(ratios[d][0], ratios[d][1]);
    return offsetsOf(above);
}

std::array<double, 12> fifths(std::initializer_list<std::pair<int, double>> narrowed) {
    std::array<double, 12> t{};
    for (const auto& [index, cents] : narrowed) t[static_cast<std::size_t>(index)] = cents;
    return t;
}

// Indexes of the fifths of the circle, from C upwards.
enum Fifth { CG, GD, DA, AE, EB, BFs, FsCs, CsGs, GsDs, DsAs, AsF, FC };

std::vector<NamedTemperament> buildNamed() {
    const double P = kPythagoreanComma;
    const double S = kSyntonicComma;
    std::vector<NamedTemperament> list;

    list.push_back({"equal", SONOREL_TEXT("Temperament", "Equal"),
                    SONOREL_TEXT("Temperament", "Twelve equal semitones of 100 cents."), CentsTable{}});

    // Every fifth pure; the eleven from Eb to G# are heard, the wolf G#-Eb is 23.5 cents narrow.
    list.push_back({"pythagorean", SONOREL_TEXT("Temperament", "Pythagorean"),
                    SONOREL_TEXT("Temperament", "Pure fifths (3:2) from Eb to G#, the wolf between G# and Eb. "
                    "J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951)."),
                    fromFifths({}, GsDs)});

    // Pure major triads on F, C and G (Zarlino's syntonic diatonic); the five chromatic notes
    // as pure thirds: Db a major third below F, Eb a minor third above C, F# a major third
    // above D, Ab a major third below C, Bb a minor third above G.
    list.push_back({"just", SONOREL_TEXT("Temperament", "Just intonation (5-limit)"),
                    SONOREL_TEXT("Temperament", "Ratios 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: the pure triads of "
                    "Gioseffo Zarlino, Le istitutioni harmoniche (1558), with the chromatic notes as pure thirds."),
                    fromRatios({{{1, 1}, {16, 15}, {9, 8}, {6, 5}, {5, 4}, {4, 3}, {45, 32}, {3, 2}, {8, 5}, {5, 3},
                                 {9, 5}, {15, 8}}})});

    // Eleven fifths a quarter syntonic comma narrow (696.578 cents), so four of them make a
    // pure major third; the wolf G#-Eb takes what is left.
    std::array<double, 12> quarter{};
    quarter.fill(-S / 4.0);
    list.push_back({"meantone", SONOREL_TEXT("Temperament", "Quarter-comma meantone"),
                    SONOREL_TEXT("Temperament", "Fifths of 696.578 cents, a quarter syntonic comma narrow, pure major thirds; the wolf "
                    "between G# and Eb. Pietro Aron, Toscanello in musica (1523)."),
                    fromFifths(quarter, GsDs)});

    list.push_back({"werckmeister3", SONOREL_TEXT("Temperament", "Werckmeister III"),
                    SONOREL_TEXT("Temperament", "Fifths C-G, G-D, D-A and B-F# a quarter Pythagorean comma narrow, the others pure. "
                    "Andreas Werckmeister, Musicalische Temperatur (1691)."),
                    fromFifths(fifths({{CG, -P / 4}, {GD, -P / 4}, {DA, -P / 4}, {BFs, -P / 4}}), -1)});

    list.push_back({"kirnberger3", SONOREL_TEXT("Temperament", "Kirnberger III"),
                    SONOREL_TEXT("Temperament", "Fifths C-G, G-D, D-A and A-E a quarter syntonic comma narrow, F#-C# a schisma narrow, "
                    "the others pure. Johann Philipp Kirnberger (1779), as given in Barbour, Tuning and "
                    "Temperament (1951)."),
                    fromFifths(fifths({{CG, -S / 4}, {GD, -S / 4}, {DA, -S / 4}, {AE, -S / 4}, {FsCs, -kSchisma}}), -1)});

    list.push_back({"vallotti", SONOREL_TEXT("Temperament", "Vallotti"),
                    SONOREL_TEXT("Temperament", "Fifths F-C, C-G, G-D, D-A, A-E and E-B a sixth Pythagorean comma narrow, the others pure. "
                    "Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779)."),
                    fromFifths(fifths({{FC, -P / 6}, {CG, -P / 6}, {GD, -P / 6}, {DA, -P / 6}, {AE, -P / 6},
                                       {EB, -P / 6}}),
                               -1)});

    list.push_back({"young2", SONOREL_TEXT("Temperament", "Young II"),
                    SONOREL_TEXT("Temperament", "Fifths C-G, G-D, D-A, A-E, E-B and B-F# a sixth Pythagorean comma narrow, the others pure. "
                    "Thomas Young, Outlines of experiments and inquiries respecting sound and light, "
                    "Philosophical Transactions 90 (1800)."),
                    fromFifths(fifths({{CG, -P / 6}, {GD, -P / 6}, {DA, -P / 6}, {AE, -P / 6}, {EB, -P / 6},
                                       {BFs, -P / 6}}),
                               -1)});
    return list;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view firstToken(std::string_view s) {
    s = trim(s);
    std::size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    return s.substr(0, end);
}

// 'text', quoted as the messages quote what the user wrote.
std::string quoted(std::string_view text) {
    std::string q(1, '\'');
    q.append(text);
    q += '\'';
    return q;
}

std::string formatCents(double cents) {
    // Three decimals for any pitch a scale could mean; a figure far beyond that (1.0e308, from
    // a slip of the keys) in exponent form rather than three hundred digits.
    char buf[64];
    std::snprintf(buf, sizeof buf, std::abs(cents) < 1e9 ? "%.3f" : "%.6g", cents);
    return buf;
}

// A pitch line's value in cents above the 1/1, or the reason it is none.
std::optional<double> pitchCents(std::string_view token, std::string& reason) {
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (token.find('.') != std::string_view::npos) {
        double cents = 0.0;
        const auto [ptr, ec] = std::from_chars(first, last, cents);
        if (ec != std::errc() || ptr != last || !std::isfinite(cents)) {
            reason = quoted(token) + " is not a number of cents";
            return std::nullopt;
        }
        return cents;
    }
    const std::size_t slash = token.find('/');
    const std::string_view numText = token.substr(0, slash);
    const std::string_view denText = slash == std::string_view::npos ? std::string_view("1") : token.substr(slash + 1);
    long long num = 0;
    long long den = 0;
    const auto n = std::from_chars(numText.data(), numText.data() + numText.size(), num);
    const auto d = std::from_chars(denText.data(), denText.data() + denText.size(), den);
    if (numText.empty() || denText.empty() || n.ec != std::errc() || n.ptr != numText.data() + numText.size() ||
        d.ec != std::errc() || d.ptr != denText.data() + denText.size()) {
        reason = quoted(token) + " is neither cents (with a decimal point) nor a ratio such as 3/2";
        return std::nullopt;
    }
    if (num <= 0 || den <= 0) {
        reason = "the ratio " + quoted(token) + " must have a positive numerator and denominator";
        return std::nullopt;
    }
    return centsBetween(static_cast<double>(num), static_cast<double>(den));
}

ScalaResult refuse(int line, std::string reason) {
    ScalaResult r;
    r.line = line;
    r.reason = std::move(reason);
    return r;
}

}  // namespace

std::span<const NamedTemperament> namedTemperaments() {
    static const std::vector<NamedTemperament> list = buildNamed();
    return list;
}

const NamedTemperament* findTemperament(std::string_view name) {
    for (const NamedTemperament& t : namedTemperaments())
        if (t.name == name) return &t;
    return nullptr;
}

bool Temperament::isEqual() const {
    return std::all_of(scale.begin(), scale.end(), [](double c) { return c == 0.0; });
}

double Temperament::offset(int pitchClass) const {
    const auto degree = [this](int pc) { return scale[static_cast<std::size_t>(pitchClassOf(pc - key))]; };
    return degree(pitchClass) - degree(9);
}

CentsTable Temperament::offsets() const {
    CentsTable t{};
    for (int pc = 0; pc < 12; ++pc) t[static_cast<std::size_t>(pc)] = offset(pc);
    return t;
}

std::optional<Temperament> makeTemperament(std::string_view name, int key) {
    const NamedTemperament* named = findTemperament(name);
    if (named == nullptr) return std::nullopt;
    return Temperament{std::string(named->name), std::string(named->title), named->scale, pitchClassOf(key)};
}

std::optional<int> parseKey(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.size() > 2) return std::nullopt;
    static constexpr std::array<int, 7> kLetters{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int pc = kLetters[static_cast<std::size_t>(letter - 'A')];
    if (text.size() == 2) {
        if (text[1] == '#') {
            ++pc;
        } else if (text[1] == 'b') {
            --pc;
        } else {
            return std::nullopt;
        }
    }
    return pitchClassOf(pc);
}

std::optional<int> parseNote(std::string_view text) {
    text = trim(text);
    const std::size_t split = text.size() > 1 && (text[1] == '#' || text[1] == 'b') ? 2 : 1;
    if (text.size() <= split) return std::nullopt;
    const auto letter = parseKey(text.substr(0, 1));
    int octave = 0;
    const std::string_view digits = text.substr(split);
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
    if (!letter || ec != std::errc() || ptr != digits.data() + digits.size() || octave < -1 || octave > 9) return std::nullopt;
    // The letter and the accidental count apart, as the accidental may cross the octave: Cb4 is
    // B3, B#3 is C4.
    const int shift = split == 2 ? (text[1] == '#' ? 1 : -1) : 0;
    const int midi = 12 * (octave + 1) + *letter + shift;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

std::string keyName(int pitchClass) { return pitchClassName(pitchClass); }

std::string ScalaResult::message() const {
    if (scale) return {};
    return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason;
}

ScalaResult parseScala(std::string_view text) {
    std::optional<std::string> description;
    std::optional<long> count;
    int countLine = 0;
    std::vector<double> pitches;
    int lineNumber = 0;
    int lastPitchLine = 0;
    std::size_t pos = 0;
    while (pos < text.size() && (!count || static_cast<long>(pitches.size()) < *count)) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '!') continue;
        if (!description) {
            description = std::string(trim(line));
            continue;
        }
        const std::string_view token = firstToken(line);
        if (!count) {
            long n = 0;
            const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), n);
            if (token.empty() || ec != std::errc() || ptr != token.data() + token.size() || n < 0)
                return refuse(lineNumber, "the number of notes must be a whole number, not " + quoted(trim(line)));
            if (n != 12)
                return refuse(lineNumber, "the scale has " + std::to_string(n) +
                                              " notes; Sonorel tunes the twelve keys of the octave and needs 12");
            count = n;
            countLine = lineNumber;
            continue;
        }
        if (token.empty()) continue;  // a blank line between pitches says nothing
        std::string reason;
        const auto cents = pitchCents(token, reason);
        if (!cents) return refuse(lineNumber, reason);
        pitches.push_back(*cents);
        lastPitchLine = lineNumber;
        const std::size_t degree = pitches.size();
        if (degree < 12) {
            const double off = *cents - 100.0 * static_cast<double>(degree);
            if (!(std::abs(off) < 50.0))
                return refuse(lineNumber, "pitch " + std::to_string(degree) + " (" + formatCents(*cents) + " cents) lies " +
                                              formatCents(std::abs(off)) + " cents from the key it stands for (" +
                                              std::to_string(100 * degree) +
                                              " cents); Sonorel takes each degree within 50 cents of it");
        }
    }
    if (!description) return refuse(0, "the file holds no scale: it is empty or only comments");
    if (!count) return refuse(0, "the file ends before the number of notes");
    if (pitches.size() < 12)
        return refuse(lineNumber, "the file ends after " + std::to_string(pitches.size()) + " of the 12 pitches announced on line " +
                                      std::to_string(countLine));
    if (std::abs(pitches[11] - 1200.0) > 0.001)
        return refuse(lastPitchLine, "the last pitch, " + formatCents(pitches[11]) +
                                         " cents, is not the octave (1200.0 or 2/1): Sonorel tunes scales that repeat "
                                         "at the octave");

    ScalaResult result;
    ScalaScale scale;
    scale.description = std::move(*description);
    for (std::size_t d = 1; d < 12; ++d) scale.scale[d] = pitches[d - 1] - 100.0 * static_cast<double>(d);
    result.scale = std::move(scale);
    return result;
}

namespace {

// A scale file's bytes, or why there are none. Opened without blocking, and read only when it
// is a regular file of at most kMaxScalaBytes: a pipe named like a scale would wait for a writer
// for ever, a device or a huge file would not end.
struct ScaleFileRead {
    std::string text;
    std::string refusal;  // empty when read
};

ScaleFileRead readScaleFile(const std::string& path) {
    ScaleFileRead r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.refusal = "cannot open " + quoted(path) + " (" + std::strerror(errno) + ")";
        return r;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        r.refusal = "cannot read " + quoted(path) + " (" + std::strerror(errno) + ")";
    } else if (S_ISDIR(info.st_mode)) {
        r.refusal = quoted(path) + " is a folder, not a scale file";
    } else if (!S_ISREG(info.st_mode)) {
        r.refusal = quoted(path) + " is not a regular file but a pipe, socket or device, and is not read";
    } else if (info.st_size > kMaxScalaBytes) {
        r.refusal = quoted(path) + " is too large to be a scale (" + std::to_string(info.st_size) + " bytes)";
    } else {
        char buffer[4096];
        while (r.refusal.empty()) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) r.refusal = "cannot read " + quoted(path) + " (" + std::strerror(errno) + ")";
            if (got <= 0) break;
            r.text.append(buffer, static_cast<std::size_t>(got));
            if (static_cast<long long>(r.text.size()) > kMaxScalaBytes)
                r.refusal = quoted(path) + " is too large to be a scale";
        }
    }
    ::close(fd);
    return r;
}

}  // namespace

ScalaResult loadScala(const std::string& path, std::chrono::milliseconds limit) {
    // On a network drive that stopped answering, even opening a file waits, and no flag helps:
    // the file is read on a thread of its own, and given up on after `limit`. That thread holds
    // only its own copies, and ends whenever the system answers it.
    auto task = std::make_shared<std::packaged_task<ScaleFileRead()>>([path] { return readScaleFile(path); });
    std::future<ScaleFileRead> done = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (done.wait_for(limit) != std::future_status::ready)
        return refuse(0, quoted(path) + " did not answer within " + std::to_string(limit.count()) +
                             " ms (a network drive that stopped?)");
    ScaleFileRead read = done.get();
    if (!read.refusal.empty()) return refuse(0, read.refusal);
    return parseScala(read.text);
}

std::optional<Temperament> resolveTemperament(const std::string& nameOrPath, int key, std::string& error) {
    if (auto named = makeTemperament(nameOrPath, key)) return named;
    std::string lower = nameOrPath;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool looksLikeFile = nameOrPath.find('/') != std::string::npos || (lower.size() > 4 && lower.ends_with(".scl"));
    if (!looksLikeFile) {
        error = std::string("unknown temperament ").append(quoted(nameOrPath)).append(" (one of");
        for (const NamedTemperament& t : namedTemperaments()) error.append(" ").append(t.name);
        error += ", or a Scala .scl file)";
        return std::nullopt;
    }
    const ScalaResult loaded = loadScala(nameOrPath);
    if (!loaded.scale) {
        error = nameOrPath + ": " + loaded.message();
        return std::nullopt;
    }
    Temperament t;
    t.name = nameOrPath;
    t.title = loaded.scale->description.empty() ? nameOrPath : loaded.scale->description;
    t.scale = loaded.scale->scale;
    t.key = pitchClassOf(key);
    return t;
}

NoteReading readTemperedNote(double hz, int a4, int transpose, const CentsTable& offsets) {
    NoteReading r = readNote(hz, a4, transpose);
    if (hz > 0.0 && std::isfinite(hz) && a4 > 0) r.cents -= offsets[static_cast<std::size_t>(pitchClassOf(r.soundingNote))];
    return r;
}

double temperedFrequency(int midiNote, double a4, const Temperament& temperament) {
    return noteFrequency(midiNote + temperament.offset(midiNote) / 100.0, a4);
}

}  // namespace sonorel::tuning
