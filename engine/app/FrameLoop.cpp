#include "engine/app/FrameLoop.hpp"

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/PanelManager.hpp"

namespace atelier {
void FrameLoop::Frame(float dt) {
    Parts& p = m_parts;
    p.time.BeginFrame(dt);
    const float scaled = p.time.DeltaTime();
    if (p.input) p.input();
    if (p.scenes) p.scenes->Update();
    if (p.tick) p.tick();
    if (p.scenes) p.scenes->UpdateScenes(scaled);
    if (p.scene) p.scene->Update(scaled);
    if (p.panels) p.panels->Update(scaled, p.time.UnscaledDeltaTime());
    if (p.scheduler) p.scheduler->Update();
    if (p.physics) p.physics->Step(scaled);
    if (p.animation) {
        if (p.scenes) p.animation->Update(*p.scenes, scaled);
        if (p.scene) p.animation->Update(*p.scene, scaled);
    }
    if (p.scenes) p.scenes->LateUpdateScenes(scaled);
    if (p.scene) p.scene->LateUpdate(scaled);
    if (p.panels) p.panels->LateUpdate(scaled);
    if (p.scheduler) p.scheduler->EndOfFrame();
    if (p.scenes) p.scenes->FlushDestroyed();
    if (p.scene) p.scene->FlushDestroyed();
    if (p.panels) p.panels->FlushDestroyed();
    if (p.render) p.render();
}

void FrameLoop::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void FrameLoop::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

bool FrameLoop::RunUntil(const std::function<bool()>& done, float limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}
} // namespace atelier
