/*
 * Derives the trim stage's state from the scene: pieces are counted from the nodes under the
 * room's nail anchor, not stored, so a missing old nail gives a null node and a count of 0.
 */
#include "game/play/dyenails/DyeNailsFacade.hpp"

#include "engine/scene/Node.hpp"
#include "game/rooms/IRoomDyeNails.hpp"
#include "game/rooms/RoomView.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
void DyeNailsFacade::JudgeBreakSuccess() {
    ++_breakPieceNum;
    // With 3 pieces, the first two calls only count and the third sets step 2.
    if (_breakPieceNum == BreakPieceAllNum()) NowStep = 2;
}

Node* DyeNailsFacade::BreakPieces() const {
    Node& nail = Room().PointNail();
    Node* broken = nail.Child(0);
    return broken ? broken->Child(0) : nullptr;
}

int DyeNailsFacade::BreakPieceAllNum() const {
    const Node* pieces = BreakPieces();
    return pieces ? static_cast<int>(pieces->ChildCount()) : 0;
}

IRoomDyeNails& DyeNailsFacade::Room() const {
    auto* room = dynamic_cast<IRoomDyeNails*>(m_roomFacade.View());
    if (!room)
        throw std::logic_error(fmt::format("nail dyeing: the level plays in room {}, not in the nail close-up (a level with nail "
                                           "dyeing must begin with it)",
                                           m_roomFacade.NowRoom()));
    return *room;
}
} // namespace atelier
