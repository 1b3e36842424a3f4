/*
 * Formats one finding as a single line of text and leaves out the position when Line is 0.
 */
#include "game/content/ContentProblem.hpp"

#include <fmt/format.h>

namespace atelier {
std::string ContentProblem::ToString() const {
    std::string where = Line > 0 ? fmt::format(" (line {}, column {})", Line, Column) : std::string();
    return fmt::format("{}: {}: {}{}: {}", IsError() ? "error" : "warning", Asset, KeyPath, where, Explanation);
}
} // namespace atelier
