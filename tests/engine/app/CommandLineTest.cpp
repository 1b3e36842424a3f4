/*
 * Checks how command-line arguments become either a set of options or a message with an exit code.
 * Each test passes its arguments through Parse, which adds the program name and calls
 * ParseCommandLine. An accepted line fills the options; a rejected one leaves them empty, sets
 * exit code 2 and says what was wrong. Help also leaves them empty but has exit code 0, so a
 * caller needs the code to tell the two apart.
 */
#include "engine/app/CommandLine.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace atelier {
namespace {
CommandLineResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "atelier");
    std::vector<const char*> argv;
    // These pointers refer into args, so args must not change after this loop. Unlike the argv of
    // main, the array has no closing null entry; the parser has to stop at argc.
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, GoodValuesAreTakenAsGiven) {
    const CommandLineResult r = Parse({"--headless", "--seed", "42", "--autoplay", "8", "--max-seconds", "2.5",
                                       "--ads", "empty", "--autoplay-policy", "accept", "--data-dir", "some/dir"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->mode, RunMode::Headless);
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_EQ(r.options->autoplayLevels, 8);
    EXPECT_DOUBLE_EQ(r.options->maxSeconds, 2.5);
    EXPECT_EQ(r.options->ads, AdsMode::Empty);
    EXPECT_EQ(r.options->autoplayPolicy, AutoplayPolicy::Accept);
    EXPECT_EQ(r.options->dataDir, "some/dir");
    EXPECT_FALSE(r.options->quality) << "auto unless a level is given";
    for (const auto& [text, level] : {std::pair{"low", RenderQuality::Low}, std::pair{"medium", RenderQuality::Medium},
                                      std::pair{"high", RenderQuality::High}}) {
        const CommandLineResult q = Parse({"--offscreen", "--quality", text});
        ASSERT_TRUE(q.options) << q.message;
        EXPECT_EQ(q.options->quality, level) << text;
    }
    // An explicit "auto" is accepted and leaves the quality unset, just as leaving out the flag
    // does.
    EXPECT_FALSE(Parse({"--quality", "auto"}).options->quality);
}

TEST(CommandLine, BadValuesAreExitCodeTwoNamingTheFlag) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path file = folder / "atelier-commandline-test-file.txt";
    // The temporary stream closes at the end of this statement, so the file exists before parsing.
    // It serves as a data directory that is not a folder, while the folder serves as a script that
    // is not a file.
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        // Text the message must contain: mostly the flag, but "exclude" for two run modes given
        // together. The long seed is above the 64-bit maximum of 18446744073709551615.
        const char* fragment;
    } cases[] = {
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--autoplay", "0"}, "--autoplay"},
        {{"--autoplay", "-1"}, "--autoplay"},
        {{"--autoplay", "2.5"}, "--autoplay"},
        {{"--max-seconds", "-5"}, "--max-seconds"},
        {{"--max-seconds", "nan"}, "--max-seconds"},
        {{"--max-seconds", "inf"}, "--max-seconds"},
        {{"--max-seconds", "0"}, "--max-seconds"},
        {{"--script", folder.string()}, "--script"},
        {{"--script", ""}, "--script"},
        {{"--trace", ""}, "--trace"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir", file.string()}, "--data-dir"},
        {{"--screenshot-dir", ""}, "--screenshot-dir"},
        {{"--asset-dir", ""}, "--asset-dir"},
        {{"--asset-overlay", ""}, "--asset-overlay"},
        {{"--headless", "--offscreen"}, "exclude"},
        {{"--ads", "sometimes"}, "--ads"},
        {{"--quality", "ultra"}, "--quality"},
        {{"--no-such-flag"}, "no-such-flag"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = Parse(c.args);
        // EXPECT rather than ASSERT lets the loop go on after a failed case and still reach the
        // removal of the file below.
        EXPECT_FALSE(r.options) << c.args.front();
        EXPECT_EQ(r.exitCode, 2) << c.args.front();
        EXPECT_NE(r.message.find(c.fragment), std::string::npos) << r.message;
    }
    std::filesystem::remove(file);
}

TEST(CommandLine, HelpIsNoError) {
    const CommandLineResult r = Parse({"--help"});
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.message.find("--autoplay"), std::string::npos);
}
} // namespace
} // namespace atelier
