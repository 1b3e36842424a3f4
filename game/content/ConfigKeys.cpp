/*
 * Finds faults in an asset's values and keys without deciding what follows from them. The
 * configkeys functions return an empty value or a complaint, or call back for each bad key, so one
 * caller can stop at the first while another collects them all. ContentFindings is the collecting
 * side: it appends to a list that belongs to its caller.
 */
#include "game/content/ConfigKeys.hpp"

#include "game/content/DecimalInt.hpp"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <limits>
#include <set>

namespace atelier {
void ContentFindings::At(ProblemSeverity severity, const JsonDocument& doc, const Pointer& at, std::string text) {
    Pointer where = at;
    std::optional<JsonPosition> position = doc.PositionOf(where);
    while (!position && !where.empty()) {
        where = where.parent_pointer();
        position = doc.PositionOf(where);
    }
    Add(severity, doc.AssetName(), JsonDocument::KeyPath(at), std::move(text), position ? position->line : 0,
        position ? position->column : 0);
}

void ContentFindings::Add(ProblemSeverity severity, std::string_view asset, std::string keyPath, std::string text, int line,
                          int column) {
    m_out.push_back(ContentProblem{severity, std::string(asset), std::move(keyPath), line, column, std::move(text)});
}

namespace configkeys {
// The library calls every number "number", which would not explain why 1.5 is refused as an
// integer.
const char* TypeOf(const json& value) { return value.is_number_float() ? "a decimal fraction" : value.type_name(); }

std::optional<int> AsInt(const json& value) {
    // The parser stores non-negative integers as unsigned. They are compared as such, since
    // 18446744073709551615 read as a signed number would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const std::int64_t v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// The library's objects are sorted by key text, so "1", "2", "10" come back as 1, 10, 2. Callers
// that need numeric order must sort.
std::vector<std::pair<int, Pointer>> IntKeys(const json& object, const Pointer& at,
                                             const std::function<void(const Pointer&, std::string)>& bad) {
    std::vector<std::pair<int, Pointer>> keys;
    std::map<int, std::string> spelling;
    for (auto it = object.begin(); it != object.end(); ++it) {
        Pointer pointer = at / it.key();
        const std::optional<int> key = ParseDecimalInt(it.key());
        if (!key) {
            bad(pointer, fmt::format("key \"{}\" is not an integer", it.key()));
            continue;
        }
        // The first spelling met is kept. As "01" sorts before "1", it is "1" that gets reported
        // as the repeat.
        auto [previous, inserted] = spelling.emplace(*key, it.key());
        if (!inserted) {
            bad(pointer, fmt::format("key \"{}\" repeats key \"{}\"", it.key(), previous->second));
            continue;
        }
        keys.emplace_back(*key, pointer);
    }
    return keys;
}

// The number of keys sets the expected end. Keys 1, 3, 5 should run 1 to 3, so 2 is missing and 5
// unexpected. Duplicates count towards the end but fill one place: 1, 1, 2 lacks 3. An empty list
// has no gaps.
std::optional<std::string> GapsIn(const std::vector<int>& keys, std::string_view noun) {
    const int count = static_cast<int>(keys.size());
    const std::set<int> present(keys.begin(), keys.end());
    std::vector<int> missing, extra;
    for (int key = 1; key <= count; ++key)
        if (!present.count(key)) missing.push_back(key);
    for (int key : present)
        if (key < 1 || key > count) extra.push_back(key);
    if (missing.empty() && extra.empty()) return std::nullopt;
    return fmt::format("{} must run 1 to {} without gaps; missing {}, unexpected {}", noun, count,
                       missing.empty() ? "none" : fmt::format("{}", fmt::join(missing, ", ")),
                       extra.empty() ? "none" : fmt::format("{}", fmt::join(extra, ", ")));
}

// Looks at this object's own keys only; nested objects need their own call.
void ForEachUnknownKey(const json& object, const Pointer& at, std::span<const std::string_view> known,
                       const std::function<void(const Pointer&, const std::string&)>& unknown) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) unknown(at / it.key(), it.key());
}
} // namespace configkeys
} // namespace atelier
