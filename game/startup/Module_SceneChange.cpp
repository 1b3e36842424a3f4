/*
 * Each Event_ChangeSceneWithLoading starts a coroutine that requests the scene with activation
 * held back and steps the slider once per frame until it is full. Only then is the screen blacked
 * out, the loading panel closed and the scene activated. The fades run in the tween manager, so
 * the coroutine waits out their durations itself.
 */
#include "game/startup/Module_SceneChange.hpp"

#include "engine/core/Math.hpp"
#include "engine/ui/Slider.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/panels/UILoadingPanel.hpp"
#include "game/types/events/Event_ChangeSceneWithLoading.hpp"

#include <fmt/format.h>

namespace atelier {
void Module_SceneChange::Initialize() {
    m_subscriptions += m_bus.Subscribe<Event_ChangeSceneWithLoading>([this](const Event_ChangeSceneWithLoading& e) {
        m_disposable += m_scheduler.Start(ChangeSceneIE(e._SceneIndex, e._Slider));
    });
}

void Module_SceneChange::Dispose() {
    // Subscriptions go first, so no new load can start while the running ones are dropped.
    m_subscriptions.Clear();
    m_disposable.Clear();
}

Sequence Module_SceneChange::ChangeSceneIE(int sceneIndex, Slider* slider) {
    co_await m_scheduler.Wait(0.1f);

    auto load = m_scenes.LoadSceneAsync(sceneIndex, /*allowActivation=*/false);
    auto& mask = m_panels.Open<UIBlackMaskPanel>(PanelLayer::Forward);
    mask.Rmg_Bg().SetAlpha(0);
    if (slider) slider->SetValue(0);

    // A held-back load reports at most 0.9; the bar then runs on to 1 on its own.
    int frames = 0;
    // At 0.01 per frame the bar needs about 100 frames even if the load is ready at once. Without
    // a slider the loop is skipped and 0 frames are logged.
    while (slider && slider->Value() < 1) {
        const float target = load->Progress() < kHeldBackProgress ? load->Progress() : 1.0f;
        slider->SetValue(MoveTowards(slider->Value(), target, kBarStepPerFrame));
        ++frames;
        co_await m_scheduler.NextFrame();
    }
    m_log.Info(fmt::format("loading bar full after {} frames", frames));

    m_tweens.To([&mask] { return mask.Rmg_Bg().Alpha(); }, [&mask](float a) { mask.Rmg_Bg().SetAlpha(a); }, 1.0f,
                0.3f)
        .SetEase(Ease::OutQuad)
        .SetTarget(&mask.Rmg_Bg());
    // Must match the tween's 0.3 seconds, or the scene would switch before the mask is opaque.
    co_await m_scheduler.Wait(0.3f);
    m_log.Info(fmt::format("black mask alpha {:.2f}", mask.Rmg_Bg().Alpha()));

    m_panels.Close<UILoadingPanel>();
    load->SetAllowSceneActivation(true);
    co_await m_scheduler.NextFrame();

    // With no scene the active one stays, and the mask still fades out.
    if (Scene* scene = load->GetScene()) {
        m_scenes.SetActiveScene(*scene);
        m_log.Info(fmt::format("scene {} active", scene->Name()));
    }
    co_await m_scheduler.Wait(0.3f);

    m_tweens.To([&mask] { return mask.Rmg_Bg().Alpha(); }, [&mask](float a) { mask.Rmg_Bg().SetAlpha(a); }, 0.0f,
                0.5f)
        .SetEase(Ease::OutQuad)
        .SetTarget(&mask.Rmg_Bg());
    co_await m_scheduler.Wait(0.5f);

    m_panels.Close<UIBlackMaskPanel>();
    m_disposable.Clear();
}
} // namespace atelier
