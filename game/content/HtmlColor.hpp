#pragma once
// Colour texts of the configuration's colour table, written "#RRGGBB" once the "#" is put in front.
#include "engine/core/Math.hpp"

#include <optional>
#include <string_view>

namespace atelier {
// "#RRGGBB" (either case) as an opaque colour; nullopt for anything else.
inline std::optional<Color> ParseHtmlColor(std::string_view text) {
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float c[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = digit(text[1 + 2 * i]), lo = digit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(c[0], c[1], c[2], 1);
}
} // namespace atelier
