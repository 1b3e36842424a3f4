#include "engine/audio/MixerAudioPlayer.hpp"
#include "tests/engine/assets/TempFolder.hpp"
#include "tests/engine/audio/WavBytes.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace atelier;
using atelier::test::WavBytes;

namespace {
// The device is chosen through SDL's driver variable: "dummy" opens a device that plays nowhere,
// an unknown name fails like a machine without sound.
class MixerAudioPlayerTest : public ::testing::TestWithParam<const char*> {
protected:
    MixerAudioPlayerTest() {
        tmp.Write("beep_AudNor.wav", WavBytes(8000, 1, 4000));
        tmp.Write("hiss_AudBb.wav", WavBytes(8000, 1, 8000));
        db = std::make_unique<AssetDatabase>(tmp.Path());
        cache = std::make_unique<AssetCache>(*db, &time);
        // The environment belongs to the whole process, so the old driver is saved here and put
        // back by the destructor.
        const char* old = std::getenv("SDL_AUDIODRIVER");
        if (old) saved = old;
        ::setenv("SDL_AUDIODRIVER", GetParam(), 1);
    }
    ~MixerAudioPlayerTest() override {
        if (saved.empty()) ::unsetenv("SDL_AUDIODRIVER");
        else ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }

    test::TempFolder tmp{"mixer"};
    Time time;
    Logger log;
    // Declared after the folder and the clock, so the cache and then the database are destroyed
    // before them.
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<AssetCache> cache;
    std::string saved;
};
} // namespace

TEST_P(MixerAudioPlayerTest, KeepsTheSameBookkeepingWithOrWithoutADevice) {
    MixerAudioPlayer player(*cache, time, log);
    const bool expectDevice = std::string(GetParam()) == "dummy";
    // The device opens on a thread of its own; until then the player already keeps its books.
    player.WaitForDevice();
    EXPECT_EQ(player.HasDevice(), expectDevice);
    std::size_t warnings = 0;
    for (auto& line : log.Lines()) warnings += line.find("no sound device") != std::string::npos;
    EXPECT_EQ(warnings, expectDevice ? 0u : 1u);

    int reported = 0;
    player.SetPlayObserver([&reported](const AudioPlayRecord&) { ++reported; });
    auto beep = player.PlaySound("beep_AudNor");
    auto hiss = player.PlaySound("hiss_AudBb", true);
    hiss->SetVolume(0.5f);
    player.PlayMusic("hiss_AudBb");
    EXPECT_EQ(reported, 3);
    for (int i = 0; i < 30; ++i) time.BeginFrame(1.0f / 60.0f);
    EXPECT_FALSE(beep->IsPlaying());
    EXPECT_TRUE(hiss->IsPlaying());
    player.SetMasterSwitch(false);
    EXPECT_FALSE(hiss->IsPlaying());
    EXPECT_EQ(player.CurrentMusic(), "hiss_AudBb");
    EXPECT_FLOAT_EQ(player.MusicGain(), 0.0f);
}

TEST_P(MixerAudioPlayerTest, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    const bool expectDevice = std::string(GetParam()) == "dummy";
    {
        MixerAudioPlayer player(*cache, time, log);
        // Asked for at once, before the first frame: the device is most likely still opening.
        player.PlayMusic("hiss_AudBb");
        auto beep = player.PlaySound("beep_AudNor");
        EXPECT_TRUE(beep->IsPlaying()) << "the books do not wait for the device";
        player.WaitForDevice();
        EXPECT_EQ(player.DevicePlaysMusic(), expectDevice);
        EXPECT_EQ(player.CurrentMusic(), "hiss_AudBb");
    }
    // Stopped while opening: nothing starts later (one player at a time: the mixer is the process's).
    MixerAudioPlayer player(*cache, time, log);
    player.PlayMusic("hiss_AudBb");
    player.StopMusic();
    player.WaitForDevice();
    EXPECT_FALSE(player.DevicePlaysMusic());
}

INSTANTIATE_TEST_SUITE_P(Drivers, MixerAudioPlayerTest, ::testing::Values("dummy", "no_such_driver"));
