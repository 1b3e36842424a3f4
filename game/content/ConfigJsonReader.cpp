/*
 * Reads typed values from a configuration document and stops at the first wrong one. Each reader
 * fetches a value by its pointer, checks the type and passes a complaint to Fail, which does not
 * return, so the code after a check can rely on it. The number ranges, integer keys and gaps are
 * worked out by the configkeys helpers.
 */
#include "game/content/ConfigJsonReader.hpp"

#include "game/content/ConfigKeys.hpp"

#include <fmt/format.h>
#include <optional>

namespace atelier {
using configkeys::TypeOf;

const nlohmann::json& ConfigJsonReader::Object(const Pointer& at) const {
    const nlohmann::json& value = At(at);
    if (!value.is_object()) Fail(at, fmt::format("expected an object, found {}", TypeOf(value)));
    return value;
}

int ConfigJsonReader::Int(const Pointer& at) const {
    const nlohmann::json& value = At(at);
    // Type comes before range: 1.5 is refused here, 3000000000 by the check below.
    if (!value.is_number_integer()) Fail(at, fmt::format("expected an integer, found {} {}", TypeOf(value), value.dump()));
    const std::optional<int> n = configkeys::AsInt(value);
    if (!n) Fail(at, fmt::format("integer {} is out of range", value.dump()));
    return *n;
}

std::string ConfigJsonReader::String(const Pointer& at) const {
    const nlohmann::json& value = At(at);
    if (!value.is_string()) Fail(at, fmt::format("expected a string, found {} {}", TypeOf(value), value.dump()));
    return value.get<std::string>();
}

std::vector<std::pair<int, ConfigJsonReader::Pointer>> ConfigJsonReader::IntKeys(const Pointer& at) const {
    // Fail leaves the walk at the first bad key, so the helper's skipping never comes into play
    // here.
    return configkeys::IntKeys(Object(at), at, [this](const Pointer& key, std::string complaint) { Fail(key, complaint); });
}

void ConfigJsonReader::RequireContiguousKeys(const Pointer& at, const std::vector<int>& sortedKeys) const {
    if (const std::optional<std::string> gaps = configkeys::GapsIn(sortedKeys)) Fail(at, *gaps);
}
} // namespace atelier
