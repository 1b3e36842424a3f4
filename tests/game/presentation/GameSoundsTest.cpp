// Every sound and music the game plays by name ships as a clip in assets/sounds: one-shots short,
// loops and music seamless, the music 20 to 30 seconds, the whole folder modest in size.
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/AudioClip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace atelier {
namespace {
// Each name as the game plays it ("粘毛_女叫声{0}_AudNor" is played with {0} = 1 or 2).
const char* const kGameSounds[] = {
    "按钮_AudNor",          "弹出_AudNor",          "步骤完成_AudNor",        "关卡完成_AudNor",
    "收集钞票_AudFre",      "照相_咔嚓_AudNor",     "连续照相_AudNor",        "观众音效_AudNor",
    "剪2_AudBb",            "喷_AudBb",             "喷泡沫_AudBb",           "刷2_AudBb",
    "熨衣服_AudBb",         "擦衣服去指甲盖_AudBb", "熨斗展示_AudNor",        "项链_AudNor",
    "拼图_AudNor",          "选择pose跑分_AudNor",  "家装升级物品出现_AudNor", "物品弹出飞向仓库_AudNor",
    "仓库物品解锁_AudNor",  "物品解锁界面弹出_AudNor", "存钱罐界面弹出_AudNor", "结算物品进度增长时_AudNor",
    "转盘指针_AudNor",      "女_生气_ 跳过VIP时_AudNor", "女_高兴 _转圈_AudNor", "女_高兴_鼓掌_AudNor",
    "女_高兴_点赞_AudNor",  "粘毛_女叫声1_AudNor",  "粘毛_女叫声2_AudNor",    "背景_AudBb",
    "走秀背景_AudBb",
};
const char* const kMusic[] = {"背景_AudBb", "走秀背景_AudBb"};

bool IsMusic(const std::string& name) { return std::find(std::begin(kMusic), std::end(kMusic), name) != std::end(kMusic); }

// The first channel of a 16-bit clip, read past its header.
std::vector<std::int16_t> FirstChannel(const AudioClip& clip) {
    std::ifstream in(clip.file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data") + 8;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(clip.frames));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t at = data + i * static_cast<std::size_t>(clip.channels) * 2;
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
    }
    return samples;
}
} // namespace

TEST(GameSoundsTest, EverySoundTheGameNamesShipsAsAUsableClip) {
    AssetDatabase db(ATELIER_SOURCE_ASSET_DIR);
    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(db.Contains(name));
        auto clip = AudioClip::Load(db, name);
        EXPECT_EQ(clip->bitsPerSample, 16);
        if (IsMusic(name)) {
            EXPECT_GE(clip->Duration(), 20.0);
            EXPECT_LE(clip->Duration(), 30.0);
        } else {
            EXPECT_GT(clip->Duration(), 0.03);
            EXPECT_LT(clip->Duration(), 5.0);
        }
    }
}

TEST(GameSoundsTest, LoopsJoinWithoutAClick) {
    AssetDatabase db(ATELIER_SOURCE_ASSET_DIR);
    for (const char* name : kGameSounds) {
        if (!std::string(name).ends_with("_AudBb")) continue;
        SCOPED_TRACE(name);
        const auto samples = FirstChannel(*AudioClip::Load(db, name));
        ASSERT_GT(samples.size(), 1000u);
        // The step from the last sample back to the first is no bigger than the steps around it:
        // a loop cut out of a longer piece would jump there (a click), a wrapped one does not.
        constexpr std::size_t kAround = 256;
        int big = 0;
        for (std::size_t i = 1; i < kAround; ++i) {
            big = std::max(big, std::abs(samples[i] - samples[i - 1]));
            big = std::max(big, std::abs(samples[samples.size() - i] - samples[samples.size() - i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), big);
    }
}

TEST(GameSoundsTest, TheSoundFolderStaysSmall) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ATELIER_SOURCE_ASSET_DIR) / "sounds"))
        total += entry.file_size();
    EXPECT_LT(total, 8u * 1024 * 1024);
}
} // namespace atelier
