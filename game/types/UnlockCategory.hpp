#pragma once
// The category of a collectable is the first part of its id ("4_1_1" is a tool). Only the five
// categories below have an owned list in the saved progress; any other category is still counted
// in its route's status string.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace atelier {
enum class UnlockCategory {
    Tools = 4,
    PaintColor = 5,
    BrushTexture = 6,
    Pearl = 7,
    NailTexture = 8,
};

// The text before the first "_" (the whole id when it has none).
std::string_view CategoryPartOf(std::string_view id);
// The category of a known kind; nullopt for any other first part ("9_1", "x", "").
std::optional<UnlockCategory> CategoryOf(std::string_view id);

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(UnlockCategory value);
void to_json(nlohmann::json& j, UnlockCategory value);
} // namespace atelier
