#pragma once
// How the stand-in SDKs of the desktop build behave: how the simulated advertising network answers
// (`--ads fill|empty|close-early`, changed at run time by the script command `ads`) and the folder
// the local analytics sink writes to. Bound once in the start-up scene from the command line.
#include "engine/platform/AppOptions.hpp"
#include "engine/flow/Observable.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace atelier {
class Container;
struct ScriptCommand;

struct SimulatedSdkOptions {
    Observable<AdsMode> adsMode{AdsMode::Fill};
    // Empty: the analytics sink writes only to the trace.
    std::filesystem::path dataDir;
};

std::string_view ToString(AdsMode mode);
// "fill", "empty" or "close-early"; nothing for any other text.
std::optional<AdsMode> ParseAdsMode(std::string_view text);

// Binds the options (own type) in the start-up container, filled from the command line.
void BindSimulatedSdkOptions(Container& c, const AppOptions& options);

// The script command `ads`:
//   ads fill|empty|close-early   how the simulated network answers from now on
//   ads request PLACE            requests a rewarded advertisement for a RewardAdName place, as a
//                                panel would (the outcome is written to the trace as an `ad` record)
//   ads consent                  opens the consent dialog, as the settings panel's privacy button does
// Throws naming the offending argument; `initContainer` is the composed start-up container.
void RunAdsScriptCommand(Container* initContainer, const ScriptCommand& command);
} // namespace atelier
