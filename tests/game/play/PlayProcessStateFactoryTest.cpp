/*
 * Checks which play states the factory can make and how it refuses the others. The fixture binds
 * the event bus, the Show settings and the level facade into a container, composes it and resolves
 * the factory from there, so states are made with injected services. The tests then look at the
 * class of the result, at the text of the error, or at the current step in the level facade after
 * running a state's own methods.
 */
#include "game/play/PlayProcessStateFactory.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/di/Container.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/play/PlayProcessState_Changing.hpp"
#include "game/play/PlayProcessState_Show.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/PlayProcessState_ShowSettings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace atelier {
namespace {
// Gives the asset database a folder that exists but gets no files from this code. Creating it
// again is harmless, so the tests can share it.
std::filesystem::path PlayAssetFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_play_no_assets";
    std::filesystem::create_directories(dir);
    return dir;
}

// The services the frame states take, in a container of their own.
class PlayProcessStateFactoryTest : public ::testing::Test {
protected:
    // Bindings are made first and Compose closes the setup; the factory is resolved after that,
    // when a test asks for it.
    PlayProcessStateFactoryTest() {
        save.Initialize();
        c.BindInstance(bus);
        c.BindInstance(showSettings);
        c.BindInstance(facade);
        c.Bind<PlayProcessStateFactory>().AsSingleOwnType();
        c.Compose();
    }
    PlayProcessStateFactory& Factory() { return c.Resolve<PlayProcessStateFactory>(); }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    AssetDatabase database{PlayAssetFolder()};
    AssetCache cache{database};
    GameConfigRead configRead{cache, logger};
    LevelFacade facade{save, inGame, configRead};
    EventBus bus;
    PlayProcessState_ShowSettings showSettings;
    // Declared last and so destroyed first, while the bus, settings and facade it was given by
    // reference still exist.
    Container c;
};

TEST_F(PlayProcessStateFactoryTest, BuiltStatesAreMadeAndTheOthersRefuseNamingTheirState) {
    using S = PlayProcessStates;
    const S built[] = {S::Show, S::Start, S::End, S::Changing, S::Band};
    // The registered steps' states are made by their own step's code and tested there.
    const S crafting[] = {S::Cut,   S::NewCut, S::Paint,    S::Brush, S::Pendant, S::Makeup, S::MakeNecklace, S::Decal,
                          S::PaintWithMask, S::Puzzle, S::Erase, S::DyeNails, S::Sticky, S::Shave, S::Iron, S::Catwalk};
    const StepRegistry registry = StepRegistry::Filled();
    for (S s : built) EXPECT_NE(Factory().CreateState(s), nullptr) << ToString(s);
    for (S s : crafting) {
        // A step that the filled registry holds is skipped, so the list of refusals shrinks by
        // itself as steps are registered.
        if (registry.Find(s)) continue;
        try {
            (void)Factory().CreateState(s);
            // Records the failure without leaving the loop, so one run reports every state that
            // was wrongly made.
            ADD_FAILURE() << ToString(s) << " was made";
        } catch (const NotImplementedError& e) {
            // The whole message is compared, so a change to its wording in the factory must be
            // made here too.
            EXPECT_EQ(std::string(e.what()), "play: state " + std::string(ToString(s)) + " is not built yet");
        }
    }
}

TEST_F(PlayProcessStateFactoryTest, ValuesOutsideTheTableAreNotImplemented) {
    // The cast makes enum values that no state has, one negative and two above the table. They
    // must end in the same exception type as a state that is not built, not in a null result.
    for (int value : {-1, 21, 99}) {
        try {
            (void)Factory().CreateState(static_cast<PlayProcessStates>(value));
            ADD_FAILURE() << value << " was made";
        } catch (const NotImplementedError& e) {
            // Here only a part of the message is fixed: for 21 it must contain "value 21".
            EXPECT_NE(std::string(e.what()).find("value " + std::to_string(value)), std::string::npos) << e.what();
        }
    }
}

// Both objects are held while their addresses are compared, so the second cannot simply reuse the
// memory of the first.
TEST_F(PlayProcessStateFactoryTest, EveryCallMakesANewObjectOfTheRightClass) {
    auto first = Factory().CreateState(PlayProcessStates::Changing);
    auto second = Factory().CreateState(PlayProcessStates::Changing);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<PlayProcessState_Changing*>(first.get()), nullptr);
    // The temporary pointer lives until the end of the full expression, so the cast result is
    // still valid when it is compared.
    EXPECT_NE(dynamic_cast<PlayProcessState_Show*>(Factory().CreateState(PlayProcessStates::Show).get()), nullptr);
}

TEST_F(PlayProcessStateFactoryTest, ShowMarksItselfAndTheOtherFrameStatesLeaveTheStepAlone) {
    // Paint is set first as a marker: a state that wrote its own kind would replace it.
    facade.SetNowPlayProcessState(PlayProcessStates::Paint);
    for (PlayProcessStates s : {PlayProcessStates::Start, PlayProcessStates::Changing, PlayProcessStates::End}) {
        auto state = Factory().CreateState(s);
        state->Start();
        state->Update();
        state->Dispose();
        EXPECT_EQ(facade.NowPlayProcessState(), PlayProcessStates::Paint) << ToString(s);
    }
    auto show = Factory().CreateState(PlayProcessStates::Show);
    // Start alone is enough for Show to record itself; no Update is needed.
    show->Start();
    EXPECT_EQ(facade.NowPlayProcessState(), PlayProcessStates::Show);
}
} // namespace
} // namespace atelier
