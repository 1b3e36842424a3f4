#pragma once
// What the spray-painting step has built: the tool's own node and its view, and one change counter
// per painted garment piece (the step judges the painted share by them).
#include <memory>
#include <vector>

namespace atelier {
class ChangeCounter;
class Node;
class PaintView;

class PaintFacade {
public:
    Node* PaintObj = nullptr;
    PaintView* View = nullptr;
    std::vector<ChangeCounter*> ChangeCounters;
    // The container may end the facade before the scene destroys the tool; the view checks this.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
