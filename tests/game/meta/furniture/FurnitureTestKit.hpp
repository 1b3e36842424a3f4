#pragma once
// What the furniture tests share: a saved progress in memory, a small configuration adopted
// ready-made, the facade over both, and the main scene's stage with a clock advanced by hand in
// frames of 1/60 s. Two test pieces of two parts each stand in for the shipped furniture.
#include "engine/app/FrameLoop.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/meta/furniture/FurnitureConfigRead.hpp"
#include "game/meta/furniture/FurnitureFacade.hpp"
#include "game/meta/furniture/FurnitureInitialization.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/rooms/furniture/FurnitureAssets.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace atelier::furniture_test {
// A group's levels as (template, slot, price).
inline std::map<int, SingleFurniture> Levels(const std::vector<SingleFurniture>& entries) {
    std::map<int, SingleFurniture> list;
    for (std::size_t i = 0; i < entries.size(); ++i) list[static_cast<int>(i) + 1] = entries[i];
    return list;
}

// A piece with two parts side by side, each at scale 1, the piece itself at `scale`.
inline Node& TestPiece(Scene& scene, Node* parent, const std::string& name, float scale) {
    Node& root = scene.CreateNode(name, parent);
    root.SetLocalPosition({0, 0.05f, 0});
    root.SetLocalScale(Vec3(scale));
    scene.CreateNode("PartA", &root).SetLocalPosition({-0.2f, 0, 0});
    scene.CreateNode("PartB", &root).SetLocalPosition({0.2f, 0, 0});
    return root;
}

class FurnitureFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    FurnitureFixture() {
        RegisterFurnitureAssets(cache);
        for (const char* name : {"Test_A", "Test_B"})
            cache.RegisterBuilt<Prefab>(name, [name = std::string(name)] {
                return std::make_shared<Prefab>(name, [name](Scene& s, Node* p) -> Node& { return TestPiece(s, p, name, name == "Test_B" ? 1.5f : 1.0f); });
            });
        FurnitureConfig config;
        // Left: two levels in the same slot; Middle: five levels; Right: one negative price.
        config.m_ListOfFurnitureOfLeft = Levels({{"Test_A", 1, 300}, {"Test_B", 1, 500}});
        config.m_ListOfFurnitureOfMiddle =
            Levels({{"Test_A", 0, 100}, {"Test_B", 1, 200}, {"Test_A", 2, 300}, {"Test_B", 3, 400}, {"Test_A", 0, 500}});
        config.m_ListOfFurnitureOfRight = Levels({{"Test_B", 2, -1}});
        configRead.Adopt(config);
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
    }

    // Binds the saved values and repairs the slot lists, as the start-up scene does.
    void StartUp() {
        save.Initialize();
        initialization.Initialize();
        facade.Initialize();
    }
    void Frame() { FrameLoop({.time = time, .scheduler = &scheduler, .scene = &scene}).Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Logger log;
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Module_DataSave save{prefs, readOnly, log};
    FurnitureConfigRead configRead{cache, log};
    FurnitureInitialization initialization{save};
    FurnitureFacade facade{bus, save, configRead, log};
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    SilentAudioPlayer audio{cache, time, log};
    std::vector<std::string> sounds;
};
} // namespace atelier::furniture_test
