#pragma once
// The necklace step's built objects and the rules of the rope: which gems are on it, in order from
// the rope's start end, where a gem that snaps on goes and who makes room, and the packing into a
// centred group when the finger is lifted. Also the anchor of a pull on a threaded gem.
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "game/play/PlayerInputState.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace atelier {
class MakeNecklaceView;
class Node;
class SinglePearlView;

class MakeNecklaceFacade {
public:
    MakeNecklaceFacade(PlayerInputState& input, Logger& log);

    MakeNecklaceView* View = nullptr;
    std::vector<SinglePearlView*> PearlOnRope;
    // Every gem the builder made for the current step (on the table, in the hand or on the rope).
    std::vector<SinglePearlView*> Pearls;

    // Number of links of the rope (0 before it is built).
    int RopeLength() const;
    // How many gems the step asks for.
    int m_SuccessCount = 0;
    // Counts the ropes built; what belongs to one rope stops when the next is built.
    int Generation = 0;
    // Set by the running state: closes its hint (once).
    std::function<void()> CloseHint;

    // Whether a held gem may thread now: the rope stands and still has room for it.
    bool CanTake(const SinglePearlView& pearl) const;
    // A held gem touched link `index`.
    void AnalysisAddPos(SinglePearlView& pearl, int index);
    // A gem left the rope.
    void AnalysisRemovePos(SinglePearlView& pearl);
    // Packs the gems on the rope into a group centred on it.
    void AnalysisUseGravityPos();
    // A gem is gone from the scene: it is no longer on the table nor on the rope.
    void Forget(const SinglePearlView& pearl);
    // The screen point a pull on a threaded gem is measured from: where the finger is now.
    void ResetFixedPos();
    const Vec3& FixedPos() const { return _fixedPos; }

    // The link node (null past the rope's ends or before it is built).
    Node* Link(int index) const;

    // Expires with the facade: the scene (and its gems) may outlive the main scene's services.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    PlayerInputState& m_input;
    Logger& m_log;
    Vec3 _fixedPos{0};
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
} // namespace atelier
