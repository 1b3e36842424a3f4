// The analytics path: parameters as the game writes them, the two forwarders and the local sink.
#include "AdsTestKit.hpp"
#include "game/types/AnalyticsParams.hpp"
#include "game/services/LocalAnalyticsSink.hpp"
#include "game/services/SDK_MissionAnalytics.hpp"
#include "game/services/SDK_MissionAnalyticsEvent.hpp"
#include "game/services/SDK_PublisherAnalyticsEvent.hpp"
#include "game/types/events/Event_SDK_MissionFailed.hpp"

#include <filesystem>
#include <fstream>

namespace atelier {
namespace {
using adstest::AdsFixture;

// Four digits is a minimum width: 7 gains three zeros, while 12345 keeps all five digits.
TEST(AnalyticsParamsTest, LevelIsPaddedToFourDigits) {
    const struct {
        int level;
        const char* text;
    } cases[] = {{7, "0007"}, {123, "0123"}, {9999, "9999"}, {12345, "12345"}, {0, "0000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsParams::PaddedLevel(c.level), c.text);
        EXPECT_EQ(AnalyticsParams::LevelStart(c.level)._Parameters.at("Level"), c.text);
        EXPECT_EQ(AnalyticsParams::LevelEnd(c.level)._Parameters.at("Level"), c.text);
    }
    EXPECT_EQ(AnalyticsParams::LevelStart(1)._Name, "LevelStart");
    EXPECT_EQ(AnalyticsParams::LevelEnd(1)._Name, "LevelEnd");
}

// The sink writes into a fresh folder; the trace goes to a file read back line by line.
class LocalAnalyticsSinkTest : public AdsFixture {
protected:
    LocalAnalyticsSinkTest() {
        // Leftovers of an aborted run must go first: the sink appends, and the tests count lines
        // exactly.
        std::filesystem::remove_all(dir);
        options.dataDir = dir;
        trace.Open(tracePath.string());
    }
    ~LocalAnalyticsSinkTest() override {
        std::filesystem::remove_all(dir);
        std::filesystem::remove(tracePath);
    }

    // Parses each line on its own, so a broken record throws and fails the test. An empty kind
    // keeps every line; otherwise a line without a matching "kind" is skipped. A file that cannot
    // be opened gives an empty result.
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file, std::string_view kind = {}) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (kind.empty() || j.value("kind", "") == kind) out.push_back(j);
        }
        return out;
    }

    // Named after the test, so that parallel runs never share a file.
    const std::string name = std::string("atelier_analytics_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Built from the name above, so it must stay declared after it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::path tracePath = std::filesystem::temp_directory_path() / (name + ".trace.jsonl");
    SimulatedSdkOptions options;
    SDK_MissionAnalyticsSettings settings;
};

TEST_F(LocalAnalyticsSinkTest, EveryCustomEventReachesBothBackEndsAsOneLineEach) {
    LocalAnalyticsSink sink(options, trace, log);
    SDK_MissionAnalytics mission(sink, settings);
    SDK_MissionAnalyticsEvent missionEvents(sink, bus);
    SDK_PublisherAnalyticsEvent publisherEvents(sink, bus);
    mission.Initialize();
    missionEvents.Initialize();
    publisherEvents.Initialize();
    EXPECT_TRUE(sink.Started());
    EXPECT_EQ(sink.Account(), sink.DeviceId());

    bus.Publish(AnalyticsParams::LevelStart(7));
    bus.Publish(AnalyticsParams::LevelEnd(12345));
    // Unlike the level events, this one yields a single line.
    bus.Publish(Event_SDK_MissionFailed{"Level_0007", "quit"});

    // The sink is still alive here, so its lines must reach the file without waiting for its
    // destructor.
    const auto lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 7u); // start, account, 2 × (mission, publisher), mission failed
    EXPECT_EQ(lines[0]["name"], "Start");
    EXPECT_EQ(lines[0]["params"]["AppId"], settings.AppId);
    EXPECT_EQ(lines[0]["params"]["Channel"], settings.ChannelName);
    // The mission forwarder hears each record first, the publisher's second.
    const struct {
        // Zero-based position in the file, also printed when a check fails.
        std::size_t line;
        const char* backend;
        const char* name;
        const char* level;
    } expected[] = {{2, "mission", "LevelStart", "0007"},
                    {3, "publisher", "LevelStart", "0007"},
                    {4, "mission", "LevelEnd", "12345"},
                    {5, "publisher", "LevelEnd", "12345"}};
    for (const auto& e : expected) {
        EXPECT_EQ(lines[e.line]["backend"], e.backend) << e.line;
        EXPECT_EQ(lines[e.line]["name"], e.name) << e.line;
        EXPECT_EQ(lines[e.line]["params"]["Level"], e.level) << e.line;
    }
    EXPECT_EQ(lines[6]["name"], "MissionFailed");
    EXPECT_EQ(lines[6]["params"]["Reason"], "quit");
    // The same records in the trace.
    EXPECT_EQ(ReadLines(tracePath, "analytics").size(), 7u);

    // A second run appends to what the first left.
    LocalAnalyticsSink again(options, trace, log);
    // Logged straight into the sink, with no forwarders to double it, so the file grows from 7
    // lines to 8; a sink that truncated on opening would leave 1.
    again.LogEvent("LevelStart", {{"Level", "0008"}});
    EXPECT_EQ(ReadLines(sink.FilePath()).size(), 8u);
}

TEST_F(LocalAnalyticsSinkTest, WithoutADataFolderEventsGoToTheTraceOnly) {
    // Must come before the sink is constructed from these options.
    options.dataDir.clear();
    LocalAnalyticsSink sink(options, trace, log);
    sink.LogEvent("LevelEnd", {{"Level", "0002"}});
    EXPECT_TRUE(sink.FilePath().empty());
    EXPECT_EQ(ReadLines(tracePath, "analytics").size(), 1u);
}

TEST_F(LocalAnalyticsSinkTest, RefusesAMalformedApplicationIdOrChannel) {
    LocalAnalyticsSink sink(options, trace, log);
    // The second id has 31 characters; the third adds a "g", which is no hexadecimal digit, so
    // length and character set are each tried.
    for (const char* id : {"", "8c2e51f0a7d94b36e1f05a9c4d7b2e6", "8c2e51f0a7d94b36e1f05a9c4d7b2e6g"}) {
        SDK_MissionAnalyticsSettings s;
        s.AppId = id;
        // The constructor itself must throw; Initialize is never reached.
        EXPECT_THROW(SDK_MissionAnalytics(sink, s), std::invalid_argument) << id;
    }
    // Fresh settings keep the default id, which the first sink test shows to be accepted, so the
    // channel alone causes this refusal.
    SDK_MissionAnalyticsSettings s;
    s.ChannelName.clear();
    EXPECT_THROW(SDK_MissionAnalytics(sink, s), std::invalid_argument);
}
} // namespace
} // namespace atelier
