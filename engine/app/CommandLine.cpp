/*
 * Turns the command line into AppOptions, or into a message and an exit code. CLI11 handles the
 * flags and the fixed word choices; numbers and paths arrive as text and go through the helpers
 * here, which throw BadValue with the finished message. The options are put into the result only
 * at the very end, so a result without them means that the program should not start a run.
 */
#include "engine/app/CommandLine.hpp"

#include "engine/core/StrictNumber.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <vector>

namespace atelier {
namespace {
// Thrown by the helpers and caught within ParseCommandLine, which adds the program's name in front
// of the text.
struct BadValue {
    std::string text;
};

// Both limits are allowed. With limits 1 and 100000, "0" is refused, and so is text that is not
// wholly a number; neither is clamped or replaced by a default.
long long IntegerIn(const std::string& flag, const std::string& text, long long min, long long max) {
    const auto v = ParseStrictInteger(text);
    if (!v || *v < min || *v > max)
        throw BadValue{fmt::format("{} needs a whole number from {} to {}, got \"{}\"", flag, min, max, text)};
    return *v;
}

// Zero is refused too: a run without a time limit is had by leaving the flag out.
double PositiveSeconds(const std::string& flag, const std::string& text) {
    const auto v = ParseStrictFinite(text);
    if (!v || *v <= 0) throw BadValue{fmt::format("{} needs a positive finite number of seconds, got \"{}\"", flag, text)};
    return *v;
}

void NonEmpty(const std::string& flag, const std::string& text) {
    if (text.empty()) throw BadValue{fmt::format("{} needs a path, got an empty one", flag)};
}

// A path that does not exist yet passes, since a trace or stats file may still have to be created.
// "-" stands for a standard stream and is not looked up. With the error code a failed lookup does
// not throw; it counts as not a folder.
void NotAFolder(const std::string& flag, const std::string& path) {
    NonEmpty(flag, path);
    std::error_code ec;
    if (path != "-" && std::filesystem::is_directory(path, ec))
        throw BadValue{fmt::format("{} needs a file, but \"{}\" is a folder", flag, path)};
}

// The counterpart for folders: a missing one passes, and only an existing entry that is not a
// folder is refused.
void NotAFile(const std::string& flag, const std::string& path) {
    NonEmpty(flag, path);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec))
        throw BadValue{fmt::format("{} needs a folder, but \"{}\" is a file", flag, path)};
}
} // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    AppOptions options;
    CLI::App cli{"Atelier: dress the customer, one step at a time."};
    bool headless = false;
    bool offscreen = false;
    // These three start with the value that holds when the flag is absent, so the code below can
    // use them without a check.
    std::string ads = "fill";
    std::string policy = "decline";
    std::string quality = "auto";
    // Numbers and paths are taken as text and checked below, so that nothing wraps or defaults silently.
    std::optional<std::string> dataDir, seed, script, trace, shots, autoplay, maxSeconds, assetDir, overlay, stats, statsEvery;
    cli.add_flag("--headless", headless, "no window, no GPU; fixed 1/60 s frames");
    cli.add_flag("--offscreen", offscreen, "render without a window (screenshots)");
    // This flag and --check-content are written straight into the options, as there is nothing to
    // check in them.
    cli.add_flag("--every-frame", options.drawEveryFrame,
                 "off-screen: draw every frame, not only those a screenshot reads (slow; for comparisons)");
    cli.add_option("--data-dir", dataDir, "folder of the saved progress");
    cli.add_option("--seed", seed, "seed of the run's random numbers");
    cli.add_option("--script", script, "automation script (- for stdin)");
    cli.add_option("--trace", trace, "JSON-lines trace (- for stdout)");
    cli.add_option("--screenshot-dir", shots, "where screenshots are written");
    cli.add_option("--autoplay", autoplay, "levels the built-in player plays");
    cli.add_option("--autoplay-policy", policy, "how the built-in player answers offers: accept or decline")
        ->check(CLI::IsMember({"accept", "decline"}));
    cli.add_option("--ads", ads, "simulated advertising: fill, empty or close-early")
        ->check(CLI::IsMember({"fill", "empty", "close-early"}));
    cli.add_option("--quality", quality,
                   "render quality: low, medium, high or auto (a window chooses from its frame times; "
                   "off-screen draws high)")
        ->check(CLI::IsMember({"low", "medium", "high", "auto"}));
    cli.add_option("--max-seconds", maxSeconds, "stop after this many seconds of game time");
    cli.add_option("--stats", stats, "write the run's frame times, phases, draw calls and memory as JSON lines");
    cli.add_option("--stats-every", statsEvery, "frames per periodic stats record (0: only the final one)");
    cli.add_flag("--check-content", options.checkContent, "validate the configuration assets and exit");
    cli.add_option("--asset-dir", assetDir, "use another assets folder (designers, tests)");
    cli.add_option("--asset-overlay", overlay, "a folder whose files replace the same-named assets (test configurations)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first. The exit code keeps
        // its default, and the help text is the message.
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        // Exit code 2 marks a wrong command line, here as well as for a BadValue below.
        result.exitCode = 2;
        result.message = fmt::format("atelier: {}", e.what());
        return result;
    }
    try {
        if (headless && offscreen) throw BadValue{"--headless and --offscreen exclude each other"};
        options.mode = headless ? RunMode::Headless : offscreen ? RunMode::Offscreen : RunMode::Window;
        // An optional left empty means the flag was not given, and the default in AppOptions
        // stays. A flag given with an empty path is an error instead.
        if (dataDir) {
            NotAFile("--data-dir", *dataDir);
            options.dataDir = *dataDir;
        }
        if (seed) {
            // The seed is a 64-bit number, but no player types more than 18 digits: the signed range is enough.
            options.seed = static_cast<std::uint64_t>(IntegerIn("--seed", *seed, 0, 999'999'999'999'999'999LL));
        }
        if (script) {
            NotAFolder("--script", *script);
            options.scriptPath = *script;
        }
        if (trace) {
            NotAFolder("--trace", *trace);
            options.tracePath = *trace;
        }
        if (shots) {
            NotAFile("--screenshot-dir", *shots);
            options.screenshotDir = *shots;
        }
        // The range is checked before the cast, and its upper limit fits an int, so nothing is cut
        // off.
        if (autoplay) options.autoplayLevels = static_cast<int>(IntegerIn("--autoplay", *autoplay, 1, 100'000));
        if (maxSeconds) options.maxSeconds = PositiveSeconds("--max-seconds", *maxSeconds);
        if (stats) {
            NotAFolder("--stats", *stats);
            options.statsPath = *stats;
        }
        // Unlike --autoplay this accepts 0, which asks for the final record only.
        if (statsEvery) options.statsEvery = static_cast<int>(IntegerIn("--stats-every", *statsEvery, 0, 1'000'000));
        if (assetDir) {
            NotAFile("--asset-dir", *assetDir);
            options.assetDir = *assetDir;
        }
        if (overlay) {
            NotAFile("--asset-overlay", *overlay);
            options.assetOverlay = *overlay;
        }
    } catch (const BadValue& bad) {
        result.exitCode = 2;
        result.message = fmt::format("atelier: {}", bad.text);
        return result;
    }
    static const std::map<std::string, AdsMode> kAds = {
        {"fill", AdsMode::Fill}, {"empty", AdsMode::Empty}, {"close-early", AdsMode::CloseEarly}};
    // at() cannot throw here, because IsMember has let through only the three words in the map.
    options.ads = kAds.at(ads);
    // For "auto" the option stays empty, which the Application reads as High to start with,
    // adjusted during the run if there is a window.
    options.quality = ParseRenderQuality(quality); // "auto" is none of the fixed levels
    options.autoplayPolicy = policy == "accept" ? AutoplayPolicy::Accept : AutoplayPolicy::Decline;
    result.options = std::move(options);
    return result;
}
} // namespace atelier
