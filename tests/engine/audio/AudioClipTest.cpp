/*
 * Checks how a clip's format and length are read from a WAV header, and how a clip is found by
 * name in an asset database. WavBytes makes the input from a given rate, channel count and frame
 * count, so durations can be worked out by hand.
 */
#include "engine/audio/AudioClip.hpp"
#include "tests/engine/assets/TempFolder.hpp"
#include "tests/engine/audio/WavBytes.hpp"

#include <gtest/gtest.h>
#include <sstream>

using namespace atelier;
using atelier::test::WavBytes;

namespace {
// Returns the refusal message. "(no error)" lacks the clip name, so bytes that are wrongly
// accepted fail the name check too.
std::string ErrorOf(std::string bytes) {
    std::istringstream in(bytes);
    try {
        AudioClip::ReadWavHeader(in, "剪2_AudBb");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(no error)";
}
} // namespace

TEST(AudioClipTest, LengthComesFromTheDataChunkPastOtherChunks) {
    std::istringstream in(WavBytes(22050, 2, 11025, "odd"));
    AudioClip clip = AudioClip::ReadWavHeader(in, "c");
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.frames, 11025);
    // 11025 frames at 22050 per second last 0.5 s. Two channels do not halve that, since one frame
    // holds a sample for each channel.
    EXPECT_DOUBLE_EQ(clip.Duration(), 0.5);
}

TEST(AudioClipTest, RefusesWhatIsNoPcmWavAndNamesTheClip) {
    std::string compressed = WavBytes(8000, 1, 10);
    // The tag follows the 12-byte RIFF header and the 8-byte chunk header, hence offset 20.
    compressed[20] = 0x55; // MPEG layer 3 format tag
    const std::string cases[] = {"RIFF", "RIFF....AVI LIST", WavBytes(8000, 1, 10).substr(0, 40), compressed};
    for (const auto& bytes : cases) {
        std::string error = ErrorOf(bytes);
        EXPECT_NE(error.find("剪2_AudBb"), std::string::npos) << error;
    }
}

TEST(AudioClipTest, LoadFindsTheFileByNameAndReportsAMissingOne) {
    test::TempFolder tmp("clip");
    tmp.Write("sounds/按钮_AudNor.wav", WavBytes(8000, 1, 800));
    AssetDatabase db(tmp.Path());
    auto clip = AudioClip::Load(db, "按钮_AudNor");
    EXPECT_DOUBLE_EQ(clip->Duration(), 0.1);
    EXPECT_EQ(clip->file.filename(), "按钮_AudNor.wav");
    try {
        AudioClip::Load(db, "背景_AudBb");
        FAIL() << "a missing clip loaded";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "asset not found: 背景_AudBb");
    }
}
