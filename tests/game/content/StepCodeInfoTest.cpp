/*
 * Pins the table of step codes row by row: log line, play state, room and use of the extra fields.
 * One test looks up each listed code by string and compares it with its row; the other feeds near
 * misses to the same lookup and to the room lookup by number.
 */
#include "game/types/StepCodeInfo.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
TEST(StepCodeInfo, TableMatchesTheStepCodes) {
    struct Row {
        const char* code;
        const char* log;
        // Kept as a plain int, so renumbering the enum behind PlayProcessState fails here even if
        // its names stay the same.
        int state;
        int room;
        StepFieldUse fields;
    };
    const Row rows[] = {
        {"1", "裁剪", 0, 1, StepFieldUse::None},          {"2", "喷漆", 2, 1, StepFieldUse::TargetsAndNeeds},
        {"3", "刷", 3, 1, StepFieldUse::TargetsAndNeeds},  {"4", "化妆", 5, 1, StepFieldUse::TargetsAndNeeds},
        {"5", "粉碎", 14, 1, StepFieldUse::None},          {"6", "拼项链", 10, 2, StepFieldUse::TargetsAndNeeds},
        {"7", "拼物品", 13, 3, StepFieldUse::TargetsAndNeeds}, {"8", "染指甲", 15, 4, StepFieldUse::TargetsAndNeeds},
        {"9", "粘毛", 16, 5, StepFieldUse::TargetsAtPreBuild}, {"10", "刮毛", 17, 5, StepFieldUse::TargetsAtPreBuild},
        {"11", "熨衣服", 18, 1, StepFieldUse::None},       {"13", "新剪衣服", 1, 1, StepFieldUse::None},
        {"14", "走秀", 20, 1, StepFieldUse::Catwalk},
    };
    // The loop only looks up codes listed here, so the size check is what catches an extra code in
    // All().
    ASSERT_EQ(StepCodeInfo::All().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const StepCodeInfo* info = StepCodeInfo::Find(row.code);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->LogLine, row.log);
        EXPECT_EQ(static_cast<int>(info->PlayProcessState), row.state);
        EXPECT_EQ(info->Room, row.room);
        EXPECT_EQ(info->Fields, row.fields);
        EXPECT_EQ(StepCodeInfo::RoomOf(std::stoi(row.code)), row.room);
    }
}

TEST(StepCodeInfo, CodesAreComparedAsStrings) {
    for (const char* code : {"12", "0", "15", "01", " 1", ""}) EXPECT_EQ(StepCodeInfo::Find(code), nullptr) << code;
    EXPECT_EQ(StepCodeInfo::RoomOf(12), 1); // not a step, but inside the room table
    EXPECT_FALSE(StepCodeInfo::RoomOf(0));
    EXPECT_FALSE(StepCodeInfo::RoomOf(15));
}
} // namespace
} // namespace atelier
