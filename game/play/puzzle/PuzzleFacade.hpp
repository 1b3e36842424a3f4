#pragma once
// The puzzle step's built objects: the view, and the outline highlight of the piece in the finger.
#include <functional>
#include <memory>

namespace atelier {
class Node;
class PuzzleView;

class PuzzleFacade {
public:
    static constexpr float HighlightWidth = 5.0f, RestWidth = 2.5f;

    PuzzleView* View = nullptr;
    // Set by the running state: closes its hint (once).
    std::function<void()> CloseHint;
    // Pieces in place so far.
    int Placed = 0;

    // The outline of piece `index` lights up cyan and widens / goes back to a thin white line.
    void ChooseHighlight(int index);
    void ChooseRecover(int index);
    // Outline `index` (null when there is none).
    Node* Target(int index) const;
    Node* Piece(int index) const;
    int Count() const;

    // Expires with the facade: the success sequence outlives the state.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
} // namespace atelier
