#pragma once
// The guard shared by the room views: a template that leaves a point unset is a content fault,
// reported with the room and the point's name when the view is made, not later when a step reaches
// for the point.
#include <stdexcept>
#include <string>
#include <string_view>

namespace atelier {
template <class T> void RequireRoomPoint(const T* point, std::string_view room, std::string_view name) {
    if (!point)
        throw std::invalid_argument("rooms: " + std::string(room) + " has no " + std::string(name));
}
} // namespace atelier
