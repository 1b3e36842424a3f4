#include "engine/ui/FadeGroup.hpp"

#include "engine/scene/Node.hpp"

#include <vector>

namespace atelier {
FadeGroup::State FadeGroup::Effective(const Node& node) {
    // Walk up to the first group that ignores its parents, then fold downwards.
    std::vector<const FadeGroup*> chain;
    for (const Node* n = &node; n; n = n->Parent()) {
        const FadeGroup* g = n->GetComponent<FadeGroup>();
        if (!g || !g->Enabled()) continue;
        chain.push_back(g);
        if (g->IgnoreParentGroups()) break;
    }
    State s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s.Apply(**it);
    return s;
}
} // namespace atelier
