#pragma once
// What the pattern-brushing step has built: the tool's own node and its view, and the change
// counter of the printed overlay.
#include <memory>
#include <vector>

namespace atelier {
class BrushView;
class ChangeCounter;
class Node;

class BrushFacade {
public:
    Node* BrushObj = nullptr;
    BrushView* View = nullptr;
    std::vector<ChangeCounter*> ChangeCounters;
    // The container may end the facade before the scene destroys the tool; the view checks this.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
