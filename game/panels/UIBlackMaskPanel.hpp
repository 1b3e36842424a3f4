#pragma once
// A full-screen image whose alpha is animated: the fade of the scene change, the flash at the start
// of a level and the camera flash of the success photo. Each flash closes the panel when it is over;
// the image stops catching touches for a flash, so the game stays playable under it.
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RawImage.hpp"

namespace atelier {
class SequenceScheduler;
class TweenManager;

class UIBlackMaskPanel : public Panel {
public:
    // Flash timings, in seconds (after the one frame at alpha 0).
    static constexpr float kFlashIn = 0.3f, kFlashHold = 0.7f, kFlashOut = 1.5f;
    static constexpr float kShotIn = 0.1f, kShotHold = 0.35f, kShotOut = 1.0f;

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
