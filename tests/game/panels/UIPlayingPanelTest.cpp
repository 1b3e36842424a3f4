/*
 * Drives the in-game panel from outside and reads back what it shows and publishes. Input comes as
 * bus events, as the step kind and needed indexes held by the level facade, and as in-game values
 * such as the progress and the completion flag. The fixture builds a small level configuration and
 * the services around it, and records step advances, choice clicks and sounds. A row of choices is
 * built from the facade's current step when its event arrives, so a test sets the step first and
 * publishes second. Much of the rest checks timing, in seconds after opening or after an event.
 */
#include "PanelTestKit.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/panels/UIPlayingPanel.hpp"
#include "../play/PlacementSteps.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_ChangeTitle.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_ChooseGroupState.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_PromptState.hpp"
#include "game/types/events/Event_SetChooseNailPolish.hpp"

#include <string>
#include <vector>

namespace atelier {
namespace {
class UIPlayingPanelTest : public paneltest::PanelFixture {
protected:
    UIPlayingPanelTest() {
        // The save is initialised before any test reads a level through the facade or opens the
        // panel.
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = 1;
        level.StepStr = "1";
        // Levels 1 and 2 share the same content, so a test can move to level 2 and see just what
        // depends on the level number.
        config.Levels[1] = level;
        config.Levels[2] = level;
        // The keys are the indexes a paint step asks for, and the values are RGB in hexadecimal.
        config.Colors = {{3, "FF0000"}, {7, "00FF80"}, {9, "0000FF"}};
        configRead.Adopt(config);
        m_subs += bus.Subscribe<Event_GameProcessNext>([this](const Event_GameProcessNext&) { ++nexts; });
        m_subs += bus.Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick& e) { clicks.push_back(e._index); });
        // Keeps a copy of the name, so the list stays valid after the play record is gone.
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        panels.Register<UIPlayingPanel>([this] {
            return std::make_unique<UIPlayingPanel>(
                UIPlayingPanel::Services{bus, scheduler, tweens, cache, audio, random, log, facade, inGame, steps});
        });
    }
    UIPlayingPanel& Open() {
        auto& p = panels.Open<UIPlayingPanel>(PanelLayer::Common);
        // One frame runs before a test reads the panel, so timings counted from Open start one
        // frame late.
        Frame();
        return p;
    }
    // Sets the kind of the current step and the items it needs. It publishes nothing: a row
    // appears when the test sends its event.
    void Step(PlayProcessStates kind, std::vector<int> needs) {
        facade.SetNowPlayProcessState(kind);
        facade.NeedIndexes() = std::move(needs);
    }
    static std::string FrameSprite(Node& button) {
        return UIPlayingPanel::FrameOf(button)->GetComponent<Image>()->GetSprite().name;
    }

    // Members are built in the order they are declared, and each one takes references to those
    // above it or to the base fixture. Moving one above something it uses would hand it an object
    // that isn't built yet.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, log};
    LevelFacade facade{save, inGame, configRead};
    StepRegistry steps = steptest::PlacementSteps();
    SilentAudioPlayer audio{cache, time, log};
    DisposableBag m_subs;
    int nexts = 0;
    std::vector<int> clicks;
    std::vector<std::string> sounds;
};

TEST_F(UIPlayingPanelTest, ProgressHidesOnMinusOneIgnoresOtherNegativesAndShowsPercent) {
    auto& p = Open();
    Node& bar = p.Slider_Process().GetNode();
    EXPECT_FALSE(bar.ActiveSelf()); // -10 at scene start changes nothing: hidden as built
    // The panel follows the value as it is set, so the checks need no frame in between.
    inGame.Process() = 37;
    EXPECT_TRUE(bar.ActiveSelf());
    EXPECT_FLOAT_EQ(p.Slider_Process().Value(), 37);
    EXPECT_EQ(p.Tex_Process().GetText(), "37%");
    // Just -1 hides the bar. Another negative such as -5 is ignored, and the bar keeps showing
    // 37%.
    inGame.Process() = -5;
    EXPECT_TRUE(bar.ActiveSelf());
    EXPECT_EQ(p.Tex_Process().GetText(), "37%");
    inGame.Process() = -1;
    EXPECT_FALSE(bar.ActiveSelf());
    EXPECT_FALSE(p.SetProcessActive().Value());
    // Zero is a real progress value and brings the hidden bar back.
    inGame.Process() = 0;
    EXPECT_TRUE(bar.ActiveSelf());
    EXPECT_EQ(p.Tex_Process().GetText(), "0%");
}

// Pairs a step kind with what its completion does: true waits for the Next button, false advances
// at once.
struct CompletionCase {
    PlayProcessStates state;
    bool waitsForNext;
};
class UIPlayingPanelCompletionTest : public UIPlayingPanelTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(UIPlayingPanelCompletionTest, NextOnlyForPaintBrushEraseIron) {
    const auto [state, waits] = GetParam();
    auto& p = Open();
    // The panel fades in during its first 1.55 s, so after two seconds the button can be pressed.
    Seconds(2);
    Node& next = p.Btn_Next().GetNode();
    EXPECT_FALSE(next.ActiveSelf());
    // The step kind goes in first, because setting the completion flag acts at once and has to
    // find the right kind.
    facade.SetNowPlayProcessState(state);
    inGame.StepComplete() = true;
    if (!waits) {
        EXPECT_EQ(nexts, 1); // at once, without a frame
        // The panel clears the flag itself, so the next step can raise it again.
        EXPECT_FALSE(inGame.StepComplete().Value());
        EXPECT_FALSE(next.ActiveSelf());
        return;
    }
    EXPECT_EQ(nexts, 0);
    EXPECT_TRUE(next.ActiveSelf());
    // The button has slid in to its resting place within a quarter of a second.
    Seconds(0.25f);
    EXPECT_NEAR(next.LocalPosition().x, p.startNextButtonX(), 1e-3f);
    ASSERT_TRUE(panels.Press("Btn_Next").Ok());
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(inGame.StepComplete().Value());
    EXPECT_EQ(sounds, std::vector<std::string>{UIPlayingPanel::ClickSound});
    // It slides out over 0.2 s rather than vanishing, and takes no second press meanwhile.
    Seconds(0.1f);
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_GT(next.LocalPosition().x, p.startNextButtonX() + 1.0f);
    EXPECT_FALSE(panels.Press("Btn_Next").Ok());
    EXPECT_EQ(nexts, 1);
    Seconds(0.15f);
    EXPECT_FALSE(next.ActiveSelf());
    // It ends at its resting x plus the hidden offset, ready to slide in again.
    EXPECT_NEAR(next.LocalPosition().x, p.startNextButtonX() + UIPlayingPanel::NextHiddenOffsetX, 1e-3f);
}

// Four kinds wait for the button and three advance on their own, so both branches of the test run.
INSTANTIATE_TEST_SUITE_P(States, UIPlayingPanelCompletionTest,
                         ::testing::Values(CompletionCase{PlayProcessStates::Paint, true}, CompletionCase{PlayProcessStates::Brush, true},
                                           CompletionCase{PlayProcessStates::Erase, true}, CompletionCase{PlayProcessStates::Iron, true},
                                           CompletionCase{PlayProcessStates::Cut, false},
                                           CompletionCase{PlayProcessStates::Makeup, false},
                                           CompletionCase{PlayProcessStates::Start, false}));

TEST_F(UIPlayingPanelTest, PaintRowShowsOneSwatchPerColourFirstSelectedAndClicksOnce) {
    auto& p = Open();
    Step(PlayProcessStates::Paint, {3, 7, 9});
    bus.Publish(Event_ChooseGroupState{true});
    Seconds(0.2f);
    Node& row = p.ChooseGroup();
    ASSERT_EQ(row.ChildCount(), 3u);
    // The panel picks the first colour by itself and reports it as a click. What it reports is the
    // place in the row, 0, not the colour index 3.
    EXPECT_EQ(clicks, std::vector<int>{0});
    // Laid out side by side, left to right.
    EXPECT_LT(row.Child(0)->LocalPosition().x + 100, row.Child(1)->LocalPosition().x);
    EXPECT_LT(row.Child(1)->LocalPosition().x + 100, row.Child(2)->LocalPosition().x);
    EXPECT_EQ(FrameSprite(*row.Child(0)), UIPlayingPanel::SelectedFrame);
    EXPECT_EQ(FrameSprite(*row.Child(2)), UIPlayingPanel::UnselectedFrame);
    // Colour 7 is 00FF80: green FF is 255/255, or 1, and blue 80 is 128/255, about 0.502.
    const Color c = UIPlayingPanel::PictureOf(*row.Child(1))->GetComponent<RawImage>()->GetColor();
    EXPECT_NEAR(c.g, 1.0f, 1e-3f);
    EXPECT_NEAR(c.b, 128.0f / 255.0f, 1e-3f);
    // The row appears by sliding, and a second after the event it has reached its resting height.
    Seconds(0.8f);
    EXPECT_NEAR(row.LocalPosition().y, p.startGroupChooseY(), 1e-3f);

    // Tapping the third swatch selects it and tells the step.
    row.Child(2)->GetComponentInChildren<Button>()->Click();
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    EXPECT_EQ(FrameSprite(*row.Child(2)), UIPlayingPanel::SelectedFrame);
    EXPECT_EQ(FrameSprite(*row.Child(0)), UIPlayingPanel::UnselectedFrame);

    // A shorter row next step: the extra buttons go, one per frame.
    bus.Publish(Event_ChooseGroupState{false});
    Seconds(0.3f);
    // The buttons stay in the row after it is hidden, but must not take a press.
    EXPECT_FALSE(row.Child(0)->GetComponentInChildren<Button>()->Interactable());
    Step(PlayProcessStates::Paint, {9});
    bus.Publish(Event_ChooseGroupState{true});
    // Going from three colours to one removes two buttons, and 0.3 s leaves time for that.
    Seconds(0.3f);
    EXPECT_EQ(row.ChildCount(), 1u);
    // The new row picks its first colour again, which adds the last 0.
    EXPECT_EQ(clicks, (std::vector<int>{0, 2, 0}));
}

TEST_F(UIPlayingPanelTest, MakeupChoicesKeepTheirFrames) {
    auto& p = Open();
    Step(PlayProcessStates::Makeup, {1, 2});
    bus.Publish(Event_ChooseGroupState{true});
    Seconds(0.5f);
    Node& row = p.ChooseGroup();
    ASSERT_EQ(row.ChildCount(), 2u);
    EXPECT_TRUE(clicks.empty()); // no choice is made for the player
    // The frame is remembered by name, so the check after the click can show that it wasn't
    // swapped for the selected one as in a colour row.
    const std::string before = FrameSprite(*row.Child(1));
    EXPECT_EQ(before.rfind("装饰框_", 0), 0u);
    EXPECT_EQ(UIPlayingPanel::PictureOf(*row.Child(1))->GetComponent<Image>()->GetSprite().name, "Makeup_2");
    // Siblings are drawn in order, so index 0 puts the frame beneath the picture.
    EXPECT_EQ(UIPlayingPanel::FrameOf(*row.Child(1))->SiblingIndex(), 0); // behind the picture
    // Published straight on the bus, so the panel has to react to the event and not to a tap.
    bus.Publish(Event_ChooseButtonClick{1});
    EXPECT_EQ(FrameSprite(*row.Child(1)), before);
}

TEST_F(UIPlayingPanelTest, MakeupButtonsTakeTouchesThroughTheirFrames) {
    auto& p = Open();
    Step(PlayProcessStates::Makeup, {1, 2});
    bus.Publish(Event_ChooseGroupState{true});
    Seconds(1.0f);
    // The button's own image is gone; its decorated frame is what a finger meets.
    ASSERT_EQ(p.ChooseGroup().Child(0)->GetComponent<Image>(), nullptr);
    // Unlike Click on a button, this goes through the canvas and fails if nothing there catches
    // the touch. All buttons in the row share this name, and the first one is hit.
    const PressResult r = panels.Press("ChooseButton");
    EXPECT_TRUE(r) << r.message;
    EXPECT_EQ(clicks, std::vector<int>{0});
}

// The row keeps its first button between steps: a colour row after a makeup row shows the colour
// on it, not the last accessory, and the swatch still takes a finger.
TEST_F(UIPlayingPanelTest, AColourRowAfterAMakeupRowShowsSwatchesOnly) {
    auto& p = Open();
    // A colour row on its own takes a finger too: the swatch's frame catches the touch.
    Step(PlayProcessStates::Paint, {3, 7});
    bus.Publish(Event_ChooseGroupState{true});
    Seconds(1.0f);
    // Drops the automatic first choice, so that the 0 below can come from the press alone.
    clicks.clear();
    const PressResult fresh = panels.Press("ChooseButton");
    EXPECT_TRUE(fresh) << fresh.message;
    EXPECT_EQ(clicks, std::vector<int>{0});
    bus.Publish(Event_ChooseGroupState{false});
    Seconds(0.3f);

    // Makeup swaps the picture for an accessory and puts the frame behind it; the colour row that
    // follows has to undo both on the button it reuses.
    Step(PlayProcessStates::Makeup, {1, 2});
    bus.Publish(Event_ChooseGroupState{true});
    Seconds(1.0f);
    bus.Publish(Event_ChooseGroupState{false});
    Seconds(0.3f);
    Step(PlayProcessStates::Paint, {3, 7});
    bus.Publish(Event_ChooseGroupState{true});
    Seconds(1.0f);
    Node& row = p.ChooseGroup();
    ASSERT_EQ(row.ChildCount(), 2u);
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        Node* pic = UIPlayingPanel::PictureOf(*row.Child(i));
        ASSERT_NE(pic, nullptr);
        // The accessory's Image must be gone, not just covered, and a RawImage must carry the
        // colour.
        EXPECT_EQ(pic->GetComponent<Image>(), nullptr) << "button " << i << " still shows an accessory";
        ASSERT_NE(pic->GetComponent<RawImage>(), nullptr) << "button " << i;
        EXPECT_LT(pic->SiblingIndex(), UIPlayingPanel::FrameOf(*row.Child(i))->SiblingIndex()) << "the frame lies over the swatch";
    }
    const Color first = UIPlayingPanel::PictureOf(*row.Child(0))->GetComponent<RawImage>()->GetColor();
    const Color second = UIPlayingPanel::PictureOf(*row.Child(1))->GetComponent<RawImage>()->GetColor();
    // The colours differ as long as one channel does: red for index 3 against a bluish green for
    // index 7.
    EXPECT_FALSE(first.r == second.r && first.g == second.g && first.b == second.b) << "each swatch shows its own colour";
    clicks.clear();
    const PressResult r = panels.Press("ChooseButton");
    EXPECT_TRUE(r) << r.message;
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(UIPlayingPanelTest, TheHeadingsPillHugsItsText) {
    auto& p = Open();
    // The pill is the heading's parent, and its width must follow the text.
    Node& pill = *p.Tex_Title().GetNode().Parent();
    bus.Publish(Event_ChangeTitle{"Cut"});
    // Gives the text and then the pill around it a few frames to settle at their new sizes.
    Frames(3);
    const float shortWidth = pill.GetComponent<RectTransform>()->SizeDelta().x;
    bus.Publish(Event_ChangeTitle{"Dress with accessories"});
    Frames(3);
    const float longWidth = pill.GetComponent<RectTransform>()->SizeDelta().x;
    EXPECT_GT(longWidth, shortWidth + 200);
    // The pill is 72 wider than its text, so a pill of 372 would hold a text of 300.
    EXPECT_NEAR(p.Tex_Title().GetNode().GetComponent<RectTransform>()->SizeDelta().x, longWidth - 72, 2);
}

TEST_F(UIPlayingPanelTest, OpeningFadesInAfterASecondAndPresentsTheOrderCard) {
    facade.SetLevel(2);
    auto& p = Open();
    EXPECT_EQ(p.Img_Order().GetSprite().name, "LevelTarget_2");
    EXPECT_FALSE(p.TitleGroup().ActiveSelf());
    Node& card = *p.Img_Order().GetNode().Parent();
    // Read before the card is moved to the middle, since this is the corner it must return to.
    const Vec3 home = card.LocalPosition();
    Seconds(0.15f);
    // The card is already in the middle, at double size and turned by 15 degrees, while the canvas
    // group is still at alpha 0.
    EXPECT_EQ(card.LocalPosition(), Vec3(0));
    EXPECT_NEAR(card.LocalScale().x, 2, 1e-4f);
    EXPECT_NEAR(card.LocalEulerDegrees().z, 15, 1e-2f);
    Seconds(0.8f); // 0.95 s: not yet fading
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 0);
    Seconds(0.6f); // 1.55 s: faded in
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 1);
    Seconds(0.5f); // 2.05 s: still large in the middle
    EXPECT_EQ(card.LocalPosition(), Vec3(0));
    Seconds(0.6f); // 2.65 s: back in its corner
    EXPECT_NEAR(glm::length(card.LocalPosition() - home), 0, 1e-3f);
    EXPECT_NEAR(card.LocalScale().x, 1, 1e-4f);
}

TEST_F(UIPlayingPanelTest, AVipCustomerShowsHerVipOrderCard) {
    facade.SetLevel(2);
    // The VIP level and the flag are both set before opening. The picture's number then comes from
    // VIP level 1, not from level 2.
    facade.SetVipLevel(1);
    inGame.IsVip() = true;
    EXPECT_EQ(Open().Img_Order().GetSprite().name, "VipLevelTarget_1");
}

TEST_F(UIPlayingPanelTest, TopBarStaysAboveItsLineAndTheHintBelowTheMiddle) {
    auto& p = Open();
    Seconds(4.0f); // the order card has flown to its corner
    // Brings the rectangles up to date before they are measured.
    panels.GetCanvas().Layout();
    // The step cameras frame her head under TopBarBottom; every piece of the bar must stay above it.
    for (const char* name : {"Title_Bg", "Slider_Process", "Order", "Order_Shadow"}) {
        Node* node = p.Root().FindDeep(name);
        ASSERT_NE(node, nullptr) << name;
        const UiRect r = panels.GetCanvas().ScreenRectOf(*node->GetComponent<RectTransform>());
        // Screen y grows downwards, so a piece is above the line when its lower edge, Max().y, is
        // no greater than the limit.
        EXPECT_LE(r.Max().y, UIPlayingPanel::TopBarBottom) << name;
    }
    // The cutting hint sits low, over her legs, clear of the hem where the dotted lines run.
    bus.Publish(Event_PromptState{true, 1});
    Seconds(0.5f);
    panels.GetCanvas().Layout();
    const UiRect hint = panels.GetCanvas().ScreenRectOf(*p.Img_Prompt().GetNode().GetComponent<RectTransform>());
    // The upper edge must be below 890 and the lower edge above 1280, which keeps the whole hint
    // in the lower part of the screen.
    EXPECT_GT(hint.y, 890.0f);
    EXPECT_LT(hint.Max().y, 1280.0f);
}

TEST_F(UIPlayingPanelTest, HeadingAndPromptsFollowTheirEvents) {
    auto& p = Open();
    bus.Publish(Event_ChangeTitle{"Pick a colour"});
    EXPECT_EQ(p.Tex_Title().GetText(), "Pick a colour");

    // The number selects the hint: 1 is the hand with its line of text, 2 is the separate new-cut
    // prompt.
    bus.Publish(Event_PromptState{true, 2});
    EXPECT_TRUE(p.Prompt_NewCut().ActiveSelf());
    bus.Publish(Event_PromptState{true, 3}); // unknown type: nothing
    EXPECT_FALSE(p.Img_Prompt().GetNode().ActiveSelf());
    bus.Publish(Event_PromptState{false, 2});
    EXPECT_FALSE(p.Prompt_NewCut().ActiveSelf());

    bus.Publish(Event_PromptState{true, 1});
    // The hint is active within three frames and fully faded in 0.3 s later.
    Frames(3);
    EXPECT_TRUE(p.Img_Prompt().GetNode().ActiveSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(p.Img_Prompt().Alpha(), 1);
    EXPECT_TRUE(tweens.IsTweening(&p.Img_Prompt().GetNode())); // breathing
    // The timeline cut runs while the finger is held down: the hint says so, and its hand spends
    // most of each loop pressed.
    auto* line = p.Img_Prompt().GetNode().GetComponentInChildren<Text>(true);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), "Hold to cut!");
    // Counts the hand's picture over 240 frames. At least one lifted frame proves that the loop
    // runs, and more pressed than lifted ones prove that it reads as holding.
    int pressedFrames = 0, liftedFrames = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        Frame();
        const std::string sprite = p.Img_Prompt().GetSprite().name;
        if (sprite == UIPlayingPanel::PromptPressSprite) ++pressedFrames;
        else if (sprite == UIPlayingPanel::PromptIdleSprite) ++liftedFrames;
    }
    EXPECT_GT(liftedFrames, 0);
    EXPECT_GT(pressedFrames, liftedFrames);
    bus.Publish(Event_PromptState{false, 1});
    Seconds(0.3f);
    // After the fade the hint is inactive and its breathing has stopped as well.
    EXPECT_FALSE(p.Img_Prompt().GetNode().ActiveSelf());
    EXPECT_FALSE(tweens.IsTweening(&p.Img_Prompt().GetNode()));
    // The loop ended with the hint: it does not go on swapping the hidden hand's picture.
    Seconds(2.0f);
    // The hand is back on its idle picture, so the next showing doesn't start with a pressed
    // finger.
    EXPECT_EQ(p.Img_Prompt().GetSprite().name, UIPlayingPanel::PromptIdleSprite);
    EXPECT_FALSE(tweens.IsTweening(&p.Img_Prompt().GetNode()));
}

TEST_F(UIPlayingPanelTest, NailPolishChooserBuildsItsBottlesAndSlidesIn) {
    auto& p = Open();
    Step(PlayProcessStates::DyeNails, {2, 4, 5});
    // Read before the event: this is the resting height that the slide must end at.
    const float shownY = p.ChooseNailPolish().LocalPosition().y;
    bus.Publish(Event_SetChooseNailPolish{true});
    Seconds(0.7f);
    Node& row = p.NailPolishGroup();
    ASSERT_EQ(row.ChildCount(), 3u);
    EXPECT_TRUE(p.ChooseNailPolish().ActiveSelf());
    // The sprite is numbered by the needed index, so the third bottle, for index 5, shows
    // NailPolish_5.
    EXPECT_EQ(UIPlayingPanel::PictureOf(*row.Child(2))->GetComponent<Image>()->GetSprite().name, "NailPolish_5");
    EXPECT_LT(row.Child(0)->LocalPosition().x + 100, row.Child(1)->LocalPosition().x);
    EXPECT_NEAR(p.ChooseNailPolish().LocalPosition().y, shownY, 1e-3f);
    row.Child(1)->GetComponentInChildren<Button>()->Click();
    // The click reports place 1 in the row, not polish 4. It is also the sole entry, so no bottle
    // was chosen for the player as happens with colours.
    EXPECT_EQ(clicks, std::vector<int>{1});
    bus.Publish(Event_SetChooseNailPolish{false});
    // Hiding takes effect at once, with no slide to wait for.
    EXPECT_FALSE(p.ChooseNailPolish().ActiveSelf());
}
} // namespace
} // namespace atelier
