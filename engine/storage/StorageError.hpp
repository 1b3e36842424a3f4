#pragma once
// The progress store cannot be opened or written. The message names the file or folder.
#include <stdexcept>

namespace atelier {
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
} // namespace atelier
