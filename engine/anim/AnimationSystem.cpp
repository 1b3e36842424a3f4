#include "engine/anim/AnimationSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/scene/SceneManager.hpp"

#include <typeinfo>

namespace atelier {
bool AnimationSystem::M_unchanged(const std::vector<const Scene*>& scenes) {
    bool same = scenes.size() == m_gathered.size();
    for (std::size_t i = 0; same && i < scenes.size(); ++i)
        same = m_gathered[i].first == scenes[i] && m_gathered[i].second == scenes[i]->StructureVersion();
    if (same) return true;
    m_gathered.clear();
    for (const Scene* s : scenes) m_gathered.emplace_back(s, s->StructureVersion());
    return false;
}

void AnimationSystem::Update(SceneManager& scenes, float dt) {
    // Gathering walks every node; most frames nothing was added, removed or switched, so the last
    // gathering still holds.
    m_scratch.clear();
    m_scratch.push_back(&scenes.PersistentScene());
    for (auto& s : scenes.Scenes()) m_scratch.push_back(s.get());
    if (!M_unchanged(m_scratch)) {
        m_animators.clear();
        m_timelines.clear();
        for (const Scene* s : m_scratch) Collect(*s);
    }
    Run(dt);
    // Whatever the ticks changed (events creating or switching things) is gathered next frame.
}

void AnimationSystem::Update(Scene& scene, float dt) {
    m_scratch.assign(1, &scene);
    if (!M_unchanged(m_scratch)) {
        m_animators.clear();
        m_timelines.clear();
        Collect(scene);
    }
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
