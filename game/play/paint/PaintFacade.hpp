#pragma once
// What the spray-painting step has built: the tool's own node and its view, and one change counter
// per painted garment piece (the step judges the painted share by them).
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
};
} // namespace atelier
