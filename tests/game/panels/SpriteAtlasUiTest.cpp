// "SpriteAtlas_UI" must hold every sprite a panel names: the fixed names, and the numbered families
// as far as the shipped configuration and the collectables' id rules reach.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/ui/SpriteAtlas.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace atelier {
namespace {
// Works on getline: an empty item between two separators is kept, but an empty string gives no
// items and a trailing separator adds none. "1_2_3" split at '_' gives "1", "2" and "3".
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, sep)) out.push_back(item);
    return out;
}

// Gathers the names in rounds: the fixed ones, the numbered families, then those that GameConfig
// and PoseConfig call for. A name may be added twice, as when a pose stands in both
// configurations; that costs a second lookup and, if the sprite is absent, a second mention in the
// failure.
std::vector<std::string> NamedSprites(const AssetDatabase& db) {
    std::vector<std::string> names = {
        "小手-1", "小手-2", "已通关卡-图标", "AdsLoading", "选中框", "未选中框", "FurnitureBg_Max", "FurnitureBg_Money",
        "FurnitureBg_Ads", "StoreCategoriesButton_Press", "StoreCategoriesButton_Idle", "未解锁底框", "SettingsButton_开",
        "SettingsButton_关", "ShadowPaintColor", "ShadowBrushTexture", "ShadowNailTexture"};
    for (int i = 1; i <= 4; ++i) names.push_back(fmt::format("AdLoaded_{}", i));
    for (int i = 1; i <= 3; ++i) names.push_back(fmt::format("装饰框_{}", i));
    for (int i = 1; i <= 3; ++i) names.push_back(fmt::format("CatwalkRank{}", i));
    for (const char* side : {"Left", "Middle", "Right"})
        for (int v = 0; v <= 1; ++v) names.push_back(fmt::format("Furniture_{}_{}", side, v));
    for (int k = 4; k <= 8; ++k) names.push_back(fmt::format("NewTitle_{}", k));
    // Collectables: decoys replace the item number by 1 to 9, so every family needs them all.
    const char* tools[9] = {"工具_剪刀_", "工具_喷漆罐_", "工具_滚刷_", "工具_支架_", "工具_衣服破碎器_",
                            "工具_指甲破碎器_", "工具_脱毛棒_", "工具_剃须套装_", "工具_熨斗_"};
    // The loop counts from 1 as the sprite names do, while the array starts at 0, hence tools[n -
    // 1].
    for (int n = 1; n <= 9; ++n) {
        names.push_back(fmt::format("NewTools_{}", n));
        names.push_back(fmt::format("PaintColor_{}", n));
        names.push_back(fmt::format("BrushTexture_{}", n));
        names.push_back(fmt::format("Pearl_{}", n));
        names.push_back(fmt::format("ShadowPearl_{}", n));
        names.push_back(fmt::format("NailTexture_{}", n));
        for (int v = 1; v <= 3; ++v) {
            names.push_back(fmt::format("{}{}", tools[n - 1], v));
            names.push_back(fmt::format("Shadow_{}{}", tools[n - 1], v));
        }
    }
    // From the configuration: order cards, makeup and polish needs, catwalk poses.
    const auto game = nlohmann::json::parse(db.ReadText("GameConfig"));
    // Only the number of entries matters here, not their keys: three levels need LevelTarget_1 to
    // LevelTarget_3.
    for (std::size_t i = 1; i <= game.at("Levels").size(); ++i) names.push_back(fmt::format("LevelTarget_{}", i));
    for (std::size_t i = 1; i <= game.at("VipLevels").size(); ++i) names.push_back(fmt::format("VipLevelTarget_{}", i));
    for (const char* table : {"Levels", "VipLevels"})
        for (auto& [key, level] : game.at(table).items())
            for (const auto& entry : Split(level.value("StepStr", std::string("1+1_2_3,2+1_2_3,3+1_2_3")), ',')) {
                // An entry such as "4+0+2_5" splits into "4", "0" and "2_5" and asks for Makeup_2
                // and Makeup_5. The text used when StepStr is absent has two fields per entry, so
                // the size check drops it whole and such a level adds no names.
                const auto f = Split(entry, '+');
                if (f.size() < 3) continue;
                if (f[0] == "4")
                    for (auto& n : Split(f[2], '_')) names.push_back("Makeup_" + n);
                if (f[0] == "8")
                    for (auto& n : Split(f[2], '_')) names.push_back("NailPolish_" + n);
                // These entries nest one level deeper: "14+0+1_2|3" holds two rounds and gives
                // poses 1, 2 and 3.
                if (f[0] == "14")
                    for (auto& round : Split(f[2], '|'))
                        for (auto& n : Split(round, '_')) names.push_back("CatwalkPose_" + n);
            }
    const auto poses = nlohmann::json::parse(db.ReadText("PoseConfig"));
    for (auto& [key, v] : poses.at("m_PoseValue").items()) names.push_back("CatwalkPose_" + key);
    return names;
}

TEST(SpriteAtlasUi, HoldsEverySpriteThePanelsName) {
    AssetDatabase db(ATELIER_SOURCE_ASSET_DIR);
    AssetCache cache(db);
    SpriteAtlas::EnsureAssetKind(cache);
    ResourceLoader loader(cache);
    const auto atlas = loader.Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    // Misses are collected instead of checked one by one, so a single failure lists them all.
    std::vector<std::string> missing;
    for (const auto& n : NamedSprites(db))
        if (!atlas->Contains(n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "missing from SpriteAtlas_UI (run make_sprites): " << fmt::format("{}", fmt::join(missing, ", "));
}
} // namespace
} // namespace atelier
