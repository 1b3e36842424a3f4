#pragma once
// A single whose Initialize the container calls once, after every service of its container exists.
namespace atelier {
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};
} // namespace atelier
