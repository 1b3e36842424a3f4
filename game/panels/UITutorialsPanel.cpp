/*
 * Draws the tutorial hand and plays its swipe as an endless coroutine. OnInit makes the nodes and
 * parks them at HiddenPosition; OnOpen clears leftover tweens and puts GestureIE's handle in
 * OpenBag. GestureIE paces the tweens with scheduler waits, so a tween and the wait that covers it
 * must be changed together. The tweens live in the TweenManager, apart from the coroutine, which
 * is why OnClose kills them separately.
 */
#include "game/panels/UITutorialsPanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiBuilder.hpp"

#include <stdexcept>

namespace atelier {
UITutorialsPanel::UITutorialsPanel(AssetCache& cache, SequenceScheduler& scheduler, TweenManager& tweens,
                                   WorldToScreen mainCamera)
    : m_cache(cache), m_scheduler(scheduler), m_tweens(tweens), m_mainCamera(std::move(mainCamera)) {
    if (!m_mainCamera) throw std::invalid_argument("UITutorialsPanel: needs the main camera's world-to-screen");
}

UITutorialsPanel::~UITutorialsPanel() = default;

void UITutorialsPanel::OnInit() {
    m_atlas.Load(m_cache);
    m_gestureIdle = m_atlas.Require("小手-1");
    m_gestureClick = m_atlas.Require("小手-2");

    // Gesture is the fingertip; the light spreads under it and the hand hangs from it.
    m_gesture = &UiBuilder::AddRect(Root(), "Gesture", UiPlace::At({0, 0}, {0, 0})).GetNode();
    m_imgLight = &UiBuilder::AddImage(*m_gesture, "Img_Light", UiPlace::At({0, 0}, {150, 150}), m_atlas.Require("TouchLight"));
    // The hand picture's fingertip sits 12 px left of and 54 px above its centre.
    m_imgGesture = &UiBuilder::AddImage(*m_gesture, "Img_Gesture", UiPlace::At({12, -54}, {128, 160}), m_gestureIdle);
    m_imgLight->SetRaycastTarget(false);
    m_imgGesture->SetRaycastTarget(false);
    m_gesture->SetLocalPosition(HiddenPosition);
}

void UITutorialsPanel::OnOpen(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed value, so both end
    // in the exception below.
    const auto* d = std::any_cast<UITutorialsPanelData>(&data);
    if (!d) throw std::invalid_argument("UITutorialsPanel: opened without UITutorialsPanelData");
    M_killTweens();
    OpenBag() += m_scheduler.Start(GestureIE(*d));
}

void UITutorialsPanel::OnClose() { M_killTweens(); }

void UITutorialsPanel::M_killTweens() {
    m_tweens.Kill(&m_imgLight->GetNode());
    m_tweens.Kill(m_gesture);
}

Vec3 UITutorialsPanel::M_toPanelPlane(const Vec3& world) const {
    const Vec2 screen = m_mainCamera(world);
    Vec3 ui(0);
    Manager().GetCanvas().ScreenToWorldInRect(RootRect(), screen, ui);
    return ui;
}

// Takes the points by value because the coroutine outlives the OnOpen call that supplied them.
Sequence UITutorialsPanel::GestureIE(UITutorialsPanelData data) {
    Node& gesture = *m_gesture;
    Node& light = m_imgLight->GetNode();
    gesture.SetLocalPosition(HiddenPosition);
    co_await m_scheduler.Wait(1.0f);

    m_startPointUI = M_toPanelPlane(data.m_StartPointWorld);
    m_endPointUI = M_toPanelPlane(data.m_EndPointWorld);
    // Measured in x and y only. It sets the pace at 0.5 s per unit: a path of 4 units takes 2 s,
    // and the wait after the move lasts 2.2 s.
    const float d = glm::length(Vec2(m_endPointUI) - Vec2(m_startPointUI));
    while (true) {
        // The endless pulse from the previous round would otherwise keep writing the scale that is
        // set to zero below.
        m_tweens.Kill(&light);
        gesture.SetPosition(m_startPointUI);
        m_imgGesture->SetSprite(m_gestureIdle);
        light.SetLocalScale(Vec3(0));
        co_await m_scheduler.Wait(0.3f);

        m_imgGesture->SetSprite(m_gestureClick);
        m_tweens.Scale(light, 1.0f, 0.2f);
        co_await m_scheduler.Wait(0.2f);

        m_tweens.Scale(light, 0.8f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        // Equal points give d = 0: the hand stays put and the press lasts just the extra 0.2 s.
        if (d > 0) m_tweens.Move(gesture, m_endPointUI, d * 0.5f);
        co_await m_scheduler.Wait(d * 0.5f + 0.2f);

        gesture.SetLocalPosition(HiddenPosition);
        co_await m_scheduler.Wait(0.5f);
    }
}
} // namespace atelier
