/*
 * Turns an unlockable-object id into the names of its assets. An id is cut at its underscores, the
 * first part selects the naming rule, and for tools the second part is looked up in a table of
 * prefixes. The sprite and decoy lookups share one rule function, so a decoy gets its name the
 * same way as a real object. A part that is missing or not a plain number gives nullopt instead of
 * a name that cannot exist.
 */
#include "game/content/Module_IdConvertResName.hpp"

#include "engine/core/Random.hpp"

#include <array>
#include <string>
#include <vector>

namespace atelier {
namespace {
struct ToolNames {
    std::string_view Kind;
    std::string_view SpritePrefix;
    std::string_view ModelPrefix;
};

// The prefixes must match the asset names character for character, including the "_-" ending of
// some model prefixes: kind "2", variant 3 gives the model "Paint_-3". The array size has to
// change along with the rows.
constexpr std::array<ToolNames, 9> Tools{{
    {"1", "工具_剪刀_", "Scissor_"},
    {"2", "工具_喷漆罐_", "Paint_-"},
    {"3", "工具_滚刷_", "Brush_-"},
    {"4", "工具_支架_", "JewelryRack_"},
    {"5", "工具_衣服破碎器_", "Erase_"},
    {"6", "工具_指甲破碎器_", "NailClean_"},
    {"7", "工具_脱毛棒_", "Sticky_"},
    {"8", "工具_剃须套装_", "Shave_-"},
    {"9", "工具_熨斗_", "Iron_"},
}};

const ToolNames* FindTool(std::string_view kind) {
    for (const ToolNames& tool : Tools)
        if (tool.Kind == kind) return &tool;
    return nullptr;
}

// "4_1_1" gives "4", "1", "1"; an empty id gives one empty part, so the result is never empty. The
// parts are views into the id and must not outlive it.
std::vector<std::string_view> SplitId(std::string_view id) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = id.find('_', start);
        if (end == std::string_view::npos) {
            parts.push_back(id.substr(start));
            return parts;
        }
        parts.push_back(id.substr(start, end - start));
        start = end + 1;
    }
}

// Names are made of decimal numbers without leading zeros; anything else would name no asset.
bool IsNumber(std::string_view part) {
    if (part.empty() || part.size() > 9) return false;
    if (part.size() > 1 && part.front() == '0') return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

// "5_2" gives "PaintColor_2" with the shared "ShadowPaintColor", while "7_2" gives "Pearl_2" with
// its own "ShadowPearl_2". Tools also need a third part. Further parts are ignored.
std::optional<ResSpriteName> SpriteNamesOf(const std::vector<std::string_view>& parts) {
    if (parts.size() < 2 || !IsNumber(parts[1])) return std::nullopt;
    const std::string item(parts[1]);
    const std::string_view category = parts[0];
    if (category == "5") return ResSpriteName{"PaintColor_" + item, "ShadowPaintColor"};
    if (category == "6") return ResSpriteName{"BrushTexture_" + item, "ShadowBrushTexture"};
    if (category == "7") return ResSpriteName{"Pearl_" + item, "ShadowPearl_" + item};
    if (category == "8") return ResSpriteName{"NailTexture_" + item, "ShadowNailTexture"};
    if (category == "4") {
        const ToolNames* tool = FindTool(parts[1]);
        if (!tool || parts.size() < 3 || !IsNumber(parts[2])) return std::nullopt;
        const std::string picture = std::string(tool->SpritePrefix) + std::string(parts[2]);
        return ResSpriteName{picture, "Shadow_" + picture};
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string_view> Module_IdConvertResName::ToolSpritePrefix(std::string_view kind) {
    if (const ToolNames* tool = FindTool(kind)) return tool->SpritePrefix;
    return std::nullopt;
}

std::optional<std::string_view> Module_IdConvertResName::ToolModelPrefix(std::string_view kind) {
    if (const ToolNames* tool = FindTool(kind)) return tool->ModelPrefix;
    return std::nullopt;
}

std::optional<ResSpriteName> Module_IdConvertResName::M_GetSpriteName(std::string_view id) const {
    return SpriteNamesOf(SplitId(id));
}

std::optional<ResSpriteName> Module_IdConvertResName::M_GetRandomSpriteName(std::string_view id) const {
    std::vector<std::string_view> parts = SplitId(id);
    if (parts.size() < 2) return std::nullopt;
    // The parts hold views, so the text of the drawn number needs a variable that lives until
    // SpriteNamesOf has built its own strings. For a tool the draw replaces the kind and keeps the
    // variant: "4_1_1" with a draw of 3 gives the picture "工具_滚刷_1".
    const std::string decoy = std::to_string(m_random.Range(1, 10));
    parts[1] = decoy;
    return SpriteNamesOf(parts);
}

std::optional<std::string> Module_IdConvertResName::M_GetModelName(std::string_view id) const {
    const std::vector<std::string_view> parts = SplitId(id);
    if (parts.size() < 3 || parts[0] != "4" || !IsNumber(parts[2])) return std::nullopt;
    const ToolNames* tool = FindTool(parts[1]);
    if (!tool) return std::nullopt;
    return std::string(tool->ModelPrefix) + std::string(parts[2]);
}
} // namespace atelier
