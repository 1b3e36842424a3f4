#pragma once
// The interface of a room that offers its step no points (cloth and body work, fur, the shop).
namespace atelier {
class IRoomEmpty {
public:
    virtual ~IRoomEmpty() = default;
};
} // namespace atelier
