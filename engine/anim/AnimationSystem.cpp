/*
 * Gathers enabled animation components from the node trees of activated scenes, then ticks them
 * from two lists. Both Update overloads clear the lists, collect, then run, in that order. The
 * lists stay filled until the next Update, which is what the count methods report.
 */
#include "engine/anim/AnimationSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/scene/SceneManager.hpp"

#include <typeinfo>

namespace atelier {
void AnimationSystem::Update(SceneManager& scenes, float dt) {
    m_animators.clear();
    m_timelines.clear();
    Collect(scenes.PersistentScene());
    for (auto& s : scenes.Scenes()) Collect(*s);
    Run(dt);
}

void AnimationSystem::Update(Scene& scene, float dt) {
    m_animators.clear();
    m_timelines.clear();
    Collect(scene);
    Run(dt);
}

void AnimationSystem::Collect(const Scene& scene) {
    if (!scene.IsActivated()) return;
    for (auto& root : scene.Roots()) Collect(*root);
}

void AnimationSystem::Collect(const Node& node) {
    // Returning here skips the whole subtree, so children of an inactive node are left out too.
    if (!node.ActiveSelf() || node.IsDestroyPending()) return;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        // Both classes are final, so the exact type says it: cheaper than a cast per component.
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(Animator)) m_animators.push_back({c.get(), c->LifeToken()});
        else if (type == typeid(TimelinePlayer)) m_timelines.push_back({c.get(), c->LifeToken()});
    }
    for (auto& child : node.Children()) Collect(*child);
}

void AnimationSystem::Run(float dt) {
    // The life token is tested before the pointer is used, because an earlier tick may have
    // destroyed the component; the second test catches one that was disabled or deactivated
    // meanwhile.
    for (auto& e : m_animators)
        if (!e.life.expired() && e.component->IsActiveAndEnabled()) static_cast<Animator*>(e.component)->Tick(dt);
    for (auto& e : m_timelines)
        if (!e.life.expired() && e.component->IsActiveAndEnabled()) static_cast<TimelinePlayer*>(e.component)->Tick(dt);
}
} // namespace atelier
