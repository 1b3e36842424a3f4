// Erasing and then cutting in one level, in the game as it runs: a player who goes on with Next
// before the old dress is all gone must still see the new garment whole after the cut.
#include "../../GameHarness.hpp"

#include "engine/paint/AlphaCounter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/play/erase/EraseFacade.hpp"
#include "game/play/erase/EraseView.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace atelier {
namespace {
using gametest::GameHarness;

// The garment pieces of the first model as it is now, or none while it has no view, model or
// ModelClass. The list is a copy, so call again after the model may have changed.
std::vector<Node*> GarmentPieces(GameHarness& game) {
    ModelView* view = game.Get<ModelFacade>().GetView(0);
    if (!view || !view->M_Model) return {};
    const auto* cls = view->M_Model->GetNode().GetComponent<ModelClass>();
    return cls ? cls->m_ClothPaint : std::vector<Node*>{};
}

// Rubs out part of the dress, goes on with Next, cuts to the end and checks by identity that no
// renderer wears one of the materials the erasing used, first on the dress being cut and then on
// the finished garment.
TEST(EraseThenCutGameTest, NextBeforeTheDressIsGoneLeavesTheCutGarmentWhole) {
    GameHarness game({.assetOverlay = "tests/e2e/erase_then_cut.assets"});
    bool success = false;
    DisposableBag watch;
    watch += game.App().Bus().Subscribe<Event_GameStateChange>(
        [&](const Event_GameStateChange& e) { success |= e._GameStateChange == GameStateChange::Success; });
    ASSERT_TRUE(game.StartLevel());
    auto& erase = game.Get<EraseFacade>();
    auto& data = game.Get<Module_DataInGame>();
    ASSERT_EQ(game.Get<LevelFacade>().NowPlayProcessState(), PlayProcessStates::Erase);
    // The erase view and its counters are set up over some frames; touching earlier would find
    // nothing to erase.
    ASSERT_TRUE(game.RunUntil([&] { return erase.View != nullptr && !erase.ChangeCounters.empty(); }, 3));
    game.Seconds(0.5f);

    // A short rub over the middle of the dress with the shredder, then the finger lifts.
    const std::vector<Node*> old = GarmentPieces(game);
    ASSERT_FALSE(old.empty());
    // The press lands on the tool itself to pick it up; only then does the finger move to the
    // dress.
    game.Touches().Down(game.ToTouch(erase.View->mAll->Position()));
    game.Frames(2);
    const Vec2 middle = game.ToTouch(old.front()->Position());
    // Five rows of eight points, one per frame: x runs from -42 to 42 in steps of 12, y from 0 to
    // 40 in steps of 10.
    for (int i = 0; i < 40; ++i) {
        game.Touches().Move(middle + Vec2(static_cast<float>((i % 8) * 12 - 42), static_cast<float>(i / 8) * 10.0f));
        game.Frame();
    }
    game.Touches().Up();
    game.Seconds(1.0f);
    ASSERT_TRUE(data.StepComplete().Value()) << "the first release offers Next";
    ASSERT_GT(data.Process().Value(), 0);
    // At 91 the erase step counts as finished, and the case of leaving early would not be tested.
    ASSERT_LT(data.Process().Value(), 91) << "the test needs a partly erased dress";
    // Holding shared pointers keeps these materials alive, so a new material cannot reuse an old
    // address and match by accident in the comparisons below.
    const std::vector<std::shared_ptr<Material>> faded = erase.EraseRenderers;

    // Next, as the playing panel's button does it.
    data.StepComplete() = false;
    game.App().Bus().Publish(Event_GameProcessNext{});
    ASSERT_TRUE(game.RunUntil([&] { return game.Get<LevelFacade>().NowPlayProcessState() == PlayProcessStates::Cut; }, 3));
    auto& lines = game.Get<TimeLineFacade>();
    ASSERT_TRUE(game.RunUntil([&] { return lines.TimeLineObjIndexChoose(TimeLineType::Avatar) != nullptr; }, 3));
    for (Renderer* r : lines.TimeLineObjIndexChoose(TimeLineType::Avatar)->clothesRenderer)
        if (r) {
            EXPECT_EQ(std::count(faded.begin(), faded.end(), r->Materials().front()), 0) << "the dress being cut is whole";
        }
    // Walks a copy of the segments, because the loop runs frames in which the timeline object may
    // change or go away.
    for (const SinglePointInfo& segment : std::vector<SinglePointInfo>(lines.TimeLineObjIndexChoose(TimeLineType::Avatar)->startInfo)) {
        game.Touches().Down(Vec2(360, 380));
        // Holds the finger until the timeline is just past the segment's end. The last segment may
        // end in success instead, so that also stops the wait.
        ASSERT_TRUE(game.RunUntil([&] { return success || lines.Time() > segment.EndTime + 0.05; }, 15));
        game.Touches().Up();
        game.Seconds(0.8f);
    }
    ASSERT_TRUE(game.RunUntil([&] { return success; }, 5));

    // Fetched again, since the pieces gathered before the cut may no longer be the ones worn.
    const std::vector<Node*> finished = GarmentPieces(game);
    ASSERT_FALSE(finished.empty());
    for (Node* piece : finished) {
        const auto* r = piece->GetComponent<Renderer>();
        ASSERT_TRUE(r && !r->Materials().empty());
        EXPECT_EQ(std::count(faded.begin(), faded.end(), r->Materials().front()), 0) << piece->Name() << " wears the erased material";
        // The counter that measures erasing must not stay behind on the finished garment.
        EXPECT_EQ(piece->GetComponent<AlphaCounter>(), nullptr);
    }
}
} // namespace
} // namespace atelier
