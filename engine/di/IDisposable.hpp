#pragma once
// A single whose Dispose the container calls when it is disposed, before any service is destroyed.
namespace atelier {
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};
} // namespace atelier
