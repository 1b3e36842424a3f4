#pragma once
// Raised where the play process is asked for something it has no code for: a base-class operation
// a state failed to override, or a state value with no creator.
#include <stdexcept>
#include <string>

namespace atelier {
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};
} // namespace atelier
