#pragma once
// The view of a room without points: the fitting stage and the fur room.
#include "game/rooms/IRoomEmpty.hpp"
#include "game/rooms/RoomView.hpp"

namespace atelier {
class EmptyRoom final : public RoomView, public IRoomEmpty {};
} // namespace atelier
