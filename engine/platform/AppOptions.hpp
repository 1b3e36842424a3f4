#pragma once
// The command line of `atelier`, parsed once in main and handed to the application.
#include "engine/render/RenderQuality.hpp"

#include <optional>
#include <string>

namespace atelier {
enum class RunMode { Window, Offscreen, Headless };
enum class AdsMode { Fill, Empty, CloseEarly };
// How the built-in player answers the offers after a level (VIP, unlocks, day bonus).
enum class AutoplayPolicy { Decline, Accept };

struct AppOptions {
    RunMode mode = RunMode::Window;
    std::string dataDir;       // empty: the user's data directory
    std::uint64_t seed = 1;
    std::string scriptPath;    // "-" = stdin
    std::string tracePath;     // "-" = stdout
    std::string screenshotDir;
    int autoplayLevels = 0;    // --autoplay N: the built-in player plays N levels, then the run ends
    AutoplayPolicy autoplayPolicy = AutoplayPolicy::Decline;
    AdsMode ads = AdsMode::Fill;
    double maxSeconds = 0;     // 0 = no limit
    bool checkContent = false;
    std::string assetDir;      // empty: the shipped assets
    std::string assetOverlay;  // files here replace the same-named assets (test configurations)
    std::string statsPath;     // --stats FILE: JSON lines of the run's instruments
    int statsEvery = 600;      // frames per periodic "stats" record (0: only the final one)
    bool drawEveryFrame = false; // off-screen: draw every frame, not only those a screenshot reads
    // --quality: a fixed render quality; unset is `auto` (a window chooses from its frame times,
    // off-screen draws at high, the look screenshots are compared against).
    std::optional<RenderQuality> quality;
};
} // namespace atelier
