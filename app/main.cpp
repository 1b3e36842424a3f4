// The `atelier` executable: parses the command line and hands over to the game's composition root.
#include "engine/app/AppOptions.hpp"
#include "game/startup/GameApp.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
    using namespace atelier;
    AppOptions options;
    CLI::App cli{"Atelier: dress the customer, one step at a time."};
    bool headless = false;
    bool offscreen = false;
    std::string ads = "fill";
    std::string policy = "decline";
    cli.add_flag("--headless", headless, "no window, no GPU; fixed 1/60 s frames");
    cli.add_flag("--offscreen", offscreen, "render without a window (screenshots)");
    cli.add_flag("--every-frame", options.drawEveryFrame,
                 "off-screen: draw every frame, not only those a screenshot reads (slow; for comparisons)");
    cli.add_option("--data-dir", options.dataDir, "folder of the saved progress");
    cli.add_option("--seed", options.seed, "seed of the run's random numbers");
    cli.add_option("--script", options.scriptPath, "automation script (- for stdin)");
    cli.add_option("--trace", options.tracePath, "JSON-lines trace (- for stdout)");
    cli.add_option("--screenshot-dir", options.screenshotDir, "where screenshots are written");
    cli.add_option("--autoplay", options.autoplayLevels, "levels the built-in player plays");
    cli.add_option("--autoplay-policy", policy, "how the built-in player answers offers: accept or decline")
        ->check(CLI::IsMember({"accept", "decline"}));
    cli.add_option("--ads", ads, "simulated advertising: fill, empty or close-early")
        ->check(CLI::IsMember({"fill", "empty", "close-early"}));
    cli.add_option("--max-seconds", options.maxSeconds, "stop after this many seconds of game time");
    cli.add_flag("--check-content", options.checkContent, "validate the configuration assets and exit");
    cli.add_option("--asset-dir", options.assetDir, "use another assets folder (designers, tests)");
    cli.add_option("--asset-overlay", options.assetOverlay,
                   "a folder whose files replace the same-named assets (test configurations)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (headless && offscreen) {
        std::fprintf(stderr, "atelier: --headless and --offscreen exclude each other\n");
        return 2;
    }
    options.mode = headless ? RunMode::Headless : offscreen ? RunMode::Offscreen : RunMode::Window;
    static const std::map<std::string, AdsMode> kAds = {
        {"fill", AdsMode::Fill}, {"empty", AdsMode::Empty}, {"close-early", AdsMode::CloseEarly}};
    options.ads = kAds.at(ads);
    options.autoplayPolicy = policy == "accept" ? AutoplayPolicy::Accept : AutoplayPolicy::Decline;
    if (options.assetDir.empty()) {
        if (const char* env = std::getenv("ATELIER_ASSET_DIR")) options.assetDir = env;
    }
    return RunGame(options);
}
