/*
 * Runs the puzzle from the first touch to the finished accessory. A press casts a ray to pick a
 * piece, Update drags it over a plane and keeps the glow in step with its distance to the outline,
 * and the release either snaps it in or sends it back. PuzzleFacade::Placed links the two halves:
 * M_place raises it, and the JudgeIE coroutine moves the progress bar after it. JudgeIE and
 * SuccessIE are static and tied to the facade's life token, because both may run on after this
 * state is gone; they must not touch its members.
 */
#include "game/play/puzzle/PlayProcessState_Puzzle.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/puzzle/PuzzleAssets.hpp"
#include "game/play/puzzle/PuzzleView.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace atelier {
PlayProcessState_Puzzle::PlayProcessState_Puzzle(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                                 AssetCache& cache, AudioPlayer& audio, Logger& log, const Settings& settings,
                                                 PuzzleFacade& facade, LevelFacade& levelFacade, GameConfigRead& config,
                                                 PlayerInputState& input, ModelFacade& modelFacade,
                                                 Module_DataInGame& dataInGame, Module_Effect& effect,
                                                 PhysicsWorld& physics, StageRigObjects& stage, const Module_LayerIndex& layers)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_cache(cache), m_audio(audio), m_log(log), m_settings(settings),
      m_facade(facade), m_levelFacade(levelFacade), m_config(config), m_input(input), m_modelFacade(modelFacade),
      m_dataInGame(dataInGame), m_effect(effect), m_physics(physics), m_stage(stage), m_layers(layers) {}

// Clears the same things as Dispose, so no subscription or CloseHint keeps a pointer to this state
// even if Dispose was not called.
PlayProcessState_Puzzle::~PlayProcessState_Puzzle() {
    m_main.Clear();
    m_facade.CloseHint = nullptr;
}

// With 1 of 3 placed the share is 33.3, so the bar goes 0, 2, ... 32, 34 and rests there, as 34 is
// past the share. With all placed it runs on to 96, and the next tick's 98 is turned into 100. A
// count of zero leaves the bar as it is.
int PlayProcessState_Puzzle::NextProcess(int process, int placed, int count) {
    if (count <= 0) return process;
    if (static_cast<double>(placed) / count * 100.0 <= process) return process;
    if (process < 100) ++process;
    if (process < 100) ++process;
    return process >= 97 ? 100 : process;
}

// A piece destroyed during the drag reads as none, so Update and the release simply do nothing.
Node* PlayProcessState_Puzzle::Held() const { return m_heldLife.expired() ? nullptr : m_held; }

void PlayProcessState_Puzzle::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Puzzle);
    m_dataInGame.StepComplete() = false;
    m_set = m_levelFacade.TargetIndexes().empty() ? 0 : m_levelFacade.TargetIndexes().front();
    SetTitle(m_config.PuzzlePointTextAt(m_set));
    m_facade.Placed = 0;
    m_dataInGame.Process() = 0;
    m_facade.CloseHint = [this] { M_closeTutorials(); };
    // The judge reads Placed, Process and CloseHint, so all three are set before it starts.
    m_scheduler.Start(JudgeIE(m_scheduler, m_dataInGame, m_facade), m_facade.LifeToken());
    // The hand shows the way from the first piece in the drawer to its outline.
    if (Node* piece = m_facade.Piece(0))
        if (Node* outline = m_facade.Target(0)) M_showTutorials(piece->Position(), outline->Position());
    m_customer = m_modelFacade.GetView(0);
    m_input.Reset();
    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    m_main += _breath.Subscribe([this](const bool& on) { M_onBreath(on); });
    // Touches are y up.
    _touchOffset = Vec3(0, TouchOffsetShare * ScreenSize.y, 0);
}

Sequence PlayProcessState_Puzzle::JudgeIE(SequenceScheduler& scheduler, Module_DataInGame& dataInGame, PuzzleFacade& facade) {
    // Runs on its own past the state (the step is handed on as the last piece snaps in), and never
    // into the next step.
    const int step = dataInGame.Step();
    while (dataInGame.Step() == step) {
        const int now = dataInGame.Process().Value();
        const int count = facade.Count();
        // CloseHint captures the state and is null once the state is disposed, while this loop may
        // still be running; hence the check before the call.
        if (count > 0 && static_cast<double>(facade.Placed) / count * 100.0 > now && facade.CloseHint) facade.CloseHint();
        const int next = NextProcess(now, facade.Placed, count);
        if (next != now) dataInGame.Process() = next;
        if (next >= 100) co_return;
        co_await scheduler.Wait(JudgeInterval);
    }
}

void PlayProcessState_Puzzle::M_setShader(Node& piece, std::string_view shader) {
    if (auto* r = piece.GetComponent<Renderer>())
        for (auto& m : r->Materials())
            if (m) m->SetShader(std::string(shader));
}

void PlayProcessState_Puzzle::M_onHandleEnter() {
    const Vec3 touch = m_input.MousePosition.Value();
    const ScreenRay r = m_stage.mainCamera.ScreenPointToRay(FromTouch(touch), ScreenSize);
    const auto hit = m_physics.Raycast(Ray{r.origin, r.direction}, RayLength, 1u << m_layers.HandleObj);
    if (!hit || !hit->node || !m_facade.View || !m_facade.View->Alive()) return;
    Node& piece = *hit->node;
    // Only direct children of ControlObjs can be dragged; other objects on the same layer are
    // ignored.
    if (piece.Parent() != m_facade.View->ControlObjs) return;
    m_prevTouch = touch;
    m_held = &piece;
    m_heldLife = piece.LifeToken();
    // The sibling index doubles as the piece's number: the facade finds the outline and the
    // highlight by it, so the order of the pieces under their parent matters.
    m_heldIndex = piece.SiblingIndex();
    m_startPos = piece.Position();
    m_facade.ChooseHighlight(m_heldIndex);
    M_setShader(piece, PuzzleHeldShader);
    Bus().Publish(Event_PlayVibration{HapticTypes::Selection});
}

void PlayProcessState_Puzzle::Update() {
    Node* piece = Held();
    if (!piece) return;
    Node* outline = m_facade.Target(m_heldIndex);
    if (!outline) return;
    // The offset is 0.3 * 1280 = 384 pixels. A touch at y = 200 aims at 584, which FromTouch turns
    // into 696 from the top.
    const Vec3 p = m_input.MousePosition.Value() + _touchOffset;
    const ScreenRay r = m_stage.mainCamera.ScreenPointToRay(FromTouch(p), ScreenSize);
    // The drag plane: upward normal at y = -Pos_Y.
    const float planeY = -m_settings.Pos_Y;
    // The height comes from the outline, not from the drag plane, which only supplies x and z. If
    // the ray runs level or the plane lies behind it, x and z stay 0.
    Vec3 goal(0, outline->Position().y, 0);
    if (std::abs(r.direction.y) > 1e-6f) {
        // Solves origin.y + t * direction.y = planeY: from height 2 with direction.y -0.5 and the
        // plane at 0, t is 4.
        const float t = (planeY - r.origin.y) / r.direction.y;
        if (t >= 0) {
            const Vec3 hit = r.origin + r.direction * t;
            goal.x = hit.x;
            goal.z = hit.z;
        }
    }
    piece->SetPosition(glm::mix(piece->Position(), goal, m_settings.ControlObjFollowLerp));
    _breath = WithinReach(piece->Position(), outline->Position());
    m_prevTouch = m_input.MousePosition.Value();
}

// Ends the running glow and resets the emission to black before starting a new one, so glows never
// pile up on a material. Needs a held piece.
void PlayProcessState_Puzzle::M_onBreath(bool on) {
    Node* piece = Held();
    if (!piece) return;
    auto* r = piece->GetComponent<Renderer>();
    if (!r) return;
    if (on) Bus().Publish(Event_PlayVibration{HapticTypes::Success});
    for (auto& m : r->Materials()) {
        if (!m) continue;
        m_tweens.Kill(m.get());
        m->SetColor("_Emission", Color(0, 0, 0, 1));
        if (!on) continue;
        // The tween keeps its own reference to the material, so it stays valid if the piece goes
        // first. It loops without end and stops only through Kill, which finds it by the target
        // set below.
        std::shared_ptr<Material> mat = m;
        m_tweens.To([mat] { return mat->GetColor("_Emission", Color(0, 0, 0, 1)); },
                    [mat](Color c) { mat->SetColor("_Emission", c); }, GlowColor, GlowTime)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(mat.get());
    }
}

void PlayProcessState_Puzzle::M_onHandleOut() {
    Node* piece = Held();
    if (!piece) return;
    m_facade.ChooseRecover(m_heldIndex);
    Node* outline = m_facade.Target(m_heldIndex);
    if (outline && WithinReach(piece->Position(), outline->Position())) {
        piece->SetPosition(outline->Position());
        // A placed piece can no longer be hit by the picking ray, so it can't be picked up and
        // counted twice.
        if (auto* c = piece->GetComponent<Collider>()) c->SetEnabled(false);
        outline->SetActive(false);
        m_audio.PlaySound(PlaceSound);
        M_place();
    } else {
        piece->SetPosition(m_startPos);
    }
    _breath = false;
    // Must come before m_held is cleared, since M_onBreath returns at once without a held piece
    // and the glow would go on.
    M_onBreath(false);
    M_setShader(*piece, PuzzleStartShader);
    m_held = nullptr;
    m_heldLife.reset();
    m_heldIndex = -1;
}

// With three pieces the first two calls only count; the third starts the success sequence.
// m_success lets that happen once.
void PlayProcessState_Puzzle::M_place() {
    ++m_facade.Placed;
    if (m_success || m_facade.Placed < m_facade.Count()) return;
    m_success = true;
    m_dataInGame.StepComplete() = true;
    // The token is taken now and checked after the wait, as the customer may leave in between.
    std::weak_ptr<const void> life = m_customer ? m_customer->GetNode().LifeToken() : std::weak_ptr<const void>{};
    // Not the state's: the accessory reaches her after the state is gone.
    m_scheduler.Start(SuccessIE(m_scheduler, m_cache, Bus(), m_log, m_set, m_customer, life), m_facade.LifeToken());
}

Sequence PlayProcessState_Puzzle::SuccessIE(SequenceScheduler& scheduler, AssetCache& cache, EventBus& bus, Logger& log, int set,
                                            ModelView* customer, std::weak_ptr<const void> customerLife) {
    bus.Publish(Event_CameraChange{CameraType::Game_PuzzleSuccess, SuccessBlend});
    co_await scheduler.Wait(ShowDelay);
    // From 3000 on the piece is a keepsake of the table: nothing goes on her.
    const Worn worn = WornAt(set);
    if (worn == Worn::Kept) {
        log.Info(fmt::format("puzzle: set {} is kept at the table", set));
        co_return;
    }
    if (customerLife.expired() || !customer || !customer->M_Model) {
        log.Warning("puzzle: the customer is gone; the accessory is not put on");
        co_return;
    }
    ModelPoint& model = *customer->M_Model;
    // Sets below 1000 and the 2000s share the head anchor; only the 1000s use the chest.
    Node* anchor = worn == Worn::Chest ? model.m_ChestPoint : model.m_HeadDecorationsPoint;
    if (!anchor) co_return;
    if (worn == Worn::InsteadOfHair) {
        // Worn instead of her hair.
        while (anchor->ChildCount() > 0) anchor->GetScene().DestroyImmediate(*anchor->Child(anchor->ChildCount() - 1));
    }
    ResourceLoader loader(cache);
    // The name must match the one RegisterPuzzleAssets builds, such as Puzzle_Show_1001.
    Node& shown = loader.Load<Prefab>(fmt::format("resources://Puzzle_Show_{}", set))->Instantiate(anchor->GetScene(), anchor);
    // Only the root is reset to the anchor. The set's own offset, turn and scale sit on its child
    // node "Worn" and are kept.
    shown.SetLocalPosition(Vec3(0));
    shown.SetLocalRotation(Quat(1, 0, 0, 0));
    shown.SetLocalScale(Vec3(1));
    log.Info(fmt::format("puzzle: set {} put on the customer at {}", set, anchor->Name()));
    const std::weak_ptr<const void> shownLife = shown.LifeToken();
    co_await scheduler.NextFrame();
    // The accessory may have been destroyed during the frame just waited for.
    if (shownLife.expired()) co_return;
    std::vector<Renderer*> renderers;
    shown.GetComponentsInChildren(renderers, true);
    for (Renderer* r : renderers)
        for (auto& m : r->Materials()) {
            if (!m) continue;
            // A copy for each slot, so the shader is set on this accessory's own material and not
            // on one shared with other pieces.
            m = std::make_shared<Material>(*m);
            m->SetShader(std::string(PuzzleStartShader));
        }
}

void PlayProcessState_Puzzle::Dispose() {
    m_main.Clear();
    m_facade.CloseHint = nullptr;
    m_effect.Create(EffectType::Words, 0.0f);
}
} // namespace atelier
