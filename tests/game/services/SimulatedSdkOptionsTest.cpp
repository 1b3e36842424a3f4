/*
 * Checks that the advertising mode given at application start reaches the options held by the
 * container, and that the "ads" script command changes that same object. Arguments the command
 * cannot use end in an invalid_argument, a missing container in a runtime_error.
 */
#include "engine/automation/Script.hpp"
#include "engine/di/Container.hpp"
#include "game/services/SimulatedSdkOptions.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
ScriptCommand Ads(std::vector<std::string> args) {
    ScriptCommand c;
    c.name = "ads";
    c.args = std::move(args);
    c.text = "ads";
    for (auto& a : c.args) c.text += " " + a;
    return c;
}

TEST(SimulatedSdkOptionsTest, CommandLineModeIsBoundAndTheScriptCommandChangesIt) {
    AppOptions app;
    app.ads = AdsMode::Empty;
    app.dataDir = "/tmp/atelier-ads-options";
    Container c;
    BindSimulatedSdkOptions(c, app);
    // Held by reference across the loop, so the command has to change this very instance to pass.
    auto& options = c.Resolve<SimulatedSdkOptions>();
    EXPECT_EQ(options.adsMode.Value(), AdsMode::Empty);
    EXPECT_EQ(options.dataDir, app.dataDir);
    const struct {
        const char* arg;
        AdsMode mode;
    } cases[] = {{"close-early", AdsMode::CloseEarly}, {"fill", AdsMode::Fill}, {"empty", AdsMode::Empty}};
    // Every row differs from the mode before it, starting from Empty, so a command that did
    // nothing would fail at once.
    for (const auto& k : cases) {
        RunAdsScriptCommand(&c, Ads({k.arg}));
        EXPECT_EQ(options.adsMode.Value(), k.mode) << k.arg;
        EXPECT_EQ(ParseAdsMode(ToString(k.mode)), k.mode);
    }
}

TEST(SimulatedSdkOptionsTest, BadArgumentsFailNamingThem) {
    Container c;
    BindSimulatedSdkOptions(c, AppOptions{});
    // In turn: an unknown mode, a word too many, a request without a place, and a request for an
    // unknown place.
    for (auto args : std::vector<std::vector<std::string>>{{"full"}, {"fill", "now"}, {"request"}, {"request", "RewardAd_Nope_"}}) {
        try {
            RunAdsScriptCommand(&c, Ads(args));
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("ads:"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(RunAdsScriptCommand(nullptr, Ads({"fill"})), std::runtime_error);
    EXPECT_EQ(c.Resolve<SimulatedSdkOptions>().adsMode.Value(), AdsMode::Fill);
}
} // namespace
} // namespace atelier
