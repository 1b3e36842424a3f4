#pragma once
// The view on a room template: the component on the template's root by which the step that plays
// in the room finds its anchors. Each kind of room adds an interface with its named points; a room
// without points is an EmptyRoom. The points are set by the template builder when the room is
// instantiated and live as long as the room's nodes.
#include "engine/scene/Component.hpp"

namespace atelier {
class RoomView : public Component {
public:
    ~RoomView() override = default;
};
} // namespace atelier
