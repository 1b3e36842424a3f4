#pragma once
// Everything the game knows about one kind of crafting step, in one record: how the step list names
// it, which play-process state plays it, where a level that begins with it is played, what the
// playing panel offers during it, and the hooks that build, install, check and autoplay it.
//
// A step lives in its folder game/play/<step>/, which defines one function returning its descriptor;
// the registry is filled with one line per step (StepRegistryFill.cpp). Nothing outside the registry
// branches on a step code: the level builder, the state factory, the playing panel, the light, the
// photo, the content checker and the built-in player ask the registry.
//
// Hooks are plain function pointers (captureless lambdas convert); nullptr means the step has none.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/types/StepKind.hpp"
#include "game/types/PlayProcessStates.hpp"
#include "game/types/CameraType.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class Application;
class AssetCache;
class Container;
class LevelCreate;
class LevelFacade;
class PlayProcessState;
class Scene;
class SettingsReader;
struct PlayProcessSettings;
struct SingleLevel;
struct StageRigObjects;
struct StepAssetNames;
struct StepEntry;

// What a step's own content rule found in one entry of a step list, in plain words.
struct StepEntryFindings {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// The row of choices the playing panel shows while the step is played.
enum class PlayingPanelRow {
    None,
    Colours,  // paint colours (Event_ChooseButtonClick)
    Patterns, // brush patterns
    Polish,   // nail polish
    Makeup,   // one button per need entry
};

// The height of the stage a level beginning with this step is played at.
enum class PlayHeight {
    GameBase,    // GameMainSettings::GameBasePos_Y
    CatwalkBase, // GameMainSettings::CatwalkBasePos_Y
    Shop,        // no move: played in the shop itself (the table rooms)
};

// Which of Module_Light's configurations lights a level beginning with this step.
struct StepLight {
    int config = 0; // 0 to 3; the registry refuses another
    float shadowDistance = 10.0f;
};

// Where the success photo's camera stands for a level ending with this step.
struct StepPhotoPose {
    Vec3 position{0};
    Vec3 rotation{0}; // world Euler degrees
    bool operator==(const StepPhotoPose&) const = default;
};

// What the built-in player gets to play a step: the running application (scheduler, input, panels,
// log) and the main scene's container (the step's services and views, the main camera).
struct StepAutoplayContext {
    Application& app;
    Container& main;
};

struct StepDescriptor {
    // The step-code table row: code, kind, state, fields read, log line, room (StepCodeInfo).
    const StepCodeInfo* Info = nullptr;

    // Where a level that begins with this step is played.
    CameraType EnterCamera = CameraType::Game_FocusWomanDefault;
    PlayHeight Height = PlayHeight::GameBase;
    StepLight Light{};
    // The photo pose of a level that ends with this step; nullptr = the customer's upper body.
    std::optional<StepPhotoPose> (*PhotoPose)(const LevelFacade& level) = nullptr;

    // The playing panel during the step.
    PlayingPanelRow Row = PlayingPanelRow::None;
    bool NextButton = false; // the step ends by the panel's Next, shown once the step says complete

    // The step's settings record: its key in the settings asset's PlayProcessSettings, how it is
    // read, and its binding into the container (so the state receives it by type). Left empty, the
    // two hooks are filled by the registry from the record's entry in PlayProcessRecords() (its
    // field table, SettingsFields); the settings installer reads every record through that table.
    std::string_view SettingsKey;
    void (*ReadSettings)(SettingsReader& reader, PlayProcessSettings& settings) = nullptr;
    void (*BindSettings)(Container& c, PlayProcessSettings& settings) = nullptr;

    // Built assets (templates, meshes, materials, textures, clips) registered at start-up.
    void (*RegisterAssets)(AssetCache& cache) = nullptr;
    // The step's scene objects and services in the main scene, bound before the level builder.
    void (*Install)(Container& c, Scene& scene, StageRigObjects& stage) = nullptr;
    // The level builder's operations: LevelCreate::Plug / PlugPreBuild for this code.
    void (*Plug)(Container& c, LevelCreate& levelCreate) = nullptr;
    // A fresh state object for the play-process machine, its services injected from `c`.
    std::unique_ptr<PlayProcessState> (*CreateState)(Container& c) = nullptr;
    // `autoplay-step`: plays the step with real touches until it completes (or presses Next).
    Sequence (*Autoplay)(StepAutoplayContext ctx) = nullptr;

    // --check-content: the asset names the step's builders load by name for one entry of a level
    // (its "+" fields, field 0 the code), so that a missing one is reported before a player meets it.
    void (*WantedNames)(const SingleLevel& level, const std::vector<std::string>& fields, StepAssetNames& names) = nullptr;
    // --check-content: the step's own rules for one entry beyond the table's (counts, kinds); hasTemplate
    // is set when the whole game's templates are known.
    void (*CheckEntry)(const StepEntry& entry, const std::function<bool(std::string_view)>* hasTemplate,
                       StepEntryFindings& out) = nullptr;

    std::string_view Code() const { return Info->Code; }
    StepKind Kind() const { return Info->Kind; }
    PlayProcessStates State() const { return Info->PlayProcessState; }
};
} // namespace atelier
