/*
 * Checks how item ids such as "4_2_3" become sprite and model names. The first number picks the
 * category; for category 4 the second picks the tool kind and the third its variant, while
 * categories 5 to 8 have a single item number. An id that fits no rule gives an empty optional and
 * no exception. The random look-up replaces the second number by one from 1 to 9.
 */
#include "game/content/Module_IdConvertResName.hpp"

#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace atelier {
namespace {
const std::optional<ResSpriteName> kNone;

ResSpriteName Names(std::string picture, std::string shadow) { return {std::move(picture), std::move(shadow)}; }

TEST(Module_IdConvertResName, NamesFollowTheCategoryAndTheToolKind) {
    Random random{3};
    const Module_IdConvertResName names{random};
    // Only tools have a model, and kinds 2, 3 and 8 put a minus sign before the variant: 4_2_3
    // gives Paint_-3 but 4_1_1 gives Scissor_1. The shadow names of categories 5, 6 and 8 carry no
    // item number, while that of 7 does. Leading zeros are refused, so 5_02 is not another
    // spelling of 5_2.
    const struct {
        const char* id;
        std::optional<ResSpriteName> sprites;
        std::optional<std::string> model;
    } cases[] = {
        {"4_2_3", Names("工具_喷漆罐_3", "Shadow_工具_喷漆罐_3"), "Paint_-3"},
        {"4_1_1", Names("工具_剪刀_1", "Shadow_工具_剪刀_1"), "Scissor_1"},
        {"4_3_2", Names("工具_滚刷_2", "Shadow_工具_滚刷_2"), "Brush_-2"},
        {"4_4_1", Names("工具_支架_1", "Shadow_工具_支架_1"), "JewelryRack_1"},
        {"4_5_2", Names("工具_衣服破碎器_2", "Shadow_工具_衣服破碎器_2"), "Erase_2"},
        {"4_6_1", Names("工具_指甲破碎器_1", "Shadow_工具_指甲破碎器_1"), "NailClean_1"},
        {"4_7_4", Names("工具_脱毛棒_4", "Shadow_工具_脱毛棒_4"), "Sticky_4"},
        {"4_8_1", Names("工具_剃须套装_1", "Shadow_工具_剃须套装_1"), "Shave_-1"},
        {"4_9_12", Names("工具_熨斗_12", "Shadow_工具_熨斗_12"), "Iron_12"},
        {"5_2", Names("PaintColor_2", "ShadowPaintColor"), std::nullopt},
        {"6_1", Names("BrushTexture_1", "ShadowBrushTexture"), std::nullopt},
        {"7_4", Names("Pearl_4", "ShadowPearl_4"), std::nullopt},
        {"8_3", Names("NailTexture_3", "ShadowNailTexture"), std::nullopt},
        // No rule: a tool kind beyond the table, an unknown category, missing or malformed parts.
        {"4_10_1", kNone, std::nullopt},
        {"4_0_1", kNone, std::nullopt},
        {"4_2", kNone, std::nullopt},
        {"4_2_", kNone, std::nullopt},
        {"9_1", kNone, std::nullopt},
        {"3_1_1", kNone, std::nullopt},
        {"5", kNone, std::nullopt},
        {"5_", kNone, std::nullopt},
        {"5_x", kNone, std::nullopt},
        {"5_02", kNone, std::nullopt},
        {"05_2", kNone, std::nullopt},
        {"", kNone, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names.M_GetSpriteName(c.id), c.sprites) << "id \"" << c.id << "\"";
        EXPECT_EQ(names.M_GetModelName(c.id), c.model) << "id \"" << c.id << "\"";
    }
}

TEST(Module_IdConvertResName, DecoysReplaceTheItemByANumberFromOneToNine) {
    Random random{11};
    const Module_IdConvertResName names{random};
    std::set<std::string> pictures;
    // The seed is fixed, so the draws are the same in each run, and 300 of them leave ample room
    // for all nine numbers to turn up.
    for (int i = 0; i < 300; ++i) {
        const auto decoy = names.M_GetRandomSpriteName("5_12");
        ASSERT_TRUE(decoy.has_value());
        // Has to stop the test on another prefix, as the next line cuts off that many characters
        // and std::stoi would throw on text that is not a number.
        ASSERT_EQ(decoy->Picture.rfind("PaintColor_", 0), 0u) << decoy->Picture;
        const int item = std::stoi(decoy->Picture.substr(std::string("PaintColor_").size()));
        EXPECT_GE(item, 1);
        EXPECT_LE(item, 9);
        EXPECT_EQ(decoy->Shadow, "ShadowPaintColor");
        pictures.insert(decoy->Picture);
    }
    EXPECT_EQ(pictures.size(), 9u); // every number turns up, the id's own 12 never

    // For a tool the item is the kind, so a decoy may show another tool; the variant stays.
    const auto tool = names.M_GetRandomSpriteName("4_2_3");
    ASSERT_TRUE(tool.has_value());
    // The kind is random and its name varies, so only the end of the picture name, underscore and
    // variant, can be compared.
    EXPECT_EQ(tool->Picture.substr(tool->Picture.size() - 2), "_3");
    EXPECT_EQ(names.M_GetRandomSpriteName("9_1"), kNone);
    EXPECT_EQ(names.M_GetRandomSpriteName("7"), kNone);
}
} // namespace
} // namespace atelier
