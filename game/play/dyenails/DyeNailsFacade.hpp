#pragma once
// What the nail-dyeing step has built, in one place: its view, the stage the step is in
// (NowStep: 0 before the view exists, 1 trim, 2 polish, 3 done) and the count of old-nail pieces
// broken so far. The room's anchors are reached through the room facade's current view.
#include "engine/flow/Observable.hpp"
#include "game/level/RoomFacade.hpp"

namespace atelier {
class DyeNailsView;
class IRoomDyeNails;
class Node;

class DyeNailsFacade {
public:
    explicit DyeNailsFacade(RoomFacade& roomFacade) : m_roomFacade(roomFacade) {}

    DyeNailsView* View = nullptr;
    Observable<int> NowStep{0};
    int _breakPieceNum = 0;

    // A piece broke off: the last one moves the step on to polishing.
    void JudgeBreakSuccess();
    // The pieces of the old nail: the children of the first child of the nail anchor's first child.
    int BreakPieceAllNum() const;
    // The node holding those pieces, or null while no old nail is in place.
    Node* BreakPieces() const;

    // The nail close-up the level plays in; throws naming the room when another room stands.
    IRoomDyeNails& Room() const;

private:
    RoomFacade& m_roomFacade;
};
} // namespace atelier
