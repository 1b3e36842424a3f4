#pragma once
// A single ticked once per frame after every Tick of its container.
namespace atelier {
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};
} // namespace atelier
