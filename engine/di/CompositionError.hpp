#pragma once
// Raised when the container cannot wire the services: a missing or twice-bound type, a cycle, a
// binding received by a consumer it is not meant for, or the container used out of its lifecycle.
// Start-up does not recover from it; the message names the types involved.
#include <stdexcept>
#include <string>

namespace atelier {
class CompositionError : public std::runtime_error {
public:
    explicit CompositionError(const std::string& message) : std::runtime_error(message) {}
};
} // namespace atelier
