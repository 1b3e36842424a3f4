/*
 * Converts a stored value to JSON according to the type it holds.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <nlohmann/json.hpp>

namespace atelier {
nlohmann::json ToJson(const StoredValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}
} // namespace atelier
