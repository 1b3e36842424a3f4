/*
 * Plays the ironing step on a real scene: first its progress rule alone, then whole touches driven
 * through IronFixture. A test calls EnterIron, which builds the iron and starts the state, then
 * writes finger positions into the shared input record and runs frames. Results are read from the
 * ironed share in ironFacade, the bar and completion flag in inGame, and the recorded sounds,
 * vibrations and camera changes. A test that disposes the state itself also resets the pointer,
 * because the fixture's destructor disposes whatever state it still finds.
 */
#include "game/play/iron/PlayProcessState_Iron.hpp"

#include "engine/paint/Paintable.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/paint/MaterialCloner.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/play/paint/PaintableCloth.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "tests/game/play/iron/IronTestKit.hpp"

#include <algorithm>

namespace atelier::cuttest {
namespace {
using S = PlayProcessState_Iron;

// The roll is an argument, so the chance is tested without a random source. From 0 with a share of
// 0.5, a roll of 0.29 gives 3 and a roll of 0.3 gives 2, so the third point needs a roll strictly
// below 0.3. A roll of 0 adds three points: 98 would become 101 and 99 would become 102, and both
// end at 100.
TEST(PlayProcessState_IronProgress, BehindTheIronedShareTheBarClimbsTwoOrThreePointsAndStopsAtAHundred) {
    struct Case {
        int process;
        float ironed, roll;
        int next;
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0},     // nothing ironed: the bar stays
        {10, 10.0f, 0.0f, 10},  // level with the share: stays
        {10, 9.0f, 0.0f, 10},   // ahead of it: never goes down
        {0, 0.5f, 0.5f, 2},     // behind: two points...
        {0, 0.5f, 0.29f, 3},    // ...and a third with the 30 % chance
        {0, 0.5f, 0.3f, 2},
        {98, 99.0f, 0.0f, 100}, // capped at 100
        {99, 99.5f, 0.0f, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(S::NextProcess(c.process, c.ironed, c.roll), c.next) << c.process << " " << c.ironed;
}

class PlayProcessState_IronTest : public IronFixture {
protected:
    // Needs a customer in slot 0. The list is returned by value, but the nodes in it are borrowed
    // from her model.
    std::vector<Node*> Pieces() const {
        const ModelView* view = modelFacade.GetView(0);
        return view->M_Model->GetNode().GetComponent<ModelClass>()->m_ClothPaint;
    }
    // Counts exact name matches over the whole recording, so asking whether a sound played again
    // means comparing two counts.
    std::size_t Sounds(std::string_view name) const {
        return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), std::string(name)));
    }
    // Presses every texel of the garment at once, as a very long stroke would.
    void PressAll() {
        // Only the radius of this copy is changed, so the stamp keeps the other settings of the
        // ironing brush.
        PaintBrush everything = IronAssets::Brush();
        everything.radius = 2.0f;
        for (Node* piece : Pieces()) {
            // Fetches one texture per piece, which fits a garment that was not painted first; a
            // painted one carries two. The stamp starts and ends at the centre (0.5, 0.5), so the
            // radius does all the covering.
            auto* t = piece->GetComponent<PaintableTexture>();
            t->Stamp(Vec2(0.5f), Vec2(0.5f), UvIslandMap::AnyIsland, everything);
        }
    }
};

TEST_F(PlayProcessState_IronTest, BuildingMakesEveryPieceIronableAndPutsTheIronInTheTools) {
    EnterIron();
    ASSERT_FALSE(Pieces().empty());
    EXPECT_EQ(ironFacade.ChangeCounters().size(), Pieces().size());
    for (Node* piece : Pieces()) {
        EXPECT_EQ(piece->Layer(), layers.IronCloth);
        EXPECT_NE(piece->GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(piece->GetComponent<Paintable>(), nullptr);
        auto* texture = piece->GetComponent<PaintableTexture>();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->SlotName(), "_BumpMap");
        EXPECT_EQ(texture->Group(), IronAssets::PaintGroup);
        EXPECT_EQ(texture->Conversion(), PaintConversion::NormalMap);
        auto* r = piece->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Materials().front()->IsKeywordEnabled(ToonKeywords::NormalMap));
    }
    // Every texel starts creased: nothing counts as ironed yet.
    EXPECT_FLOAT_EQ(ironFacade.IronedShare(), 0.0f);
    IronView* view = ironFacade.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode().Parent(), &stage.controlObjs);
    ASSERT_EQ(view->mOnlyModel->ChildCount(), 1u);
    EXPECT_EQ(view->mOnlyModel->Child(0)->Name(), "Iron_1");
    EXPECT_FLOAT_EQ(view->mOnlyModel->Child(0)->LocalScale().x, 0.6f);
    EXPECT_FLOAT_EQ(view->mHitScreen->TouchOffset(), 64.0f);
    // An empty mask matches no layer, so the iron cannot press anything until it is held.
    EXPECT_EQ(view->mHitScreen->LayerMask(), 0u);
}

TEST_F(PlayProcessState_IronTest, ATouchOnEmptySpaceNeitherPaintsNorTurnsAnything) {
    EnterIron();
    const float yaw = CustomerYaw();
    TouchAt(Vec2(20, 1260));
    // Thirty moves take the finger from (20, 1260) to (600, 970). The press began on nothing, so
    // the drag must stay without effect.
    for (int i = 0; i < 30; ++i) MoveTo(Vec2(20 + 20 * float(i), 1260 - 10 * float(i)));
    Up();
    Seconds(1.5f);
    EXPECT_EQ(ironState->Grabbed(), S::Grab::None);
    EXPECT_FLOAT_EQ(CustomerYaw(), yaw);
    EXPECT_FLOAT_EQ(ironFacade.IronedShare(), 0.0f);
    EXPECT_EQ(inGame.Process().Value(), 0);
    EXPECT_FALSE(inGame.StepComplete().Value()); // no Next before the iron was held
}

TEST_F(PlayProcessState_IronTest, AFingerOnHerTurnsHer) {
    EnterIron();
    const float yaw = CustomerYaw();
    TouchAt(Vec2(360, 640));
    EXPECT_EQ(ironState->Grabbed(), S::Grab::Model);
    // Ten moves of 8 add up to 80 across with the height unchanged.
    for (int i = 1; i <= 10; ++i) MoveTo(Vec2(360 + 8 * float(i), 640));
    EXPECT_GT(std::abs(CustomerYaw() - yaw), 5.0f);
    EXPECT_FALSE(ironState->PaintEnabled());
    Up();
    EXPECT_EQ(ironState->Grabbed(), S::Grab::None);
    EXPECT_FALSE(inGame.StepComplete().Value());
}

TEST_F(PlayProcessState_IronTest, HoldingTheIronSteamsAndPressesAndTheFirstReleaseOffersNext) {
    EnterIron();
    TouchAt(IronPoint());
    ASSERT_EQ(ironState->Grabbed(), S::Grab::Iron);
    EXPECT_TRUE(ironState->SteamOn());
    EXPECT_TRUE(ironState->IronSoundOn());
    EXPECT_EQ(Sounds(S::IronSound), 1u);
    EXPECT_EQ(cameras.back(), CameraType::Game_FocusWomanHold);
    // Counted after the grab, so the two further beats below show a vibration that repeats while
    // the iron is held, not a single one at the touch.
    const std::size_t beats = vibrations.size();
    Seconds(0.5f);
    EXPECT_GE(vibrations.size(), beats + 2);
    EXPECT_EQ(ironFacade.View()->mHitScreen->LayerMask(), 1u << layers.IronCloth);
    // Held for long, the iron never does its idle shake.
    const std::size_t shows = Sounds(S::ShowSound);
    // Twelve strokes of 21 moves are 252 frames; at 60 frames a second that is 4.2 s, longer than
    // the 3 s between the idle calls.
    Press(12);
    EXPECT_EQ(Sounds(S::ShowSound), shows);
    EXPECT_GT(ironFacade.IronedShare(), 0.02f);
    const int bar = inGame.Process().Value();
    EXPECT_GT(bar, 0);
    Up();
    EXPECT_FALSE(ironState->SteamOn());
    EXPECT_FALSE(ironState->IronSoundOn());
    EXPECT_EQ(ironFacade.View()->mHitScreen->LayerMask(), 0u);
    EXPECT_TRUE(inGame.StepComplete().Value());
    EXPECT_EQ(cameras.back(), CameraType::Game_FocusWomanDefault);
    const std::size_t after = vibrations.size();
    Seconds(1);
    EXPECT_EQ(vibrations.size(), after);
    EXPECT_GE(inGame.Process().Value(), bar); // never goes down
    // Back at rest, the iron calls for attention every 3 s.
    Seconds(3.2f);
    EXPECT_GT(Sounds(S::ShowSound), shows);
    // The release only raises the completion flag; the step has not published the event that moves
    // the game on.
    EXPECT_EQ(handedOn, 0);
}

// Completion depends on the iron having been held and let go, not on the share: the flag is up
// while the bar is still 0.
TEST_F(PlayProcessState_IronTest, AReleaseWithoutPressingStillOffersNext) {
    EnterIron();
    TouchAt(IronPoint());
    Up();
    EXPECT_TRUE(inGame.StepComplete().Value());
    Seconds(1.5f);
    EXPECT_EQ(inGame.Process().Value(), 0);
}

TEST_F(PlayProcessState_IronTest, PastNinetyEightPercentTheStepLetsTheIronGoAndHandsOnByItself) {
    EnterIron();
    TouchAt(IronPoint());
    Held();
    PressAll();
    std::vector<int> seen;
    // The predicate also samples the bar each time it is asked, which gives the list checked
    // below. At three points at most per increase, going from 0 to 100 takes at least 34
    // increases.
    ASSERT_TRUE(RunUntil([&] {
        seen.push_back(inGame.Process().Value());
        return handedOn > 0;
    }, 5));
    EXPECT_EQ(inGame.Process().Value(), 100);
    // Two or three points a check all the way.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], 3);
    // The iron was let go first: sound and steam stop, it flies back; Next is not left waiting.
    EXPECT_EQ(ironState->Grabbed(), S::Grab::None);
    EXPECT_FALSE(ironState->IronSoundOn());
    EXPECT_FALSE(ironState->SteamOn());
    // A release by the player would have raised this flag, but here the step has already handed
    // on.
    EXPECT_FALSE(inGame.StepComplete().Value());
    // Held() left this flag false and the test never calls Up, so the release was written into the
    // input record by the step.
    EXPECT_TRUE(input.HandleOut.Value());
    EXPECT_FALSE(ironState->IsWatching());
}

TEST_F(PlayProcessState_IronTest, LeavingTheStepWithTheIronHeldSilencesItAndSendsTheToolsAway) {
    EnterIron();
    TouchAt(IronPoint());
    ASSERT_TRUE(ironState->IronSoundOn());
    ironState->Dispose();
    EXPECT_FALSE(ironState->IronSoundOn());
    const std::size_t beats = vibrations.size();
    // The state object still exists here and the fixture's hook calls Update for as long as the
    // pointer is set, so a disposed state must also stay silent when updated.
    Seconds(0.5f);
    EXPECT_EQ(vibrations.size(), beats);
    EXPECT_NEAR(ironFacade.View()->mRoot->LocalPosition().x, 1.0f, 1e-4f);
    // The heading comes from atan2, where 180 and -180 are the same direction, hence the absolute
    // value.
    EXPECT_NEAR(std::abs(CustomerYaw()), 180.0f, 0.5f);
    // Emptying the pointer keeps the fixture's destructor from disposing the state a second time.
    ironState.reset();
}
TEST_F(PlayProcessState_IronTest, IroningAndPaintingShareAPieceEachOnItsOwnTexture) {
    // Painted first: the piece has its colour texture, its own materials and its seam-fixed mesh.
    std::vector<const Mesh*> meshes;
    for (Node* piece : Pieces()) {
        // Runs before EnterIron so that ironing meets pieces already prepared for painting. The
        // mesh drawn now is kept, in piece order, to compare after the iron is built.
        PaintableCloth::Prepare(*piece, layers.Cloth, physics);
        meshes.push_back(piece->GetComponent<SkinnedMeshRenderer>()->DrawnMesh());
    }
    EnterIron();
    for (std::size_t i = 0; i < Pieces().size(); ++i) {
        Node* piece = Pieces()[i];
        EXPECT_EQ(piece->GetComponent<SkinnedMeshRenderer>()->DrawnMesh(), meshes[i]); // not fixed twice
        EXPECT_EQ(piece->GetComponents<MaterialCloner>().size(), 1u);
        // One texture for the colour and one for the normal map, while the single MaterialCloner
        // above serves both.
        EXPECT_EQ(piece->GetComponents<PaintableTexture>().size(), 2u);
    }
    // The counters watch the normal map: nothing pressed yet, whatever the colour holds.
    EXPECT_FLOAT_EQ(ironFacade.IronedShare(), 0.0f);
    TouchAt(IronPoint());
    Press(6);
    Up();
    EXPECT_GT(ironFacade.IronedShare(), 0.0f);
    // Once ironing is over its counters go, and painting finds its colour texture again.
    ironState->Dispose();
    // A frame passes before the check, so a removal that waits for the end of the frame is done
    // too.
    Frame();
    for (Node* piece : Pieces()) {
        EXPECT_EQ(piece->GetComponent<ChangeCounter>(), nullptr);
        // The ironing texture may still be on the piece, so Prepare has to pick by slot and not
        // take whichever texture it finds first.
        EXPECT_EQ(PaintableCloth::Prepare(*piece, layers.Cloth, physics).SlotName(), "_MainTex");
    }
    ironState.reset();
}
} // namespace
} // namespace atelier::cuttest
