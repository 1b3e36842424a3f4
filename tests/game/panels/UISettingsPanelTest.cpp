/*
 * Tests the settings dialog by opening it in the panel fixture, pressing its buttons by node name
 * and comparing the saved value, the button picture and the sounds heard. The save module sits on
 * an in-memory store and the sound module on a silent player, so one press can be followed from
 * button to store to player. The toggle test runs once per setting; the others cover the click
 * sound, the privacy button and the fades.
 */
#include "PanelTestKit.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/panels/UISettingsPanel.hpp"
#include "game/presentation/Module_Sound.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
namespace {
class UISettingsPanelTest : public paneltest::PanelFixture {
protected:
    UISettingsPanelTest() {
        save.Initialize();
        sound.Initialize(); // the sound setting drives the player's master switch, as in the game
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        panels.Register<UISettingsPanel>([this] {
            return std::make_unique<UISettingsPanel>(UISettingsPanel::Services{
                scheduler, tweens, cache, audio, save, [this] { return gdprApplies; }, [this] { ++gdprOpened; }});
        });
    }
    UISettingsPanel& Open() {
        auto& p = panels.Open<UISettingsPanel>(PanelLayer::Guide);
        // Steps past the fade-in, so that a test starts with the dialog fully shown. The fade test
        // opens the panel itself because it needs the first frames.
        Seconds(0.3f);
        return p;
    }
    static std::string Picture(const Button& b) { return b.GetNode().GetComponent<Image>()->GetSprite().name; }

    // Members are built in the order they are declared: save takes prefs, readOnly and log, and
    // sound takes save and audio, so these lines cannot be reordered freely.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    SilentAudioPlayer audio{cache, time, log};
    Module_Sound sound{save, audio};
    std::vector<std::string> sounds;
    // The panel gets a function that reads this field, not a copy of it, so a test can change the
    // answer between two openings.
    bool gdprApplies = true;
    int gdprOpened = 0;
};

struct ToggleCase {
    const char* button;
    const char* key;
    // Returns a reference to the live value, so the test can both read what a press saved and
    // change it from outside the dialog.
    std::function<Observable<bool>&(Module_DataSave&)> value;
};
class UISettingsPanelToggleTest : public UISettingsPanelTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(UISettingsPanelToggleTest, APressIsSavedAtOnceAndThePictureFollowsTheSavedValue) {
    const ToggleCase c = GetParam();
    auto& p = Open();
    Button& button = *p.FindControl(c.button)->GetComponent<Button>();
    EXPECT_EQ(Picture(button), UISettingsPanel::OnSprite);
    ASSERT_TRUE(panels.Press(c.button));
    EXPECT_FALSE(c.value(save).Value());
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store.GetInt(c.key, -1), 0) << "written to the store with the press";
    EXPECT_EQ(Picture(button), UISettingsPanel::OffSprite);
    // A change from anywhere else shows too.
    c.value(save).SetValue(true);
    EXPECT_EQ(Picture(button), UISettingsPanel::OnSprite);
    // Reopened, the dialog shows the saved value.
    c.value(save).SetValue(false);
    panels.Close<UISettingsPanel>();
    auto& again = Open();
    EXPECT_EQ(Picture(*again.FindControl(c.button)->GetComponent<Button>()), UISettingsPanel::OffSprite);
}

INSTANTIATE_TEST_SUITE_P(Toggles, UISettingsPanelToggleTest,
                         ::testing::Values(ToggleCase{"Btn_Sound", "SoundOn", [](Module_DataSave& s) -> Observable<bool>& { return s.SoundOn(); }},
                                           ToggleCase{"Btn_Music", "MusicOn", [](Module_DataSave& s) -> Observable<bool>& { return s.MusicOn(); }},
                                           ToggleCase{"Btn_Vibration", "VibrationOn",
                                                      [](Module_DataSave& s) -> Observable<bool>& { return s.VibrationOn(); }}),
                         [](const ::testing::TestParamInfo<ToggleCase>& i) { return std::string(i.param.key); });

TEST_F(UISettingsPanelTest, SwitchingSoundOffThenOnGivesNoClickForEitherPress) {
    Open();
    ASSERT_TRUE(panels.Press("Btn_Sound"));
    EXPECT_EQ(sounds, std::vector<std::string>{UISettingsPanel::ClickSound}) << "the click before sound goes off";
    // Emptied so that the next check sees the second press alone. The click is played under the
    // setting from before the press: heard when switching off, silent when switching on.
    sounds.clear();
    ASSERT_TRUE(panels.Press("Btn_Sound"));
    EXPECT_TRUE(save.SoundOn().Value());
    EXPECT_TRUE(sounds.empty()) << "the press that switches sound on is itself silent";
    // A press on another button shows that clicks are heard again once sound is on.
    ASSERT_TRUE(panels.Press("Btn_Vibration"));
    EXPECT_EQ(sounds, std::vector<std::string>{UISettingsPanel::ClickSound});
}

TEST_F(UISettingsPanelTest, ThePrivacyButtonShowsOnlyWhereTheConsentDialogApplies) {
    gdprApplies = false;
    auto& p = Open();
    EXPECT_FALSE(p.Btn_Policy().GetNode().ActiveSelf());
    EXPECT_FALSE(panels.Press("Btn_Policy"));
    panels.Close<UISettingsPanel>();
    gdprApplies = true;
    Open();
    ASSERT_TRUE(panels.Press("Btn_Policy"));
    EXPECT_EQ(gdprOpened, 1);
}

TEST_F(UISettingsPanelTest, FadesInOnTheNextFrameAndCloseTakesNoSecondPress) {
    // Opened without the Open helper, which would run time past the fade.
    auto& p = panels.Open<UISettingsPanel>(PanelLayer::Guide);
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 0.0f);
    Frames(4);
    EXPECT_GT(p.CanvasGroup().Alpha(), 0.05f);
    EXPECT_LT(p.CanvasGroup().Alpha(), 0.95f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 1.0f);

    ASSERT_TRUE(panels.Press("Btn_Close"));
    EXPECT_FALSE(panels.Press("Btn_Sound")) << "input is off the moment close is pressed";
    EXPECT_FALSE(panels.Press("Btn_Close"));
    // Still true, so the refused press on the sound button did not change the setting either.
    EXPECT_TRUE(save.SoundOn().Value());
    Seconds(0.1f);
    EXPECT_TRUE(panels.IsOpen<UISettingsPanel>()) << "still fading";
    // Makes 0.25 s since the press: the closing fade ends somewhere between 0.1 s and this point.
    Seconds(0.15f);
    EXPECT_FALSE(panels.IsOpen<UISettingsPanel>());
}
} // namespace
} // namespace atelier
