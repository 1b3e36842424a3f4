/*
 * Runs one sequence that turns a full-screen image into a timed flash of light and then closes the
 * panel. Both effects go through M_start, which needs an open panel and ties the sequence to that
 * opening. OnClose puts back the transparent black.
 */
#include "game/panels/UIBlackMaskPanel.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/UiBuilder.hpp"

#include <stdexcept>

namespace atelier {
void UIBlackMaskPanel::OnInit() {
    // The template's colour: black, transparent until something fades it in.
    RawImage& bg = UiBuilder::AddRawImage(Root(), "Rmg_Bg", UiPlace::Fill(), m_detached.GetColor());
    bg.SetRaycastTarget(m_detached.RaycastTarget());
    m_bg = &bg;
}

void UIBlackMaskPanel::OnClose() {
    // Kill the fade first, or it would go on writing alpha after the colour is reset.
    if (m_tweens) m_tweens->Kill(m_bg);
    // The scene change reuses the panel as it was built: black.
    m_bg->SetColor(kMaskColor);
}

void UIBlackMaskPanel::FlashEffect() { M_start(kFlashIn, kFlashHold, kFlashOut); }

void UIBlackMaskPanel::ScreenshotEffect() { M_start(kShotIn, kShotHold, kShotOut); }

void UIBlackMaskPanel::M_start(float fadeIn, float hold, float fadeOut) {
    if (!m_scheduler || !m_tweens)
        throw std::logic_error("UIBlackMaskPanel: flashes need the sequence scheduler and the tween manager");
    if (!IsOpen()) throw std::logic_error("UIBlackMaskPanel: a flash needs the panel open");
    // A flash bound to this opening: closing the panel ends it.
    OpenBag() += m_scheduler->Start(FlashIE(fadeIn, hold, fadeOut));
}

// The hold is counted from the start of the fade in, not from its end. With the FlashEffect
// timings, after the first frame the fade out starts at 0.1 s and the panel closes at 0.5 s.
Sequence UIBlackMaskPanel::FlashIE(float fadeIn, float hold, float fadeOut) {
    RawImage* bg = m_bg;
    TweenManager* tweens = m_tweens;
    const auto fade = [bg, tweens](float to, float seconds) {
        tweens->Kill(bg);
        tweens->To([bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, to, seconds).SetTarget(bg);
    };
    bg->SetRaycastTarget(false);
    tweens->Kill(bg);
    bg->SetColor(kFlashColor);
    co_await m_scheduler->NextFrame();
    fade(1, fadeIn);
    co_await m_scheduler->Wait(hold);
    fade(0, fadeOut);
    co_await m_scheduler->Wait(fadeOut);
    CloseSelf();
}
} // namespace atelier
