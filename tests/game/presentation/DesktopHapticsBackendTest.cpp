/*
 * Sends two vibrations through the desktop backend and reads them back from the trace file, one
 * JSON object per line.
 */
#include "game/presentation/DesktopHapticsBackend.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace atelier {
TEST(DesktopHapticsBackendTest, EachVibrationIsAHapticTraceRecord) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "atelier_haptic_trace.jsonl";
    Time time;
    {
        // The inner scope ends the trace before the file is opened for reading, so its output is
        // complete by then.
        Trace trace(time);
        trace.Open(file.string());
        DesktopHapticsBackend haptics(trace);
        haptics.Play(HapticTypes::LightImpact);
        // Moves the frame number from 0 to 1 between the two records.
        time.BeginFrame(1.0f / 60.0f);
        haptics.Play(HapticTypes::Success);
    }
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    const auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["kind"], "haptic");
    EXPECT_EQ(a["type"], "LightImpact");
    EXPECT_EQ(a["f"], 0);
    EXPECT_EQ(b["type"], "Success");
    EXPECT_EQ(b["f"], 1);
    std::filesystem::remove(file);
}
} // namespace atelier
