/*
 * Tests a player that keeps track of sounds and music without a sound device. Tests start clips of
 * known length, step the shared Time object by whole frames and ask the handles or the player what
 * is still playing; the player needs no update call in between. The log shows which clips could
 * not be played, and an observer collects the accepted plays in heard.
 */
#include "engine/audio/SilentAudioPlayer.hpp"
#include "tests/engine/assets/TempFolder.hpp"
#include "tests/engine/audio/WavBytes.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace atelier;
using atelier::test::WavBytes;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A play record kept for later checks. The name is copied into a string of its own, so it does not
// depend on the record once the observer call has ended.
struct Heard {
    AudioPlayKind kind;
    std::string name;
    bool loop;
    float volume;
};

class SilentAudioPlayerTest : public ::testing::Test {
protected:
    SilentAudioPlayerTest() {
        tmp.Write("sounds/beep_AudNor.wav", WavBytes(8000, 1, 4000));  // 0.5 s
        tmp.Write("sounds/hiss_AudBb.wav", WavBytes(8000, 1, 8000));   // 1 s
        tmp.Write("sounds/tune_AudBb.wav", WavBytes(8000, 2, 16000));  // 2 s
        tmp.Write("sounds/other_AudBb.wav", WavBytes(8000, 2, 16000));
        // A RIFF header without any chunks: the name is found in the database, but reading the
        // clip fails.
        tmp.Write("sounds/broken_AudNor.wav", "RIFF0000WAVE");
        db = std::make_unique<AssetDatabase>(tmp.Path());
        cache = std::make_unique<AssetCache>(*db, &time);
        player = std::make_unique<SilentAudioPlayer>(*cache, time, log);
        player->SetPlayObserver([this](const AudioPlayRecord& r) {
            heard.push_back({r.kind, std::string(r.name), r.loop, r.volume});
        });
    }
    // Only the clock moves. The player was given the same Time object, so its answers change
    // without being told.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) time.BeginFrame(kFrame);
    }
    // Counts the log lines about clips that could not be played, so that tests can tell one report
    // from a repeated one.
    std::size_t Errors() const {
        std::size_t n = 0;
        for (auto& line : log.Lines()) n += line.find("audio: cannot play") != std::string::npos;
        return n;
    }

    test::TempFolder tmp{"audio"};
    Time time;
    Logger log;
    // Each of these three is built from the one before, so the order matters: destruction runs
    // backwards and takes the player first, then the cache, then the database.
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<AssetCache> cache;
    std::unique_ptr<SilentAudioPlayer> player;
    std::vector<Heard> heard;
};
} // namespace

TEST_F(SilentAudioPlayerTest, OneShotEndsAfterItsClipEvenWithTheGamePaused) {
    time.SetTimeScale(0.0f); // sound runs on the unscaled clock
    auto beep = player->PlaySound("beep_AudNor");
    // 29 frames are about 0.483 s, just short of the 0.5 s clip; the next frame reaches its end.
    Frames(29);
    EXPECT_TRUE(beep->IsPlaying());
    EXPECT_EQ(player->PlayingSoundCount(), 1u);
    Frames(1);
    EXPECT_FALSE(beep->IsPlaying());
    EXPECT_EQ(player->PlayingSoundCount(), 0u);
    beep->Stop(); // after its end: nothing happens
}

TEST_F(SilentAudioPlayerTest, LoopPlaysUntilItsSourceIsStopped) {
    auto hiss = player->PlaySound("hiss_AudBb", true);
    // 600 frames are 10 s, ten times the length of the clip, so only looping can keep it playing.
    Frames(600);
    EXPECT_TRUE(hiss->IsPlaying());
    hiss->Stop();
    EXPECT_FALSE(hiss->IsPlaying());
    // Stopping twice is allowed and changes nothing.
    hiss->Stop();
    EXPECT_EQ(player->PlayingSoundCount(), 0u);
}

TEST_F(SilentAudioPlayerTest, StopAllSoundsEndsEverySoundButNotTheMusic) {
    player->PlayMusic("tune_AudBb");
    auto a = player->PlaySound("hiss_AudBb", true);
    auto b = player->PlaySound("beep_AudNor");
    player->StopAllSounds();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(player->CurrentMusic(), "tune_AudBb");
    // PlayMusic was called without a volume, so this also fixes its default at 0.5.
    EXPECT_FLOAT_EQ(player->MusicGain(), 0.5f);
    // The stopped loop does not come back with later sounds.
    auto c = player->PlaySound("beep_AudNor");
    EXPECT_FALSE(a->IsPlaying());
    // Counts the new beep only; the stopped loop and the first beep are no longer included.
    EXPECT_EQ(player->PlayingSoundCount(), 1u);
}

TEST_F(SilentAudioPlayerTest, MasterSwitchOffStopsLoopsAtOnceAndRefusesNewSounds) {
    player->PlayMusic("tune_AudBb");
    auto hiss = player->PlaySound("hiss_AudBb", true);
    // Drops the records of the music and the loop, so that the check below sees only what the
    // refused sound may have added.
    heard.clear();
    player->SetMasterSwitch(false);
    EXPECT_FALSE(hiss->IsPlaying());
    EXPECT_FLOAT_EQ(player->MusicGain(), 0.0f);
    // A refused sound still returns a handle, with its name and not playing, so callers need no
    // null check.
    auto refused = player->PlaySound("beep_AudNor");
    EXPECT_FALSE(refused->IsPlaying());
    EXPECT_EQ(refused->Name(), "beep_AudNor");
    EXPECT_TRUE(heard.empty()) << "a refused sound was reported";

    // Music and loops differ here: music was only silenced and comes back at its old gain, while
    // the loop was ended for good.
    player->SetMasterSwitch(true);
    EXPECT_FALSE(hiss->IsPlaying()) << "a stopped loop must not resume";
    EXPECT_EQ(player->CurrentMusic(), "tune_AudBb");
    EXPECT_FLOAT_EQ(player->MusicGain(), 0.5f);
    EXPECT_TRUE(player->PlaySound("beep_AudNor")->IsPlaying());
}

TEST_F(SilentAudioPlayerTest, MusicGainFollowsItsSettings) {
    struct Case {
        bool master, musicOn, allowMusicOff;
        float musicVolume, expected;
    };
    const Case cases[] = {
        {true, true, true, 1.0f, 0.5f},   // the game's background music
        {true, false, true, 1.0f, 0.0f},  // music setting off
        {true, false, false, 1.0f, 0.5f}, // a music that ignores the setting
        {false, true, true, 1.0f, 0.0f},  // sound off
        {false, false, false, 1.0f, 0.0f},
        {true, true, true, 0.0f, 0.0f},   // while an advertisement plays
        {true, true, true, 0.5f, 0.25f},
    };
    // The gain is the play volume 0.5 times the music volume, so 0.5 gives 0.25. It is zero when
    // the master switch is off, or when music is off and this music allows that. Settings carry
    // over from one case to the next, so each case sets all of them.
    for (const Case& c : cases) {
        player->SetMasterSwitch(c.master);
        player->SetMusicOn(c.musicOn);
        player->SetMusicVolume(c.musicVolume);
        player->PlayMusic("tune_AudBb", true, c.allowMusicOff, 0.5f);
        EXPECT_FLOAT_EQ(player->MusicGain(), c.expected)
            << "master " << c.master << ", music on " << c.musicOn << ", allow off " << c.allowMusicOff
            << ", music volume " << c.musicVolume;
        // Silent music is still the current one; a gain of zero does not stop it.
        EXPECT_EQ(player->CurrentMusic(), "tune_AudBb");
    }
}

TEST_F(SilentAudioPlayerTest, OneMusicAtATime) {
    player->PlayMusic("tune_AudBb", true, true, 0.5f);
    // 300 frames are 5 s, well past the 2 s clip, so the music is looping when it is asked for
    // again.
    Frames(300);
    player->PlayMusic("tune_AudBb", true, true, 0.3f); // the same: keeps playing, takes the volume
    EXPECT_FLOAT_EQ(player->MusicGain(), 0.3f);
    player->PlayMusic("other_AudBb");
    EXPECT_EQ(player->CurrentMusic(), "other_AudBb");
    player->StopMusic();
    EXPECT_EQ(player->CurrentMusic(), "");
    EXPECT_FLOAT_EQ(player->MusicGain(), 0.0f);

    player->PlayMusic("tune_AudBb", false); // once: over after its 2 s
    // 119 frames are about 1.983 s, so the music is still on; frame 120 completes its 2 s and
    // clears the name.
    Frames(119);
    EXPECT_EQ(player->CurrentMusic(), "tune_AudBb");
    Frames(1);
    EXPECT_EQ(player->CurrentMusic(), "");
}

TEST_F(SilentAudioPlayerTest, ObserverHearsEverySoundAndMusicWithItsSettings) {
    player->PlaySound("beep_AudNor");
    player->PlaySound("hiss_AudBb", true);
    player->PlayMusic("tune_AudBb", true, true, 0.5f);
    // There is no such clip, so it is not reported: four calls leave three records.
    player->PlaySound("nothing_AudNor");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].kind, AudioPlayKind::Sound);
    EXPECT_EQ(heard[0].name, "beep_AudNor");
    EXPECT_FALSE(heard[0].loop);
    EXPECT_FLOAT_EQ(heard[0].volume, 1.0f);
    EXPECT_TRUE(heard[1].loop);
    EXPECT_EQ(heard[2].kind, AudioPlayKind::Music);
    EXPECT_EQ(heard[2].name, "tune_AudBb");
    EXPECT_TRUE(heard[2].loop);
    EXPECT_FLOAT_EQ(heard[2].volume, 0.5f);
}

TEST_F(SilentAudioPlayerTest, AClipThatCannotBeHadIsLoggedOnceAndPlaysNothing) {
    // The names fail in different ways: no file, a file that cannot be read as a clip, and a name
    // with a path separator. Each is asked for twice to see whether the second failure stays
    // quiet.
    for (const char* name : {"missing_AudNor", "broken_AudNor", "../escape"}) {
        auto source = player->PlaySound(name, true);
        auto again = player->PlaySound(name, true);
        EXPECT_FALSE(source->IsPlaying()) << name;
        EXPECT_FALSE(again->IsPlaying()) << name;
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines().back().find(name), std::string::npos) << log.Lines().back();
    }
    // Six failed calls but three lines, one for each name. Music failures are logged the same way
    // and bring the count to 4.
    EXPECT_EQ(Errors(), 3u);
    player->PlayMusic("missing_music_AudBb");
    EXPECT_EQ(player->CurrentMusic(), "");
    EXPECT_EQ(Errors(), 4u);
    EXPECT_EQ(player->PlayingSoundCount(), 0u);
}

TEST_F(SilentAudioPlayerTest, VolumesOutside0To1AreRefused) {
    auto hiss = player->PlaySound("hiss_AudBb", true);
    hiss->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(hiss->Volume(), 0.25f);
    EXPECT_THROW(hiss->SetVolume(1.5f), std::invalid_argument);
    // NaN is neither below 0 nor above 1, so a check written as those two comparisons would let it
    // through.
    EXPECT_THROW(hiss->SetVolume(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(player->PlayMusic("tune_AudBb", true, true, -0.1f), std::invalid_argument);
    EXPECT_THROW(player->SetMusicVolume(2.0f), std::invalid_argument);
    // The refused calls must leave the last valid volume in place.
    EXPECT_FLOAT_EQ(hiss->Volume(), 0.25f);
}

TEST_F(SilentAudioPlayerTest, HandlesOutliveThePlayer) {
    auto hiss = player->PlaySound("hiss_AudBb", true);
    // The caller still owns the handle after the player is gone. It must then report that nothing
    // plays, and Stop and SetVolume must work without reaching for the destroyed player.
    player.reset();
    EXPECT_FALSE(hiss->IsPlaying());
    hiss->Stop();
    hiss->SetVolume(0.5f);
}
