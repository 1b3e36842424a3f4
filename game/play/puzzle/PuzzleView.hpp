#pragma once
// The puzzle (behaviour on the template "Puzzle_Base"): the outline group laid on the board and the
// piece group in the drawer, both set by the builder. Piece i belongs to outline i: both are the
// i-th child of their group.
#include "engine/scene/Component.hpp"

#include <memory>

namespace atelier {
class Node;
class PuzzleFacade;

class PuzzleView final : public Component {
public:
    Node* TargetObjs = nullptr;
    Node* ControlObjs = nullptr;
    // The groups live under the room's anchors; a rebuilt room takes them with it.
    std::weak_ptr<const void> TargetLife, ControlLife;
    bool Alive() const { return !TargetLife.expired() && !ControlLife.expired(); }

    // The facade that holds this view forgets it when it goes (another step may clear the tools).
    void Register(PuzzleFacade& facade);

protected:
    void OnDestroy() override;

private:
    PuzzleFacade* m_facade = nullptr;
    std::weak_ptr<const void> m_facadeLife;
};
} // namespace atelier
