/*
 * Checks the JSON lines that an audio observer writes to a trace file, by sending one sound and
 * one music record and reading both back.
 */
#include "engine/audio/AudioTraceObserver.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace atelier;

TEST(AudioTraceObserverTest, WritesSoundAndMusicRecords) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "atelier_audio_trace.jsonl";
    Time time;
    {
        // The inner scope destroys the trace before the file is read, so both lines are written
        // out by then.
        Trace trace(time);
        trace.Open(file.string());
        auto observer = MakeAudioTraceObserver(trace);
        observer({AudioPlayKind::Sound, "剪2_AudBb", true, 1.0f});
        observer({AudioPlayKind::Music, "背景_AudBb", true, 0.3f});
    }
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    auto sound = nlohmann::json::parse(line);
    EXPECT_EQ(sound["kind"], "sound");
    EXPECT_EQ(sound["name"], "剪2_AudBb");
    EXPECT_EQ(sound["loop"], true);
    EXPECT_EQ(sound["volume"], 1.0);
    std::getline(in, line);
    auto music = nlohmann::json::parse(line);
    EXPECT_EQ(music["kind"], "music");
    EXPECT_EQ(music["name"], "背景_AudBb");
    // 0.3f widened to double is about 0.300000012, so this passes only if the volume is written as
    // the short decimal.
    EXPECT_EQ(music["volume"], 0.3) << "volumes read as written";
    std::filesystem::remove(file);
}
