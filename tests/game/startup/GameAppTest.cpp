// The start-up road of a real run, headless: composed from the shipped assets, driven by a script,
// judged on its trace.
#include "engine/storage/SqliteKeyValueStore.hpp"
#include "game/startup/GameApp.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

namespace atelier {
namespace {
namespace fs = std::filesystem;

struct GameAppRun : ::testing::Test {
    fs::path dir;
    std::vector<nlohmann::json> trace;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("atelier-gameapp-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& script) {
        std::ofstream(dir / "s.script") << script;
        AppOptions o;
        o.mode = RunMode::Headless;
        o.dataDir = (dir / "data").string();
        o.scriptPath = (dir / "s.script").string();
        o.tracePath = (dir / "trace.jsonl").string();
        int code = 0;
        {
            Application app(o);
            GameApp game;
            code = app.Run(game);
        }
        trace.clear();
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
        return code;
    }
    // Game time of the first record matching the predicate; -1 when absent.
    double TimeOf(const std::function<bool(const nlohmann::json&)>& pred) const {
        for (auto& r : trace)
            if (pred(r)) return r["t"].get<double>();
        return -1;
    }
    double LogTime(const std::string& text) const {
        return TimeOf([&](const nlohmann::json& r) { return r["kind"] == "log" && r["text"] == text; });
    }
    double StateTime(const std::string& state) const {
        return TimeOf([&](const nlohmann::json& r) {
            return r["kind"] == "event" && r["type"] == "Event_GameStateChange" && r["fields"]["_GameStateChange"] == state;
        });
    }
};

TEST_F(GameAppRun, StartUpTimingFollowsTheLoadingRoad) {
    ASSERT_EQ(Run("until Event_GameStateChange _GameStateChange=InitMainScene within 10\n"), 0);
    constexpr double frame = 1.0 / 60.0;
    // The first state comes 0.01 s after the start-up services, i.e. on the first frame past it.
    EXPECT_NEAR(StateTime("InitLoadingScene"), 0.01, frame);
    EXPECT_GE(LogTime("游戏开始"), 0);
    // "正式开始" and InitMainScene a second after the main scene's services were initialised.
    EXPECT_NEAR(LogTime("正式开始") - LogTime("游戏开始"), 1.0, frame + 1e-6);
    EXPECT_DOUBLE_EQ(StateTime("InitMainScene"), LogTime("正式开始"));
    // The mask is fully opaque when the loading panel closes, which is before the scene activates.
    const double closed = TimeOf([](const nlohmann::json& r) {
        return r["kind"] == "panel" && r["op"] == "close" && r["panel"] == "UILoadingPanel";
    });
    EXPECT_DOUBLE_EQ(LogTime("black mask alpha 1.00"), closed);
    EXPECT_LT(closed, LogTime("游戏开始"));
}

TEST_F(GameAppRun, SecondRunReadsTheSavedProgressBack) {
    ASSERT_EQ(Run("until Event_GameStateChange _GameStateChange=InitMainScene within 10\n"), 0);
    const auto firstWrites = std::count_if(trace.begin(), trace.end(), [](auto& r) { return r["kind"] == "save"; });
    EXPECT_GE(firstWrites, 25); // every key once
    {
        // A value changed between runs (as a finished level would) must come back.
        Logger log;
        auto store = SqliteKeyValueStore::Open(dir / "data" / std::string(SqliteKeyValueStore::FileName), log);
        store->SetInt("Coin", 777);
    }
    ASSERT_EQ(Run("until Event_GameStateChange _GameStateChange=InitMainScene within 10\nexpect save.Coin == 777\n"), 0);
}

TEST_F(GameAppRun, FailedExpectationEndsTheRunNonZero) {
    EXPECT_EQ(Run("wait 0.1\nexpect save.Coin == 1\n"), 1);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["kind"], "error");
}
} // namespace
} // namespace atelier
