#pragma once
// Strict number parsing for everything typed by a person (command line, scripts): the whole text must
// be the number, with no leading space, no trailing rubbish, no overflow, and no NaN or infinity.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace atelier {
inline std::optional<long long> ParseStrictInteger(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return std::nullopt;
    return v;
}

inline std::optional<double> ParseStrictFinite(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace atelier
