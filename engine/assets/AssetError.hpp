#pragma once
// A missing, refused or malformed asset. The message always names the asset.
#include <stdexcept>

namespace atelier {
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
} // namespace atelier
