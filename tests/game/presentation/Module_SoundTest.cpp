/*
 * Checks that the saved sound and music switches drive the audio player at start-up and on later
 * changes, until the module is disposed. The switches pass from the store through the save data to
 * the module and on to a silent player, whose gain and playing state the tests read. Start() has
 * to come first in each test, because it creates the save data and the module.
 */
#include "game/presentation/Module_Sound.hpp"

#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace atelier {
namespace {
constexpr const char* kToolLoop = "剪2_AudBb";
constexpr const char* kBackground = "背景_AudBb";
constexpr const char* kButton = "按钮_AudNor";

// The saved settings over a store that may already hold the two switches, the shipped sounds,
// and the module under test.
class Module_SoundTest : public ::testing::Test {
protected:
    // Both switches are stored before Initialize so that they are already there when the save data
    // loads. A repeated call replaces the save data while the old module still refers to it, so
    // that module has to be disposed first.
    void Start(bool soundOn = true, bool musicOn = true) {
        store.SetInt("SoundOn", soundOn ? 1 : 0);
        store.SetInt("MusicOn", musicOn ? 1 : 0);
        save = std::make_unique<Module_DataSave>(prefs, readOnly, log);
        save->Initialize();
        sound = std::make_unique<Module_Sound>(*save, player);
        sound->Initialize();
    }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Time time;
    AssetDatabase db{std::filesystem::path(ATELIER_SOURCE_ASSET_DIR) / "sounds"};
    AssetCache cache{db, &time};
    SilentAudioPlayer player{cache, time, log};
    // Declared last so that the module goes first on teardown, then the save data, both before the
    // player and store they use.
    std::unique_ptr<Module_DataSave> save;
    std::unique_ptr<Module_Sound> sound;
};
} // namespace

TEST_F(Module_SoundTest, SavedSettingsApplyAtOnce) {
    struct Case {
        bool soundOn, musicOn;
        bool master;
        float backgroundGain; // background music at 0.5, obeying the music setting
    };
    // Sound off silences the music too: in the third row MusicOn stays true while the gain is 0.
    const Case cases[] = {
        {true, true, true, 0.5f},
        {true, false, true, 0.0f},
        {false, true, false, 0.0f},
        {false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        Start(c.soundOn, c.musicOn);
        EXPECT_EQ(player.MasterSwitch(), c.master) << "SoundOn " << c.soundOn;
        EXPECT_EQ(player.MusicOn(), c.musicOn);
        player.PlayMusic(kBackground, true, true, 0.5f);
        EXPECT_FLOAT_EQ(player.MusicGain(), c.backgroundGain) << "SoundOn " << c.soundOn << ", MusicOn " << c.musicOn;
        // A refused sound still returns a usable handle; it just is not playing.
        EXPECT_EQ(player.PlaySound(kButton)->IsPlaying(), c.soundOn);
        sound->Dispose();
    }
}

TEST_F(Module_SoundTest, SoundOffStopsALoopingToolSoundAtOnce) {
    Start();
    player.PlayMusic(kBackground);
    auto cut = player.PlaySound(kToolLoop, true);
    // Assigning the setting takes effect within the statement: no frame or update runs before the
    // checks.
    save->SoundOn() = false;
    EXPECT_FALSE(cut->IsPlaying());
    EXPECT_FALSE(player.MasterSwitch());
    EXPECT_FALSE(player.PlaySound(kButton)->IsPlaying());
    EXPECT_FLOAT_EQ(player.MusicGain(), 0.0f);
    EXPECT_EQ(store.GetInt("SoundOn", -1), 0);

    save->SoundOn() = true;
    EXPECT_FALSE(cut->IsPlaying()) << "a stopped loop stays stopped";
    EXPECT_TRUE(player.PlaySound(kButton)->IsPlaying());
    // Muting keeps the current music, so it returns without another PlayMusic call.
    EXPECT_EQ(player.CurrentMusic(), kBackground);
    EXPECT_FLOAT_EQ(player.MusicGain(), 0.5f) << "the music is heard again";
}

TEST_F(Module_SoundTest, MusicFollowsMusicOnAndDisposeEndsTheCoupling) {
    Start();
    player.PlayMusic(kBackground);
    save->MusicOn() = false;
    EXPECT_FLOAT_EQ(player.MusicGain(), 0.0f);
    save->MusicOn() = true;
    EXPECT_FLOAT_EQ(player.MusicGain(), 0.5f);

    sound->Dispose();
    // The setting goes off while the player's master switch stays on, which shows the link is cut.
    save->SoundOn() = false;
    EXPECT_TRUE(player.MasterSwitch()) << "a disposed module still follows the setting";
}
} // namespace atelier
