#pragma once
// A full-screen image whose alpha is animated: the black fade of the scene change, and the short
// white flashes at the start of a level and of the success photo. Each flash closes the panel when
// it is over; the image stops catching touches for a flash, so the game stays playable under it.
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RawImage.hpp"

namespace atelier {
class SequenceScheduler;
class TweenManager;

class UIBlackMaskPanel : public Panel {
public:
    // Flash timings, in seconds (after the one frame at alpha 0); the fade out starts `Hold` after
    // the fade in. A flash is a blink of light: the level's first hint is already live under it.
    static constexpr float kFlashIn = 0.05f, kFlashHold = 0.1f, kFlashOut = 0.4f;
    static constexpr float kShotIn = 0.05f, kShotHold = 0.15f, kShotOut = 0.5f;
    static constexpr Color kFlashColor{1, 1, 1, 0};
    static constexpr Color kMaskColor{0, 0, 0, 0};

    // Without the scheduler and tweens the panel serves as the scene change's mask only.
    UIBlackMaskPanel() = default;
    UIBlackMaskPanel(SequenceScheduler& scheduler, TweenManager& tweens) : m_scheduler(&scheduler), m_tweens(&tweens) {}

    RawImage& Rmg_Bg() { return *m_bg; }

    // The level-start flash (and the catwalk's), then the panel closes itself.
    void FlashEffect();
    // The photo flash of the success panel, then the panel closes itself.
    void ScreenshotEffect();

protected:
    void OnInit() override;
    void OnClose() override;

private:
    Sequence FlashIE(float fadeIn, float hold, float fadeOut);
    void M_start(float fadeIn, float hold, float fadeOut);

    SequenceScheduler* m_scheduler = nullptr;
    TweenManager* m_tweens = nullptr;
    // Off the tree until the panel builds its image, so Rmg_Bg() is valid from construction on.
    RawImage m_detached{"Rmg_Bg", Color(0, 0, 0, 0)};
    RawImage* m_bg = &m_detached;
};
} // namespace atelier
