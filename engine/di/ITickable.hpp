#pragma once
// A single ticked once per frame by its container (the container's Tick is called by the frame loop).
namespace atelier {
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};
} // namespace atelier
