#pragma once
// Drives the animation of a frame. The frame loop calls Update once a frame after physics, with
// the scaled frame time: every active and enabled Animator is ticked, then every TimelinePlayer
// (a timeline has the last word on what it animates), in the activated scenes, the persistent
// scene first. Components are gathered before any is ticked, so whatever animation events or
// markers create waits for the next frame, and whatever they destroy is skipped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace atelier {
class Component;
class Node;
class Scene;
class SceneManager;

class AnimationSystem {
public:
    void Update(SceneManager& scenes, float dt);
    void Update(Scene& scene, float dt);

    // How many were ticked in the last Update.
    std::size_t AnimatorCount() const { return m_animators.size(); }
    std::size_t TimelineCount() const { return m_timelines.size(); }

private:
    struct Entry {
        Component* component;
        std::weak_ptr<const void> life;
    };
    void Collect(const Scene& scene);
    void Collect(const Node& node);
    void Run(float dt);
    // Whether the scenes are as they were at the last gathering (then its lists still hold).
    bool M_unchanged(const std::vector<const Scene*>& scenes);

    std::vector<Entry> m_animators;
    std::vector<Entry> m_timelines;
    std::vector<std::pair<const Scene*, std::uint64_t>> m_gathered;
    std::vector<const Scene*> m_scratch;
};
} // namespace atelier
