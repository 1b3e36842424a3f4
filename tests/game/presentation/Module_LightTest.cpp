/*
 * Checks which rotation and shadow distance the stage light gets, first as a pure choice from a
 * step descriptor and then through levels on a built stage. ChangeLight(false) goes from the
 * current level to its first step, looks that step up in the registry and applies the choice to
 * the light node and the renderer settings. ChangeLight(true) applies config 0 with distance 10
 * whatever the level is. The stage, renderer and level facade are shared by reference, so results
 * are read back from them and not from the module.
 */
#include "game/presentation/Module_Light.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/di/Container.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/presentation/StageRig.hpp"
#include "../play/PlacementSteps.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace atelier {
namespace {
// Gives the asset database an existing folder to start from. The levels are adopted from memory
// instead, and create_directories accepts a folder left by an earlier run.
std::filesystem::path LightAssetFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_light_no_assets";
    std::filesystem::create_directories(dir);
    return dir;
}

// Level n plays the step list of entry n.
const char* const kStepLists[] = {"8+1", "7+2_3", "6+1_2", "2+1_2_3,8+1", "14+2_3+1_2_3", "10+3_1"};

GameConfig Levels() {
    GameConfig config;
    config.Characters = {{1, "1_1_1"}};
    // Level keys start at 1 while the array starts at 0, so level 4 plays kStepLists[3]. Tests
    // that turn a level back into its step list subtract 1.
    int key = 1;
    for (const char* steps : kStepLists) {
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = key;
        level.StepStr = steps;
        // The increment must come last, because the same key has already been used as the cloth
        // index.
        config.Levels[key++] = level;
    }
    return config;
}

Quat Rotation(int config) {
    const Vec3 e = Module_Light::DefaultLightConfigs()[static_cast<std::size_t>(config)].Rot;
    return EulerDegrees(e.x, e.y, e.z);
}

class Module_LightTest : public ::testing::Test {
protected:
    // The module is constructed before this body adopts the levels, so it has to read the level
    // when ChangeLight is called and not in its constructor.
    Module_LightTest() {
        save.Initialize();
        configRead.Adopt(Levels());
    }

    void ExpectLight(int config, float shadowDistance, const std::string& what) {
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and the sign is dropped. The tolerance of 1e-5 lets through a difference of about half a
        // degree.
        EXPECT_NEAR(std::abs(glm::dot(stage.light.GetNode().Rotation(), Rotation(config))), 1.0f, 1e-5f)
            << what << ": light should be config " << config;
        EXPECT_FLOAT_EQ(renderer.Settings().shadowDistance, shadowDistance) << what;
    }

    // Declaration order matters from here down: each object is built from references to ones above
    // it, and destruction runs in reverse.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    Module_DataInGame inGame{save};
    AssetDatabase database{LightAssetFolder()};
    AssetCache cache{database};
    GameConfigRead configRead{cache, log};
    LevelFacade levelFacade{save, inGame, configRead};

    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    NullRenderBackend renderer{log};
    StepRegistry steps = steptest::PlacementSteps();
    Module_Light light{stage, renderer, levelFacade, steps};
};
} // namespace

// Each choice is a light config index followed by a shadow distance. A normal light wins over the
// code: 8 gives {0, 10} when normal but {3, 0.15} when not. Codes without a light of their own,
// and a null descriptor, fall back to {0, 10}.
TEST_F(Module_LightTest, TheRuleByTheFirstStepsDescriptor) {
    const struct {
        bool normal;
        int code;
        Module_Light::Choice choice;
    } rows[] = {
        {true, 8, {0, 10}},   {true, 7, {0, 10}},   {false, 8, {3, 0.15f}}, {false, 7, {2, 3}},
        {false, 6, {1, 3}},   {false, 1, {0, 10}},  {false, 2, {0, 10}},    {false, 9, {0, 10}},
        {false, 10, {0, 10}}, {false, 14, {0, 10}}, {false, 0, {0, 10}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Module_Light::Choose(r.normal, steps.Find(r.code)), r.choice)
            << "normal " << r.normal << ", code " << r.code;
    EXPECT_EQ(Module_Light::Choose(false, nullptr), (Module_Light::Choice{0, 10})) << "a step not registered";
}

// The stage has configs 0 to 3, so -1 and 4 are the nearest misses. Refusing them at registration
// keeps a bad index from reaching the config array later.
TEST_F(Module_LightTest, RegistryRefusesALightTheStageHasNot) {
    for (int config : {-1, 4}) {
        StepDescriptor d;
        d.Info = StepCodeInfo::Find("6");
        d.Light = {config, 3.0f};
        // A new registry for each try means that code 6 cannot be refused as a duplicate.
        StepRegistry registry;
        EXPECT_THROW(registry.Add(d), std::invalid_argument) << config;
    }
}

// Level 4 plays "2+1_2_3,8+1": its second step would ask for config 3, but the first has no light
// of its own, so config 0 is expected.
TEST_F(Module_LightTest, LevelLightFollowsTheFirstStepAndTheNormalLightRestoresIt) {
    const struct {
        int level;
        int config;
        float shadowDistance;
    } cases[] = {{1, 3, 0.15f}, {2, 2, 3}, {3, 1, 3}, {4, 0, 10}, {5, 0, 10}, {6, 0, 10}};
    for (const auto& c : cases) {
        levelFacade.SetLevel(c.level);
        light.ChangeLight(false);
        ExpectLight(c.config, c.shadowDistance, std::string("level ") + kStepLists[c.level - 1]);
        // Going back to normal after each level also keeps one case from passing on what the
        // previous one left behind.
        light.ChangeLight(true);
        ExpectLight(0, 10, std::string("normal light after ") + kStepLists[c.level - 1]);
    }
}

TEST_F(Module_LightTest, RotationIsSetInTheWorldEvenUnderATurnedParent) {
    Node& turned = scene.CreateNode("Turned");
    // Writing the config as a local rotation would combine it with this turn, and the world
    // rotation checked below would be wrong.
    turned.SetLocalEulerDegrees({0, 90, 30});
    stage.light.GetNode().SetParent(&turned);
    levelFacade.SetLevel(2);
    light.ChangeLight(false);
    ExpectLight(2, 3, "puzzle level under a turned parent");
}

// The empty config replaces the six levels adopted by the fixture, so the normal choice has to be
// made without looking up a step.
TEST_F(Module_LightTest, NormalLightNeedsNoLevel) {
    // An empty configuration has no level to read: the shop light must still work.
    configRead.Adopt(GameConfig{});
    light.ChangeLight(true);
    ExpectLight(0, 10, "no levels");
}

TEST_F(Module_LightTest, BindsAsASingleOfItsOwnTypeWithTheSceneRecord) {
    Container container;
    container.BindInstance(stage);
    // The cast binds the renderer under the interface, not under its concrete type.
    container.BindInstance(static_cast<RenderBackend&>(renderer));
    container.BindInstance(levelFacade);
    container.BindInstance(steps);
    container.Bind<Module_Light>().AsSingleOwnType();
    container.Compose();
    levelFacade.SetLevel(1);
    container.Resolve<Module_Light>().ChangeLight(false);
    ExpectLight(3, 0.15f, "nail level through the container");
}

// The other tests take their expected rotations from the module's own table, so they would follow
// a changed number. This is the one that pins the values.
TEST_F(Module_LightTest, ConfigsAreThoseOfTheTable) {
    const Vec3 expected[] = {{33.973f, -12.954f, 9.719f},
                             {32.709f, -36.606f, -11.876f},
                             {41.024f, -20.94f, -14.099f},
                             {59.429f, -47.837f, -11.31f}};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(light.LightConfigs()[i].Rot, expected[i]) << "config " << i;
}
} // namespace atelier
