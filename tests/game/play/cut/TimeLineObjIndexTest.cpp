/*
 * Checks the two cutting timelines as they are built, dressed, marked and torn down, before a
 * player touches them. Apart from the name check, the tests use the shared cutting scene but call
 * the builder directly instead of entering the state. With no state to set a speed, the timelines
 * stand still and can be inspected at time zero. The marker test goes without timelines altogether
 * and feeds names straight to the event translator on the scene's bus.
 */
#include "game/play/cut/TimeLineObjIndex.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/play/cut/ScissorsTrigger.hpp"
#include "game/play/cut/TimeLineEvent.hpp"
#include "game/types/events/Event_TimeLineEnd.hpp"
#include "game/types/events/Event_TimeLineSingleEnd.hpp"
#include "game/types/events/Event_TimelineCutOffsetMax.hpp"
#include "game/types/events/Event_TimelineCutOffsetMin.hpp"
#include "game/types/events/Event_TimelineSpeedChange.hpp"
#include "tests/game/play/cut/CutTestKit.hpp"

#include <stdexcept>

namespace atelier::cuttest {
namespace {
// The kind is found by a case-sensitive match inside the name: avatar_3001 is refused although
// Clothes_TimeLine_Avatar_3001 is accepted.
TEST(TimeLineObjIndexName, TheTemplateNameDecidesTheKind) {
    EXPECT_EQ(TimeLineObjIndex::KindOfName("Clothes_TimeLine_Avatar_3001"), TimeLineType::Avatar);
    EXPECT_EQ(TimeLineObjIndex::KindOfName("Clothes_TimeLine_Camera_3001"), TimeLineType::Camera);
    for (const char* bad : {"Clothes_TimeLine_3001", "avatar_3001", ""}) {
        // Caught by hand so that the message can be examined too. Reaching ADD_FAILURE means
        // nothing was thrown; an exception of another type escapes the handler and fails the test.
        try {
            TimeLineObjIndex::KindOfName(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The message has to contain the phrase saying that the timeline name breaks the
            // naming rules.
            EXPECT_NE(std::string(e.what()).find("TIMELINE名称不符合规则"), std::string::npos) << e.what();
        }
    }
}

class TimeLineObjIndexTest : public CutFixture {};

TEST_F(TimeLineObjIndexTest, BuildingTheStepSetsBothTimelinesUpStandingAtZero) {
    cutCreate.CreateCutTimeLine();
    ASSERT_NE(Avatar(), nullptr);
    ASSERT_NE(Camera(), nullptr);
    EXPECT_EQ(Avatar()->GetNode().Parent(), &timeLines.SelfTransform());
    EXPECT_EQ(Camera()->GetNode().Parent(), &timeLines.SelfTransform());
    for (TimeLineObjIndex* t : {Avatar(), Camera()}) {
        // Both directors count as playing but at speed 0, so they are live and yet do not advance;
        // the three frames below confirm it with an exact 0.0.
        EXPECT_TRUE(t->cutPlayableDirector->IsPlaying());
        EXPECT_FLOAT_EQ(t->cutPlayableDirector->Speed(), 0.0f);
        EXPECT_EQ(t->cutPlayableDirector->WrapMode(), TimelineWrapMode::Hold);
    }
    Frames(3);
    EXPECT_EQ(timeLines.Time(), 0.0);
    // The length of the whole cut is taken from the avatar timeline.
    EXPECT_DOUBLE_EQ(timeLines.AllTime(), Avatar()->cutPlayableDirector->Duration());
    // Every dash is a trigger on the line layer that casts no shadow.
    std::size_t dashes = 0;
    // The dashes are counted so that empty groups cannot let the checks inside the loop pass
    // without testing anything.
    for (Node* group : Avatar()->lineGroups)
        for (const auto& dash : group->Children()) {
            ++dashes;
            EXPECT_EQ(dash->Layer(), layers.Line);
            auto* box = dash->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->IsTrigger());
            EXPECT_FALSE(dash->GetComponent<MeshRenderer>()->CastShadows());
        }
    EXPECT_GT(dashes, 20u);
    // The scissors model carries the sparkle, its trigger and the layer it cuts.
    Node* model = Camera()->ScissorsModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(Camera()->ScissorEffect(), nullptr);
    // As a child of the model, the sparkle follows the scissors along the cut.
    EXPECT_EQ(Camera()->ScissorEffect()->Parent(), model);
    EXPECT_FLOAT_EQ(model->GetComponent<SphereCollider>()->Radius(), TimeLineObjIndex::ScissorsTriggerRadius);
    // Has to be the same layer the dashes were found on above, or the scissors would pass over
    // them without cutting.
    EXPECT_EQ(model->GetComponent<ScissorsTrigger>()->LineLayer, layers.Line);
    // One frame later the loose scissors rest where the settings put them.
    Node* loose = Camera()->ScissorsMoved;
    // The frames run above have already given the loose scissors time to settle.
    ASSERT_NE(loose, nullptr);
    EXPECT_NEAR(glm::distance(loose->LocalPosition(), settings.StartPos_Scissors), 0.0f, 1e-5f);
}

TEST_F(TimeLineObjIndexTest, TheAvatarCopyIsDressedLikeTheCustomer) {
    cutCreate.CreateCutTimeLine();
    ModelView* model = modelFacade.GetView(0);
    TimeLineObjIndex& avatar = *Avatar();
    ASSERT_FALSE(avatar.clothesRenderer.empty());
    // The garment takes the level builder's current material, whereas body, head and eyes are
    // compared with the customer model in slot 0.
    for (Renderer* r : avatar.clothesRenderer) EXPECT_EQ(r->Materials().front(), levelCreate.NowMaterial());
    EXPECT_EQ(avatar.bodyRender->Materials().front(), model->M_Model->m_BodyRender->Materials().front());
    EXPECT_EQ(avatar.headRender->Materials(), model->M_Face->m_HeadRender->Materials());
    for (MeshRenderer* eye : avatar.eyesRender)
        EXPECT_EQ(eye->Materials().front(), model->M_Face->m_EyesRenderers.front()->Materials().front());
    // The counts are compared before a child is fetched. The decorations themselves are matched by
    // name, because the copy carries nodes of its own.
    ASSERT_EQ(avatar.headDecorationsPoint->ChildCount(), model->M_Model->m_HeadDecorationsPoint->ChildCount());
    EXPECT_EQ(avatar.headDecorationsPoint->Child(0)->Name(), model->M_Model->m_HeadDecorationsPoint->Child(0)->Name());
}

TEST_F(TimeLineObjIndexTest, EveryMarkerPublishesItsEvent) {
    std::vector<std::string> seen;
    DisposableBag subs;
    subs += bus.Subscribe<Event_TimelineSpeedChange>([&](const Event_TimelineSpeedChange& e) {
        // Play and pause arrive as the same event and differ only in speed, so 0.5 serves as the
        // dividing line: 1 reads as play, 0 as pause.
        seen.push_back(e.speed > 0.5f ? "play" : "pause");
    });
    subs += bus.Subscribe<Event_TimeLineEnd>([&](const Event_TimeLineEnd&) { seen.push_back("end"); });
    subs += bus.Subscribe<Event_TimeLineSingleEnd>([&](const Event_TimeLineSingleEnd&) { seen.push_back("single"); });
    subs += bus.Subscribe<Event_TimelineCutOffsetMin>([&](const Event_TimelineCutOffsetMin&) { seen.push_back("min"); });
    subs += bus.Subscribe<Event_TimelineCutOffsetMax>([&](const Event_TimelineCutOffsetMax&) { seen.push_back("max"); });
    // OnMarker is called directly, as a timeline would on reaching a mark. Seven names go in and
    // six events come out, since an unknown marker is ignored without a failure.
    TimeLineEvent markers(bus);
    for (const char* m : {"_PushEventPlay", "_PushEventPause", "_PushEventEnd", "_PushEventSingleEnd",
                          "_PushEventCutOffsetMin", "_PushEventCutOffsetMax", "SomethingElse"})
        markers.OnMarker(m, {});
    EXPECT_EQ(seen, (std::vector<std::string>{"play", "pause", "end", "single", "min", "max"}));
}

TEST_F(TimeLineObjIndexTest, TheAuthoredTimelineMarksEachSegmentAndTheEnd) {
    cutCreate.CreateCutTimeLine();
    const auto& markers = Avatar()->cutPlayableDirector->Asset()->Markers();
    const auto& segments = Segments();
    ASSERT_GE(segments.size(), 2u);
    ASSERT_LE(segments.size(), 4u);
    // Matches time and method together, because several marks can share a moment: where a segment
    // ends, both the single end and the play mark are expected. Times may differ by less than a
    // microsecond.
    auto at = [&](double t, const std::string& method) {
        for (const auto& m : markers)
            if (std::abs(m.time - t) < 1e-6 && m.method == method) return true;
        return false;
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // With segments 1 to 3 and 4 to 6, the timeline pauses at 1 for the finger, reports the
        // end and plays by itself from 3, then pauses again at 4. The last segment needs no play
        // mark, as no further one follows.
        EXPECT_TRUE(at(segments[i].Time, "_PushEventPause")) << i;
        EXPECT_TRUE(at(segments[i].EndTime, "_PushEventSingleEnd")) << i;
        EXPECT_LT(segments[i].Time, segments[i].EndTime);
        if (i + 1 < segments.size()) {
            EXPECT_TRUE(at(segments[i].EndTime, "_PushEventPlay")) << i;
            EXPECT_LT(segments[i].EndTime, segments[i + 1].Time);
        }
    }
    EXPECT_TRUE(at(timeLines.AllTime(), "_PushEventEnd"));
    // The last segment reaches past the completion mark, so finishing it by itself completes.
    EXPECT_GT(segments.back().EndTime / timeLines.AllTime() * 100.0, PlayProcessState_Cut::CompletePercent);
}

TEST_F(TimeLineObjIndexTest, DestroyingTheCameraTimelineStopsTheCutSound) {
    cutCreate.CreateCutTimeLine();
    // Switches the sparkle on without a state, which starts the sound and its repeating vibration.
    Camera()->ShowEffect(true);
    Frames(2);
    ASSERT_TRUE(Camera()->IsCutSoundPlaying());
    scene.Destroy(Camera()->GetNode());
    // Counted before the frames that carry out the destruction, so a vibration during the teardown
    // would be noticed as well.
    const std::size_t before = vibrations.size();
    Frames(2);
    EXPECT_EQ(Camera(), nullptr);
    // The timeline can no longer be asked about its sound, so its vibrations serve as the sign: 90
    // frames without a new one show that the repetition has ended.
    Seconds(1.5f);
    EXPECT_EQ(vibrations.size(), before);
}
} // namespace
} // namespace atelier::cuttest
