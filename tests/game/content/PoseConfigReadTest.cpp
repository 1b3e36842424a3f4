/*
 * Checks the pose ranges read from JSON: well-formed text, faults that must name their key, and
 * the real asset. The first two use Parse on text alone, while the last goes through database,
 * cache and Initialize and so tests the content too.
 */
#include "game/content/PoseConfigRead.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
// Text that parses gives "no error", which matches no expected part, so an accepted fault fails
// its row.
std::string ErrorOf(std::string_view text) {
    try {
        PoseConfigRead::Parse(text);
    } catch (const AssetError& error) {
        return error.what();
    }
    return "no error";
}

TEST(PoseConfigRead, ParsesPoseRanges) {
    // Equal bounds are allowed, and the pose numbers may have gaps.
    PoseConfig config = PoseConfigRead::Parse(R"({ "m_PoseValue": { "1": { "m_Min": 0, "m_Max": 0 }, "7": { "m_Min": 10, "m_Max": 90 } } })");
    EXPECT_EQ(config.m_PoseValue.at(1), (SinglePoseValue{0, 0}));
    EXPECT_EQ(config.m_PoseValue.at(7), (SinglePoseValue{10, 90}));
}

TEST(PoseConfigRead, BadRangesAndTypesNameTheirKey) {
    struct Case {
        const char* text;
        const char* part;
    };
    // Columns count from 1 and point at the entry's opening brace: in the first row "3" fills
    // columns 2 to 4 and the brace is at 7.
    const Case cases[] = {
        {"{ \"m_PoseValue\": {\n \"3\": { \"m_Min\": 50, \"m_Max\": 10 } } }", "PoseConfig: m_PoseValue.3 (line 2, column 7): m_Min 50 is above m_Max 10"},
        {"{ \"m_PoseValue\": { \"3\": { \"m_Min\": 5 } } }", "m_PoseValue.3 (line 1, column 25): missing key \"m_Max\""},
        {"{ \"m_PoseValue\": { \"3\": { \"m_Min\": 5, \"m_Max\": \"9\" } } }", "m_PoseValue.3.m_Max"},
        {"{ \"m_PoseValue\": { \"x\": { \"m_Min\": 5, \"m_Max\": 9 } } }", "m_PoseValue.x"},
        {"{ \"poses\": {} }", "missing key \"m_PoseValue\""},
        {"{ \"m_PoseValue\": { ", "PoseConfig: line 1"},
    };
    for (const Case& c : cases) {
        std::string message = ErrorOf(c.text);
        EXPECT_NE(message.find(c.part), std::string::npos) << c.text << "\n-> " << message;
    }
}

TEST(PoseConfigRead, ShippedPosesCoverOneToTwenty) {
    AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
    AssetCache cache(database);
    Logger log;
    PoseConfigRead read(cache, log);
    read.Initialize();
    // A gap in the numbers would throw in PoseAt. The highest upper bound that passes is 333, as
    // 334 * 3 is 1002.
    for (int pose = 1; pose <= 20; ++pose) {
        const SinglePoseValue& range = read.PoseAt(pose);
        EXPECT_LE(range.m_Min, range.m_Max) << pose;
        // Three rounds must stay within the catwalk's top score of 1000.
        EXPECT_LE(range.m_Max * 3, 1000) << pose;
    }
    EXPECT_THROW(read.PoseAt(21), AssetError);
}
} // namespace
} // namespace atelier
