#pragma once
// What the pattern-brushing step has built: the tool's own node and its view, and the change
// counter of the printed overlay.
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
};
} // namespace atelier
