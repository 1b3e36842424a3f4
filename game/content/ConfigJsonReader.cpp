/*
 * Turns values of a parsed configuration asset into C++ values and stops at the first one of the
 * wrong type. Each reader looks a value up by its pointer, checks its JSON type and only then
 * converts it. A mismatch goes to Fail, which does not return, so the code after a check can rely
 * on it. IntKeys supplies the pairs that the header's IntKeyMap reads, and RequireContiguousKeys
 * judges a key list that the caller passes in.
 */
#include "game/content/ConfigJsonReader.hpp"

#include "game/content/DecimalInt.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <cstdint>
#include <limits>
#include <optional>

namespace atelier {
namespace {
const char* TypeOf(const nlohmann::json& value) {
    if (value.is_number_float()) return "a decimal fraction";
    return value.type_name();
}
} // namespace

const nlohmann::json& ConfigJsonReader::Object(const Pointer& at) const {
    const nlohmann::json& value = At(at);
    if (!value.is_object()) Fail(at, fmt::format("expected an object, found {}", TypeOf(value)));
    return value;
}

int ConfigJsonReader::Int(const Pointer& at) const {
    const nlohmann::json& value = At(at);
    if (!value.is_number_integer()) Fail(at, fmt::format("expected an integer, found {} {}", TypeOf(value), value.dump()));
    // Unsigned values are compared as unsigned, since 18446744073709551615 read as signed would
    // become -1 and pass. Without the range check the cast below would cut 4294967297 to 1.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) Fail(at, fmt::format("integer {} is out of range", value.dump()));
    return static_cast<int>(value.get<std::int64_t>());
}

std::string ConfigJsonReader::String(const Pointer& at) const {
    const nlohmann::json& value = At(at);
    if (!value.is_string()) Fail(at, fmt::format("expected a string, found {} {}", TypeOf(value), value.dump()));
    return value.get<std::string>();
}

std::vector<std::pair<int, ConfigJsonReader::Pointer>> ConfigJsonReader::IntKeys(const Pointer& at) const {
    const nlohmann::json& object = Object(at);
    std::vector<std::pair<int, Pointer>> keys;
    std::map<int, std::string> spelling;
    for (auto it = object.begin(); it != object.end(); ++it) {
        Pointer pointer = at / it.key();
        std::optional<int> key = ParseDecimalInt(it.key());
        if (!key) Fail(pointer, fmt::format("key \"{}\" is not an integer", it.key()));
        // emplace leaves an existing entry alone, so on a repeat `previous` still holds the first
        // spelling for the message.
        auto [previous, inserted] = spelling.emplace(*key, it.key());
        if (!inserted) Fail(pointer, fmt::format("key \"{}\" repeats key \"{}\"", it.key(), previous->second));
        keys.emplace_back(*key, pointer);
    }
    return keys;
}

void ConfigJsonReader::RequireContiguousKeys(const Pointer& at, const std::vector<int>& sortedKeys) const {
    int count = static_cast<int>(sortedKeys.size());
    std::vector<std::string> missing, extra;
    for (int key : sortedKeys)
        if (key < 1 || key > count) extra.push_back(std::to_string(key));
    // Needs ascending keys, because i only moves forward. For 1, 2, 4 the count is 3: 4 is
    // unexpected, and 3 is missing because i stops at 4. An empty list passes without complaint.
    for (int expected = 1, i = 0; expected <= count; ++expected) {
        while (i < count && sortedKeys[static_cast<std::size_t>(i)] < expected) ++i;
        if (i >= count || sortedKeys[static_cast<std::size_t>(i)] != expected) missing.push_back(std::to_string(expected));
    }
    if (missing.empty() && extra.empty()) return;
    Fail(at, fmt::format("keys must run 1 to {} without gaps; missing {}, unexpected {}", count,
                         missing.empty() ? "none" : fmt::format("{}", fmt::join(missing, ", ")),
                         extra.empty() ? "none" : fmt::format("{}", fmt::join(extra, ", "))));
}
} // namespace atelier
