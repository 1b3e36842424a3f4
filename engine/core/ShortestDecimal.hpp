#pragma once
// 0.3, not 0.30000001192092896: a float as the shortest decimal that reads back as it, widened to a
// double, so that traces and scripts can match the value as written. fmt's shortest form is used
// because float to_chars is not in every standard library the game is built with.
#include <cstdlib>
#include <fmt/format.h>

namespace atelier {
inline double ShortestDecimal(float v) {
    char text[40];
    const auto written = fmt::format_to_n(text, sizeof text - 1, "{}", v);
    if (written.size >= sizeof text) return v;
    *written.out = '\0';
    char* end = nullptr;
    const double shown = std::strtod(text, &end);
    return end == written.out ? shown : static_cast<double>(v);
}
} // namespace atelier
