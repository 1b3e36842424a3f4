/*
 * Sorts collectable ids into categories by the text before their first underscore. CategoryOf cuts
 * that part out with CategoryPartOf and compares it with the known numbers, while ToString and
 * to_json serve the opposite need of showing a category.
 */
#include "game/types/UnlockCategory.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
// Without an underscore find returns npos, which substr cuts down to the full length. The result
// is a view into the id's characters, so they must outlive it.
std::string_view CategoryPartOf(std::string_view id) { return id.substr(0, id.find('_')); }

std::optional<UnlockCategory> CategoryOf(std::string_view id) {
    const std::string_view part = CategoryPartOf(id);
    // Compared as text: "04" or "4 " is not a tool.
    if (part == "4") return UnlockCategory::Tools;
    if (part == "5") return UnlockCategory::PaintColor;
    if (part == "6") return UnlockCategory::BrushTexture;
    if (part == "7") return UnlockCategory::Pearl;
    if (part == "8") return UnlockCategory::NailTexture;
    // The whole part has to match: "40_1" yields "40" and ends here, not in Tools.
    return std::nullopt;
}

std::string_view ToString(UnlockCategory value) {
    switch (value) {
    case UnlockCategory::Tools: return "Tools";
    case UnlockCategory::PaintColor: return "PaintColor";
    case UnlockCategory::BrushTexture: return "BrushTexture";
    case UnlockCategory::Pearl: return "Pearl";
    case UnlockCategory::NailTexture: return "NailTexture";
    }
    // The enumerators start at 4, so a value-initialized category (0) also ends up here.
    throw std::logic_error(fmt::format("UnlockCategory: value {} not implemented", static_cast<int>(value)));
}

void to_json(nlohmann::json& j, UnlockCategory value) { j = ToString(value); }
} // namespace atelier
