#pragma once
// Decimal integers as the configuration writes them: an optional "-" and digits, nothing else
// (no blanks, no "+", no hex), and within the range of int.
#include <charconv>
#include <optional>
#include <string_view>

namespace atelier {
inline std::optional<int> ParseDecimalInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}
} // namespace atelier
