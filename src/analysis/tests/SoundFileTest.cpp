#include "analysis/SoundFile.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Tones.h"
#include "analysis/BlockAnalysis.h"

namespace fs = std::filesystem;
using sonorel::SoundFileReader;

namespace {

class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("sonorel-soundfile-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& name, const std::vector<std::int16_t>& interleaved, int rate, int channels,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        const std::string path = (m_dir / name).string();
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        sf_write_short(f, interleaved.data(), static_cast<sf_count_t>(interleaved.size()));
        sf_close(f);
        return path;
    }

    fs::path m_dir;
};

std::vector<std::int16_t> readAll(SoundFileReader& r) {
    std::vector<std::int16_t> all;
    for (auto chunk = r.read(4410); !chunk.empty(); chunk = r.read(4410)) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

}  // namespace

TEST_F(SoundFileTest, MonoAt44100ComesBackSampleForSample) {
    const auto tone = sonorel::test::sine(440.0, 10000.0, 10000);
    SoundFileReader r(write("a.wav", tone, 44100, 1));
    ASSERT_TRUE(r.isOpen()) << r.error();
    EXPECT_EQ(r.read(4410).size(), 4410U);
    EXPECT_EQ(r.read(4410).size(), 4410U);
    EXPECT_EQ(r.read(4410).size(), 1180U);  // the last, shorter block
    EXPECT_TRUE(r.read(4410).empty());
    SoundFileReader again(write("b.wav", tone, 44100, 1));
    EXPECT_EQ(readAll(again), tone);
}

TEST_F(SoundFileTest, StereoIsMixedAndOtherRatesAreConverted) {
    // Left carries the tone, right is silent: the mix is half the tone.
    const auto tone = sonorel::test::sine(440.0, 10000.0, 4410);
    std::vector<std::int16_t> stereo;
    for (const auto v : tone) {
        stereo.push_back(v);
        stereo.push_back(0);
    }
    SoundFileReader mixed(write("s.wav", stereo, 44100, 2));
    const auto mono = readAll(mixed);
    ASSERT_EQ(mono.size(), tone.size());
    for (std::size_t i = 0; i < mono.size(); ++i) ASSERT_NEAR(mono[i], tone[i] / 2.0, 1.0) << i;

    // 440 Hz at 48 kHz must still read 440 Hz after conversion.
    const auto at48k = sonorel::test::sine(440.0, 10000.0, 48000, 0.0, 48000.0);
    SoundFileReader converted(write("r.flac", at48k, 48000, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    ASSERT_TRUE(converted.isOpen()) << converted.error();
    const auto all = readAll(converted);
    EXPECT_NEAR(static_cast<double>(all.size()), 44100.0, 64.0);
    const auto result = sonorel::analyzeBlock(std::span(all).subspan(8820, 4410), 500);
    ASSERT_EQ(result.status, sonorel::BlockStatus::Pitch);
    EXPECT_NEAR(sonorel::test::centsBetween(result.frequency, 440.0), 0.0, 0.05);
}

TEST_F(SoundFileTest, BadFilesAreRefusedInWords) {
    const std::string text = (m_dir / "notes.txt").string();
    std::ofstream(text) << "this is not sound\n";
    const std::string empty = (m_dir / "empty.wav").string();
    std::ofstream{empty};
    const std::string noFrames = write("silent.wav", {}, 44100, 1);
    const std::pair<std::string, std::string> cases[] = {
        {(m_dir / "missing.wav").string(), "No such file"},
        {m_dir.string(), "directory"},
        {empty, "empty"},
        {text, "not a sound file"},
        {noFrames, "no sound"},
    };
    for (const auto& [path, words] : cases) {
        SoundFileReader r(path);
        EXPECT_FALSE(r.isOpen()) << path;
        EXPECT_NE(r.error().find(words), std::string::npos) << r.error();
        EXPECT_TRUE(r.read(4410).empty());
    }
}
