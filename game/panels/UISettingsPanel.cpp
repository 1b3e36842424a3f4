/*
 * Builds a modal settings dialog once, then on each opening ties its three switches to the saved
 * settings. A press only flips the saved value; the subscription made in OnOpen then repaints the
 * switch, so the picture has a single source. Opening and closing run as sequences that fade one
 * FadeGroup on the root, and the closing one ends by calling CloseSelf. Subscriptions, click
 * handlers and sequences all go into OpenBag.
 */
#include "game/panels/UISettingsPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "game/panels/UiPalette.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/content/Module_DataSave.hpp"

namespace atelier {
namespace {
const Color kSettingsDim(0.14f, 0.09f, 0.18f, 0.62f);
const Color kCard(1.0f, 0.97f, 0.95f, 1);
const Color kSettingsInk(0.36f, 0.25f, 0.39f, 1);
const Color kSettingsRose(0.93f, 0.42f, 0.58f, 1);
} // namespace

UISettingsPanel::UISettingsPanel(Services services) : m_s(std::move(services)) {}
UISettingsPanel::~UISettingsPanel() = default;

// A missing atlas or an unknown name gives an empty Sprite, so callers need no check of their own.
Sprite UISettingsPanel::M_sprite(const std::string& name) const {
    return m_atlas && m_atlas->Contains(name) ? m_atlas->Get(name) : Sprite{};
}

void UISettingsPanel::OnInit() {
    // The atlas is loaded once and kept for every later opening.
    SpriteAtlas::EnsureAssetKind(m_s.cache);
    m_loader = std::make_unique<ResourceLoader>(m_s.cache);
    // Must come before M_buildTemplate, which takes its sprites from m_atlas; M_showToggle reads
    // it again at each change.
    m_atlas = m_loader->Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    M_buildTemplate();
    m_mainCanvasGroup = &Root().AddComponent<FadeGroup>(0.0f);
}

void UISettingsPanel::M_buildTemplate() {
    Node& root = Root();
    // The dim takes every touch: the shop behind stays still while the dialog is open.
    UiBuilder::AddImage(root, "Img_Dim", UiPlace::Fill(), M_sprite("White"), kSettingsDim);
    Image& card = UiBuilder::AddImage(root, "Img_Card", UiPlace::At({0, 20}, {600, 720}), M_sprite("Panel_Bg"), kCard);
    card.SetType(ImageType::Sliced);
    Node& c = card.GetNode();
    Text& title = UiBuilder::AddText(c, "Text_Title", UiPlace::At({0, 280}, {480, 90}), "Settings", 62, palette::White);
    title.SetBold(true);
    title.SetOutline(5, kSettingsRose);
    title.SetRaycastTarget(false);

    // One row per setting: its name on the left, the switch on the right.
    const auto row = [&](const char* name, const char* label, float y) -> Button& {
        Text& t = UiBuilder::AddText(c, std::string("Text_") + name, UiPlace::At({-110, y}, {280, 80}), label, 44, kSettingsInk);
        t.SetBold(true);
        t.SetAlignment(TextAnchor::MiddleLeft);
        t.SetRaycastTarget(false);
        // The on picture is a placeholder until the first subscription in OnOpen delivers the
        // saved value.
        Button& b = UiBuilder::AddButton(c, name, UiPlace::At({150, y}, {200, 110}), M_sprite(OnSprite));
        b.GetNode().GetComponent<Image>()->SetPreserveAspect(true);
        return b;
    };
    // Rows are 130 apart and the switches 110 high, which leaves a gap of 20 between them.
    m_btnSound = &row("Btn_Sound", "Sound", 150);
    m_btnMusic = &row("Btn_Music", "Music", 20);
    m_btnVibration = &row("Btn_Vibration", "Vibration", -110);

    m_btnPolicy = &UiBuilder::AddButton(c, "Btn_Policy", UiPlace::At({0, -255}, {360, 100}), M_sprite("Btn_Sky"));
    m_btnPolicy->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    Text& policy = UiBuilder::AddText(m_btnPolicy->GetNode(), "Text_Policy", UiPlace::Fill(), "Privacy", 40, palette::White);
    policy.SetBold(true);
    policy.SetOutline(3, Color(0.30f, 0.52f, 0.68f, 1));
    policy.SetRaycastTarget(false);

    m_btnClose = &UiBuilder::AddButton(c, "Btn_Close", UiPlace::At({262, 322}, {104, 104}), M_sprite("BtnCircle_Pink"));
    Image& cross = UiBuilder::AddImage(m_btnClose->GetNode(), "Img_Close", UiPlace::At({0, 0}, {56, 56}), M_sprite("Icon_Close"));
    cross.SetRaycastTarget(false);
}

void UISettingsPanel::OnOpen(const std::any&) {
    // The same panel is opened again, so this undoes what the last close left: the flag set and
    // input off. Otherwise the close button would be ignored.
    m_closing = false;
    m_mainCanvasGroup->SetInteractable(true);
    m_mainCanvasGroup->SetBlocksRaycasts(true);
    OpenBag() += m_s.scheduler.Start(OpenIE());
    // Each delivers its value at once: the pictures follow the saved settings however they change.
    OpenBag() += m_s.dataSave.SoundOn().Subscribe([this](bool on) { M_showToggle(*m_btnSound, on); });
    OpenBag() += m_s.dataSave.MusicOn().Subscribe([this](bool on) { M_showToggle(*m_btnMusic, on); });
    OpenBag() += m_s.dataSave.VibrationOn().Subscribe([this](bool on) { M_showToggle(*m_btnVibration, on); });

    OpenBag() += m_btnClose->OnClick([this] {
        M_click();
        // A second press would start another CloseIE, and so a second CloseSelf.
        if (m_closing) return;
        m_closing = true;
        // Input off at once, so the fading dialog takes no second press.
        m_mainCanvasGroup->SetBlocksRaycasts(false);
        m_mainCanvasGroup->SetInteractable(false);
        OpenBag() += m_s.scheduler.Start(CloseIE());
    });
    // The click comes first: with sound off, the press that switches it on stays silent.
    const auto toggle = [this](Observable<bool>& value) {
        M_click();
        value.SetValue(!value.Value());
    };
    // The handlers outlive this call, so each keeps its own copy of the local toggle.
    OpenBag() += m_btnSound->OnClick([this, toggle] { toggle(m_s.dataSave.SoundOn()); });
    OpenBag() += m_btnMusic->OnClick([this, toggle] { toggle(m_s.dataSave.MusicOn()); });
    OpenBag() += m_btnVibration->OnClick([this, toggle] { toggle(m_s.dataSave.VibrationOn()); });
    OpenBag() += m_btnPolicy->OnClick([this] {
        M_click();
        // The callback is optional; without it the press only clicks.
        if (m_s.openGdpr) m_s.openGdpr();
    });
}

void UISettingsPanel::M_click() { m_s.audio.PlaySound(ClickSound); }

void UISettingsPanel::M_showToggle(Button& button, bool on) {
    button.GetNode().GetComponent<Image>()->SetSprite(M_sprite(on ? OnSprite : OffSprite));
}

void UISettingsPanel::M_fadeTo(float alpha) {
    FadeGroup* g = m_mainCanvasGroup;
    // Ends a fade still under way, so that two tweens never write the same alpha. The new one
    // starts from the current value: closing at 0.4 fades from 0.4 to 0. SetTarget is what lets
    // Kill find the tween.
    m_s.tweens.Kill(g);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, FadeTime).SetTarget(g);
}

Sequence UISettingsPanel::OpenIE() {
    m_s.tweens.Kill(m_mainCanvasGroup);
    m_mainCanvasGroup->SetAlpha(0);
    // Decided anew at each opening; with no showGdprButton callback the button stays hidden.
    m_btnPolicy->GetNode().SetActive(m_s.showGdprButton && m_s.showGdprButton());
    co_await m_s.scheduler.NextFrame();
    M_fadeTo(1);
}

Sequence UISettingsPanel::CloseIE() {
    M_fadeTo(0);
    // The tween runs on its own, so this wait has to last as long as the fade, or CloseSelf would
    // cut it short.
    co_await m_s.scheduler.Wait(FadeTime);
    CloseSelf();
}

// Stops a fade that is still running if the panel closes midway.
void UISettingsPanel::OnClose() { m_s.tweens.Kill(m_mainCanvasGroup); }
} // namespace atelier
