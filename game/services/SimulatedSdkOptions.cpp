/*
 * Turns text into the behaviour of the simulated SDKs, first from the command line and later from
 * script commands. BindSimulatedSdkOptions must run first: it creates the container's single
 * SimulatedSdkOptions and fills it, and a later mode command resolves that same object and changes
 * its adsMode. The request and consent commands leave the options alone and go through the event
 * bus and Module_Ads instead.
 */
#include "game/services/SimulatedSdkOptions.hpp"

#include "engine/automation/Script.hpp"
#include "engine/automation/Trace.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/storage/SqliteKeyValueStore.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/services/Module_Ads.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
constexpr RewardAdName kPlaces[] = {
    RewardAdName::RewardAd_EnterVipLevel_,    RewardAdName::RewardAd_GetDoubleCoin_,
    RewardAdName::RewardAd_GetDayCompleteCoin_, RewardAdName::RewardAd_UnlockNewObject_,
    RewardAdName::RewardAd_UpgradeFurniture_, RewardAdName::RewardAd_UnlockWith1Of3_,
    RewardAdName::RewardAd_UnlockWithModelsTake_,
};

RewardAdName PlaceOf(std::string_view text) {
    for (RewardAdName p : kPlaces)
        if (ToString(p) == text) return p;
    throw std::invalid_argument(fmt::format("ads: no rewarded place named '{}'", text));
}
} // namespace

// These spellings are the only ones: ParseAdsMode compares against them, so reading and printing
// cannot drift apart.
std::string_view ToString(AdsMode mode) {
    switch (mode) {
    case AdsMode::Fill: return "fill";
    case AdsMode::Empty: return "empty";
    case AdsMode::CloseEarly: return "close-early";
    }
    // Reached only by a value that matches no case, such as static_cast<AdsMode>(7).
    throw std::logic_error(fmt::format("ads: mode {} not implemented", static_cast<int>(mode)));
}

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (AdsMode m : {AdsMode::Fill, AdsMode::Empty, AdsMode::CloseEarly})
        if (ToString(m) == text) return m;
    return std::nullopt;
}

void BindSimulatedSdkOptions(Container& c, const AppOptions& options) {
    c.Bind<SimulatedSdkOptions>().AsSingleOwnType();
    auto& sdk = c.Resolve<SimulatedSdkOptions>();
    sdk.adsMode = options.ads;
    if (!options.dataDir.empty()) {
        sdk.dataDir = options.dataDir;
        return;
    }
    // Without a user data folder the events still reach the trace; the store reports the problem.
    try {
        sdk.dataDir = SqliteKeyValueStore::DefaultDataDir();
    } catch (const std::exception&) {
        sdk.dataDir.clear();
    }
}

void RunAdsScriptCommand(Container* initContainer, const ScriptCommand& command) {
    if (!initContainer) throw std::runtime_error("ads: the start-up scene is not composed yet");
    const std::string& what = command.args.at(0);
    if (what == "request") {
        if (command.args.size() != 2) throw std::invalid_argument("ads: 'ads request' needs a RewardAdName place");
        const RewardAdName place = PlaceOf(command.args[1]);
        // The callback may outlive this call, so it holds the container's Trace by reference and
        // its own copy of the place; capturing a local by reference would dangle.
        Trace& trace = initContainer->Resolve<Trace>();
        Event_SDK_OpenRewardAd e;
        e.m_Name = place;
        e.m_Info.m_Level = initContainer->Resolve<Module_DataSave>().Level().Value();
        e.m_Callback = [&trace, place](AdState state) {
            trace.Write("ad", {{"op", "script-outcome"}, {"name", ToString(place)}, {"outcome", ToString(state)}});
        };
        initContainer->Resolve<EventBus>().Publish(e);
        return;
    }
    if (what == "consent" && command.args.size() == 1) {
        initContainer->Resolve<Module_Ads>().M_OpenGDPR();
        return;
    }
    // Badly counted commands end up here too: "ads consent now" has two arguments, skips the
    // branch above and parses to no mode, while "ads fill now" parses but fails the count. Both
    // throw before adsMode is touched.
    const auto mode = ParseAdsMode(what);
    if (!mode || command.args.size() != 1)
        throw std::invalid_argument(fmt::format("ads: expected fill, empty, close-early, consent or request PLACE, got '{}'", command.text));
    initContainer->Resolve<SimulatedSdkOptions>().adsMode = *mode;
}
} // namespace atelier
