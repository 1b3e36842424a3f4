#pragma once
// What the level tests share: a clock advanced by hand in frames of 1/60 s with its scheduler and
// tweens, the saved progress in memory, an adopted configuration, the main scene's stage objects,
// stand-in room templates ("Room_1".."Room_5", "Catwalk", each with a view that tells its template),
// and a play-process switch that records the states asked for.
#include "engine/app/FrameLoop.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/level/IPlayProcessSwitch.hpp"
#include "game/level/RoomCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/rooms/RoomView.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace atelier::leveltest {
class TestRoomView final : public RoomView {
public:
    explicit TestRoomView(std::string templateName) : TemplateName(std::move(templateName)) {}
    std::string TemplateName;
};

class RecordingSwitch final : public IPlayProcessSwitch {
public:
    // Records the request without entering a state, so a test sees the order of switches and no
    // gameplay starts.
    void ChangeState(PlayProcessStates state) override { States.push_back(state); }
    std::vector<PlayProcessStates> States;
};

// The steps text is taken by value and moved into the level, so a caller can give up its own
// string without a copy.
inline SingleLevel Entry(int character, int cloth, std::string steps) {
    SingleLevel level;
    level.CharacterIndex = character;
    level.ClothIndex = cloth;
    level.StepStr = std::move(steps);
    return level;
}

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LevelFixture() {
        logger.SetKeepLines(true);
        // The name is a std::string and both lambdas capture their own copy, because they run long
        // after this loop has ended.
        for (const std::string name : {"Room_1", "Room_2", "Room_3", "Room_4", "Room_5", "Catwalk"}) {
            cache.RegisterBuilt<Prefab>(name, [name] {
                return std::make_shared<Prefab>(name, [name](Scene& s, Node* parent) -> Node& {
                    Node& root = s.CreateNode(name, parent);
                    root.SetLocalPosition(Vec3(5, 5, 5)); // the builder must put it at the origin
                    // Stores the template's name in the view, so a test can tell which room was
                    // chosen without looking at its node.
                    root.AddComponent<TestRoomView>(name);
                    return root;
                });
            });
        }
        save.Initialize();
    }

    void UseLevels(std::map<int, SingleLevel> levels) {
        GameConfig config;
        // The map key is the character index that Entry refers to, and the text holds the looks:
        // character 2 gives 4, 5 and 6.
        config.Characters = {{1, "1_2_3"}, {2, "4_5_6"}};
        config.Levels = std::move(levels);
        config.VipLevels = {{1, Entry(2, 7001, "14+1_2+1_2_3")}};
        config.Colors = {{1, "FF0000"}};
        configRead.Adopt(std::move(config));
    }

    void Frame() { FrameLoop({.time = time, .scheduler = &scheduler, .scene = &scene}).Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // The template names of the rooms standing under a parent, pending destroys left out.
    static std::vector<std::string> RoomsUnder(const Node& parent) {
        std::vector<std::string> names;
        for (const auto& child : parent.Children())
            if (!child->IsDestroyPending()) names.push_back(child->Name());
        return names;
    }

    // The order matters, since members are built from top to bottom: the scheduler takes the clock
    // and the tweens, the facade takes the save, the in-game data and the configuration, and the
    // stage needs the scene and the heights. Put a new member below those it uses.
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Logger logger;
    SilentAudioPlayer audio{cache, time, logger};
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, logger};
    LevelFacade facade{save, inGame, configRead};
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    RoomCreate roomCreate{cache};
    RoomFacade rooms{stage, roomCreate, scheduler};
    RecordingSwitch machine;
};
} // namespace atelier::leveltest
