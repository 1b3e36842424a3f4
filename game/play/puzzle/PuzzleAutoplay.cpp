#include "game/play/puzzle/PuzzleAutoplay.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/puzzle/PlayProcessState_Puzzle.hpp"
#include "game/play/puzzle/PuzzleFacade.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <algorithm>

namespace atelier {
namespace {
constexpr Vec2 kScreen = PlayProcessState_Puzzle::ScreenSize;
// Where the eye sees a world point, as on a screenshot (origin top left).
Vec2 OnScreen(const Camera& camera, const Vec3& world) { return Vec2(camera.WorldToScreenPoint(world, kScreen)); }
// Touches are y up.
Vec2 AsTouch(Vec2 screen) { return Vec2(screen.x, kScreen.y - screen.y); }
} // namespace

Sequence PuzzleAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, PuzzleFacade& facade, Camera& camera,
                                Module_DataInGame& dataInGame) {
    const auto done = [&] { return dataInGame.StepComplete().Value(); };
    co_await scheduler.WaitUntil([&] { return facade.Count() > 0; });
    co_await scheduler.Wait(OpenTime);
    for (int attempt = 0; attempt < 3 * facade.Count() + 3 && !done(); ++attempt) {
        // The next piece still loose (its collider is on until it is placed).
        int index = -1;
        for (int i = 0; i < facade.Count() && index < 0; ++i)
            if (Node* p = facade.Piece(i))
                if (auto* c = p->GetComponent<Collider>(); c && c->Enabled()) index = i;
        if (index < 0) break;
        Node* piece = facade.Piece(index);
        Node* outline = facade.Target(index);
        if (!piece || !outline) break;
        const Vec2 from = OnScreen(camera, piece->Position());
        // The piece floats 30 % of the screen above the finger: bring that point over the outline.
        const Vec2 to = OnScreen(camera, outline->Position()) + Vec2(0, PlayProcessState_Puzzle::TouchOffsetShare * kScreen.y);
        input.FingerDown(Finger, AsTouch(from));
        co_await scheduler.NextFrame();
        const double start = scheduler.GetTime().TimeSinceStart();
        float t = 0;
        while (t < 1.0f) {
            t = std::min(1.0f, static_cast<float>(scheduler.GetTime().TimeSinceStart() - start) / DragTime);
            input.FingerMove(Finger, AsTouch(glm::mix(from, to, t)));
            co_await scheduler.NextFrame();
        }
        co_await scheduler.Wait(Linger);
        input.FingerUp(Finger, AsTouch(to));
        co_await scheduler.Wait(0.2f);
    }
}
} // namespace atelier
