#pragma once
// A fade group over a node and its subtree: an alpha that multiplies every graphic below it,
// whether the subtree takes input (interactable), whether it catches touches at all (blocks
// ray casts), and whether it ignores the groups above it (a body that stays opaque while the rest
// of the panel fades).
#include "engine/scene/Component.hpp"

namespace atelier {
class Node;

class FadeGroup : public Component {
public:
    explicit FadeGroup(float alpha = 1) : m_alpha(alpha) {}

    float Alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // What the groups from `node` up to the root add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // Folds one more group (walking downwards) into the state above it.
        void Apply(const FadeGroup& g) {
            if (g.IgnoreParentGroups()) *this = State{};
            alpha *= g.Alpha();
            interactable = interactable && g.Interactable();
            blocksRaycasts = blocksRaycasts && g.BlocksRaycasts();
        }
    };
    static State Effective(const Node& node);

private:
    float m_alpha;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};
} // namespace atelier
