/*
 * Plays the ironing step by itself through the same finger input a player uses. The coroutine
 * waits for the step to be ready, takes hold of the iron where it appears on screen, strokes the
 * garment column by column, then lets go and presses Next. A flag set by the hand-on event is
 * checked between the stages, so the play ends early when the step finishes first. Positions are
 * projected by the camera and flipped into touch space before use.
 */
#include "game/play/iron/IronAutoplay.hpp"

#include "engine/app/Application.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/play/iron/IronView.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace atelier {
namespace {
constexpr float kHeight = float(ScreenLayout::ReferenceHeight);

Vec2 ToTouch(const Vec3& screen) { return Vec2(screen.x, kHeight - screen.y); }

// The model's own ModelClass wins; only without one is the cloth point searched. Null when neither
// has it.
const ModelClass* ClothOf(const ModelView& view) {
    if (view.M_Model)
        if (auto* c = view.M_Model->GetNode().GetComponent<ModelClass>()) return c;
    return view.m_ClothPoint ? view.m_ClothPoint->GetComponentInChildren<ModelClass>(true) : nullptr;
}
} // namespace

// Projects the corners of each drawn piece's bounds and takes the rectangle around them, so it may
// be somewhat larger than the visible cloth. Gives nothing without a customer, a ModelClass or a
// drawn mesh.
std::optional<IronAutoplay::ScreenBox> IronAutoplay::GarmentBox(const Camera& camera, const ModelFacade& models) {
    const ModelView* view = models.GetView(0);
    const ModelClass* cls = view ? ClothOf(*view) : nullptr;
    if (!cls) return std::nullopt;
    // Starts inside out, so the first projected corner sets both ends.
    ScreenBox box{Vec2(1e9f), Vec2(-1e9f)};
    bool any = false;
    for (const Node* piece : cls->m_ClothPaint) {
        const auto* r = piece ? piece->GetComponent<Renderer>() : nullptr;
        if (!r || !r->DrawnMesh()) continue;
        const Bounds b = r->DrawnMesh()->ComputeBounds();
        const Mat4 m = piece->LocalToWorld();
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick min or max per axis: i = 5 is max x, min y, max z.
            const Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
            const Vec2 p = ToTouch(camera.WorldToScreenPoint(Vec3(m * Vec4(corner, 1)), ScreenLayout::ReferenceSize()));
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
            any = true;
        }
    }
    // Must come before the clamp, which would turn the untouched inside-out box into plausible
    // screen values.
    if (!any) return std::nullopt;
    box.min = glm::clamp(box.min, Vec2(0), ScreenLayout::ReferenceSize());
    box.max = glm::clamp(box.max, Vec2(0), ScreenLayout::ReferenceSize());
    return box;
}

std::optional<Vec2> IronAutoplay::IronPoint(const Camera& camera, const IronFacade& iron) {
    const IronView* view = iron.View();
    if (!view || !view->mOnlyModel) return std::nullopt;
    return ToTouch(camera.WorldToScreenPoint(view->mOnlyModel->Position(), ScreenLayout::ReferenceSize()));
}

Sequence IronAutoplay::PlayIE(Application& app, Camera& camera, IronFacade& iron, ModelFacade& models,
                              Module_DataInGame& dataInGame, LevelFacade& level) {
    SequenceScheduler& scheduler = app.Scheduler();
    Input& input = app.GetInput();
    // The step is built a moment after it is asked for; the iron slides in, the counters follow.
    co_await scheduler.WaitUntil([&] {
        // All three are needed: the view to grip, the counters to show the garment is set up, and
        // the level actually being in this step.
        return iron.View() && !iron.ChangeCounters().empty() && level.NowPlayProcessState() == PlayProcessStates::Iron;
    });
    co_await scheduler.Wait(0.5f);
    // The step is over once it hands on: by itself at the bar's end, or by Next.
    auto handedOn = std::make_shared<bool>(false);
    // The flag is shared because callback and coroutine both hold it; the subscription stays in a
    // local so that it lasts as long as the play.
    Disposable watch = app.Bus().Subscribe<Event_GameProcessNext>([handedOn](const Event_GameProcessNext&) { *handedOn = true; });
    const auto over = [handedOn] { return *handedOn; };

    const std::optional<Vec2> at = IronPoint(camera, iron);
    if (!at) co_return;
    Vec2 finger = *at;
    input.FingerDown(Finger, finger);
    // The view comes closer while the iron is held.
    co_await scheduler.Wait(0.4f);
    const float lift = kHeight * 0.05f; // the iron presses this far above the finger
    const float centreX = ScreenLayout::ReferenceSize().x * 0.5f;
    // Stays 2 pixels inside the screen and remembers the place, so the later release happens where
    // the finger last was.
    const auto moveTo = [&](Vec2 to) {
        finger = glm::clamp(to, Vec2(2), ScreenLayout::ReferenceSize() - Vec2(2));
        input.FingerMove(Finger, finger);
    };
    // The box is measured anew for each column, since the customer turns and the view moves
    // between them. MaxColumns bounds the work if the step never hands on.
    for (int column = 0; column < MaxColumns && !over(); ++column) {
        const std::optional<ScreenBox> box = GarmentBox(camera, models);
        if (!box) break;
        // Touch y grows upwards, so max.y is the garment's top. The 8 pixels keep the stroke
        // inside its edges.
        const float top = box->max.y - 8, bottom = box->min.y + 8;
        // One stroke down and up the garment just right of her middle...
        const float x = centreX + 30.0f;
        constexpr int kStroke = 16;
        for (int i = 0; i <= 2 * kStroke && !over(); ++i) {
            // Runs 0 to 1 and back over 33 frames: i = 8 gives 0.5, 16 gives 1 at the bottom, 24
            // gives 0.5 and 32 is at the top again. Taking off the lift puts the finger lower, so
            // the iron itself meets the line.
            const float t = i <= kStroke ? float(i) / kStroke : float(2 * kStroke - i) / kStroke;
            moveTo(Vec2(x, top + (bottom - top) * t - lift));
            co_await scheduler.NextFrame();
        }
        // ...then out to the right for a moment: held off-centre, the iron turns her on.
        for (int i = 0; i < 15 && !over(); ++i) {
            // Aims 40 pixels past the garment's right edge, but at most 260 from the centre, at
            // half its height.
            moveTo(Vec2(std::min(box->max.x + 40.0f, centreX + 260.0f), 0.5f * (top + bottom) - lift));
            co_await scheduler.NextFrame();
        }
    }
    if (over()) co_return;
    input.FingerUp(Finger, finger);
    co_await scheduler.Wait(0.5f);
    if (over()) co_return;
    // Enough: Next, where the playing panel shows it.
    co_await scheduler.WaitUntil([&] { return over() || app.Panels().FindPressable("Btn_Next"); });
    if (over()) co_return;
    const PressResult next = app.Panels().FindPressable("Btn_Next");
    const Vec2 press(next.point.x, kHeight - next.point.y);
    input.FingerDown(Finger, press);
    // A frame between down and up lets the press be seen before it is released.
    co_await scheduler.NextFrame();
    input.FingerUp(Finger, press);
    co_await scheduler.WaitUntil(over);
    (void)dataInGame;
}
} // namespace atelier
