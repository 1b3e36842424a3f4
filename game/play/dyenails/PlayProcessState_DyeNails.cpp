/*
 * Runs the playable part of nail dyeing as a small state machine on the facade's NowStep. In step
 * 1 a touch picks up the drill, Update drags it over the pieces, and JudgeIE turns the broken
 * count into a percentage. When the last piece breaks, NowStep becomes 2 and StepTwoIE swaps in a
 * fresh nail, its polish overlay and a brush, then opens the chooser. After a choice, ChooseIE
 * sets _stepTwoReady, and holding a finger raises _progress, which drives fill and brush until
 * M_onProgress moves on to step 3. StepThreeIE finally raises StepComplete.
 */
#include "game/play/dyenails/PlayProcessState_DyeNails.hpp"

#include "engine/physics/Ray.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/dyenails/DyeNailsAssets.hpp"
#include "game/rooms/IRoomDyeNails.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_CloseTutorialsPanel.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_SetChooseNailPolish.hpp"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// The overlay lies a hair above the fresh nail it colours, so the two never fight over depth.
constexpr Vec3 kOverlayOffset{0.0f, 0.00025f, 0.0001f};
// The fresh nail starts 0.1 along z from its place, and StepTwoIE slides it to 0.
constexpr Vec3 kNewNailStart{0.0f, 0.0f, 0.1f};
// The brush waits 0.1 off its anchor in y until a polish is chosen; ChooseIE then brings y to 0.
constexpr Vec3 kBrushStart{0.0f, -0.1f, 0.0f};
} // namespace

PlayProcessState_DyeNails::PlayProcessState_DyeNails(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                                     AudioPlayer& audio, AssetCache& cache, const Settings& settings,
                                                     DyeNailsFacade& facade, LevelFacade& levelFacade,
                                                     PlayerInputState& input, Module_DataInGame& dataInGame,
                                                     Module_Effect& effect, StageRigObjects& stage, PhysicsWorld& physics,
                                                     const Module_LayerIndex& layers)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_audio(audio), m_settings(settings),
      m_facade(facade), m_levelFacade(levelFacade), m_input(input), m_dataInGame(dataInGame), m_effect(effect),
      m_stage(stage), m_physics(physics), m_layers(layers), m_loader(cache) {}

// Covers a state destroyed without Dispose: the loop sound, the beat and the subscriptions, whose
// callbacks hold this, must not outlive it.
PlayProcessState_DyeNails::~PlayProcessState_DyeNails() {
    m_judge.Dispose();
    m_vibrationBeat.Dispose();
    m_main.Clear();
    if (m_sound) m_sound->Stop();
}

// Meets the ray with the horizontal plane y = -posY; mind the sign. From a height of 1 with
// direction y -0.5 and posY -0.5, the plane is at 0.5 and t = (0.5 - 1) / -0.5 = 1. A nearly level
// ray, or a plane behind the origin, gives no point.
std::optional<Vec3> PlayProcessState_DyeNails::OnDragPlane(const Vec3& origin, const Vec3& direction, float posY) {
    const float height = -posY;
    if (std::abs(direction.y) < 1e-6f) return std::nullopt;
    const float t = (height - origin.y) / direction.y;
    if (t < 0) return std::nullopt;
    return origin + direction * t;
}

void PlayProcessState_DyeNails::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::DyeNails);
    // Clears the flag an earlier step may have left raised; StepThreeIE raises it again at the
    // end.
    m_dataInGame.StepComplete() = false;
    SetTitle(std::string(TrimTitle));
    m_judge = m_scheduler.Start(JudgeIE(), m_life);
    M_showHint(TrimHintStroke);
    m_main += _playSound.Subscribe([this](const bool& on) { M_onSound(on); });
    m_main += _vibrate.Subscribe([this](const bool& on) { M_onVibrate(on); });
    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onTouchDown();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onTouchUp();
    });
    m_main += m_facade.NowStep.Subscribe([this](const int& step) { M_onNowStep(step); });
    m_main += _progress.Subscribe([this](const float& p) { M_onProgress(p); });
    m_main += Bus().Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick& e) { M_onChoose(e._index); });
    // Touch y grows upwards, so adding this share of the screen height keeps the drill above the
    // finger, where it stays visible.
    m_touchOffset = Vec3(0.0f, TouchOffsetShare * static_cast<float>(ScreenLayout::ReferenceHeight), 0.0f);
}

// Centres the stroke on the nail: a stroke 0.04 long runs from 0.02 before it to 0.02 past it.
void PlayProcessState_DyeNails::M_showHint(const Vec3& stroke) {
    const Vec3 nail = m_facade.Room().PointNail().Position();
    M_showTutorials(nail - stroke * 0.5f, nail + stroke * 0.5f);
}

// Each hint has its own flag, passed by reference, so callers may repeat this on every update and
// the close event still goes out once per hint.
void PlayProcessState_DyeNails::M_closeHint(bool& closed) {
    if (closed) return;
    closed = true;
    Bus().Publish(Event_CloseTutorialsPanel{});
}

Vec3 PlayProcessState_DyeNails::M_screenPoint(const Vec3& touch) const {
    // Touches count up from the bottom; the camera's screen points down from the top.
    return {touch.x, static_cast<float>(ScreenLayout::ReferenceHeight) - touch.y, 0.0f};
}

std::optional<Vec3> PlayProcessState_DyeNails::M_rayPlane(const Vec3& touch) const {
    const Vec3 s = M_screenPoint(touch);
    const ScreenRay ray = m_stage.mainCamera.ScreenPointToRay(Vec2(s.x, s.y), ScreenLayout::ReferenceSize());
    return OnDragPlane(ray.origin, ray.direction, m_settings.Pos_Y);
}

void PlayProcessState_DyeNails::M_onTouchDown() {
    const int step = m_facade.NowStep.Value();
    if (step == 1) {
        const Vec3 s = M_screenPoint(m_input.MousePosition.Value());
        const ScreenRay ray = m_stage.mainCamera.ScreenPointToRay(Vec2(s.x, s.y), ScreenLayout::ReferenceSize());
        // The mask admits only the HandleObj layer, so the ray finds the drill's grip and not its
        // band or the nail pieces.
        const auto hit = m_physics.Raycast(Ray{ray.origin, ray.direction}, RayLength, 1u << m_layers.HandleObj);
        if (!hit || !hit->node) return;
        m_lastTouch = m_input.MousePosition.Value();
        m_pressed = hit->node;
        // Kept so that M_onTouchUp or StepTwoIE can put the drill back where it was picked up.
        m_pressedStart = m_pressed->Position();
        _playSound = true;
    } else if (step == 2 && _stepTwoReady) {
        Node& brush = m_facade.Room().PointNailBrush();
        // A quick press and release would otherwise leave two rotations pulling at the same brush.
        m_tweens.Kill(&brush);
        m_tweens.LocalRotate(brush, m_settings.Brush_Rot_End, m_settings.BrushRotateTime);
    }
}

void PlayProcessState_DyeNails::M_onTouchUp() {
    _playSound = false;
    const int step = m_facade.NowStep.Value();
    if (step == 2 && _stepTwoReady) {
        Node& brush = m_facade.Room().PointNailBrush();
        m_tweens.Kill(&brush);
        m_tweens.LocalRotate(brush, m_settings.Brush_Rot_Start, m_settings.BrushRotateTime);
    } else if (step == 1 && m_pressed) {
        m_pressed->SetPosition(m_pressedStart);
        m_pressed = nullptr;
    }
}

void PlayProcessState_DyeNails::Update() {
    const int step = m_facade.NowStep.Value();
    if (step == 1 && m_pressed) {
        // A ray that misses the plane (pointing above the horizon) leaves the drill where it was
        // rather than throwing it to the world's origin.
        if (const auto point = M_rayPlane(m_input.MousePosition.Value() + m_touchOffset)) m_pressed->SetPosition(*point);
        m_lastTouch = m_input.MousePosition.Value();
        if (Node* spin = m_pressed->Child(1)) {
            const Vec3 euler = spin->Forward() * SpinDegrees;
            spin->SetLocalRotation(spin->LocalRotation() * Quat(glm::radians(euler)));
        }
    } else if (step == 2 && _stepTwoReady) {
        const bool held = m_input.HandleStay.Value();
        // Progress grows only while the finger is down and keeps its value on release, so the
        // player can pause. At a speed of 0.5, a frame of 0.02 s adds 0.01.
        if (held) _progress = _progress.Value() + m_scheduler.GetTime().DeltaTime() * m_settings.BrushMoveSpeed;
        _vibrate = held;
    }
}

void PlayProcessState_DyeNails::M_onSound(bool on) {
    if (on) {
        // A loop that is still playing is kept, so a repeated press doesn't stack a second one
        // whose handle would be lost.
        if (!m_sound || !m_sound->IsPlaying()) m_sound = m_audio.PlaySound(TrimSound, true);
    } else if (m_sound) {
        m_sound->Stop();
        m_sound.reset();
    }
}

void PlayProcessState_DyeNails::M_onVibrate(bool on) {
    // The running beat goes first in both cases, so turning vibration on again never leaves two
    // beats going.
    m_vibrationBeat.Dispose();
    if (!on) return;
    EventBus& bus = Bus();
    bus.Publish(Event_PlayVibration{HapticTypes::HeavyImpact});
    m_vibrationBeat = m_scheduler.Every(m_settings.m_VibrationInterval,
                                        [&bus] { bus.Publish(Event_PlayVibration{HapticTypes::HeavyImpact}); });
}

// Polls the broken count and publishes it as a percentage that only rises. With 3 pieces, one
// broken gives 33.3, stored as 33, two give 66, and three give 100, which passes the 99 mark,
// shows the words effect and ends the loop. With no pieces x stays 0.
Sequence PlayProcessState_DyeNails::JudgeIE() {
    m_dataInGame.Process() = 0;
    // Read once, while the old nail stands: StepTwoIE later destroys it, and the facade would then
    // count another node's children.
    const int all = m_facade.BreakPieceAllNum();
    while (true) {
        const float x = all > 0 ? static_cast<float>(m_facade._breakPieceNum) / static_cast<float>(all) * 100.0f : 0.0f;
        if (x > static_cast<float>(m_dataInGame.Process().Value())) {
            M_closeHint(m_trimHintClosed);
            m_dataInGame.Process() = static_cast<int>(x);
            if (m_dataInGame.Process().Value() >= 99) {
                m_effect.Create(EffectType::Words, 0);
                m_dataInGame.Process() = 100;
                co_return;
            }
        }
        co_await m_scheduler.Wait(JudgeInterval);
    }
}

// Both sequences are kept in m_main and bound to m_life, so clearing the state also drops a stage
// change that is still under way.
void PlayProcessState_DyeNails::M_onNowStep(int step) {
    if (step == 2) m_main += m_scheduler.Start(StepTwoIE(), m_life);
    else if (step == 3) m_main += m_scheduler.Start(StepThreeIE(), m_life);
}

Sequence PlayProcessState_DyeNails::StepTwoIE() {
    IRoomDyeNails& room = m_facade.Room();
    Node& nail = room.PointNail();
    // The finger may still be down when the last piece breaks, so the sound is stopped here and
    // not left to the release.
    _playSound = false;
    // The drill goes back to its place if it was still held.
    if (m_pressed) {
        m_pressed->SetPosition(m_pressedStart);
        m_pressed = nullptr;
    }
    // The drill moves aside while the fresh nail slides in, over the same time.
    if (Node* drill = room.PointNailClean().Child(0)) m_tweens.LocalMoveX(*drill, 0.1f, NewNailSlide);
    auto fresh = m_loader.Load<Prefab>(fmt::format("resources://{}", DyeNailsAssets::NewName));
    Node& slide = fresh->Instantiate(nail.GetScene(), &nail);
    slide.SetLocalPosition(kNewNailStart);
    slide.SetLocalRotation(Quat(1, 0, 0, 0));
    slide.SetLocalScale(Vec3(1));
    co_await m_scheduler.NextFrame();
    m_tweens.LocalMoveZ(slide, 0.0f, NewNailSlide);
    co_await m_scheduler.Wait(NewNailSlide);

    // The old nail was at the anchor before the fresh one was added, so it is child 0. The
    // comparison keeps the fresh nail when no old one was there.
    if (Node* broken = nail.Child(0); broken && broken != &slide) nail.GetScene().Destroy(*broken);
    Node& overlay = fresh->Instantiate(nail.GetScene(), &nail);
    overlay.SetLocalPosition(kOverlayOffset);
    overlay.SetLocalRotation(Quat(1, 0, 0, 0));
    overlay.SetLocalScale(Vec3(1));
    _newNailShow = &overlay;
    // Polish 1 is only a stand-by until ChooseIE replaces it; its fill starts at 0, as progress
    // does.
    m_polish = M_polishCopy(1);
    m_polish->SetFloat("_StartPoint", 0.0f);
    if (auto* r = overlay.GetComponent<MeshRenderer>()) r->SetMaterial(m_polish);
    Node& brushAnchor = room.PointNailBrush();
    Vec3 anchor = brushAnchor.LocalPosition();
    // This must equal what M_onProgress computes for a progress of 0, or the brush would jump at
    // the first stroke.
    anchor.z = m_settings.Brush_Pos_Z_Start;
    brushAnchor.SetLocalPosition(anchor);
    brushAnchor.SetLocalRotation(m_settings.Brush_Rot_Start);
    auto brushPrefab = m_loader.Load<Prefab>(fmt::format("resources://{}", DyeNailsAssets::BrushName));
    Node& brush = brushPrefab->Instantiate(brushAnchor.GetScene(), &brushAnchor);
    brush.SetLocalPosition(kBrushStart);
    brush.SetLocalRotation(Quat(1, 0, 0, 0));
    brush.SetLocalScale(Vec3(1));
    m_brush = &brush;
    co_await m_scheduler.NextFrame();

    m_dataInGame.Process() = -1;
    SetTitle(std::string(PolishTitle));
    // The chooser opens last, since M_onChoose ignores a choice until both the overlay and the
    // brush exist.
    Bus().Publish(Event_SetChooseNailPolish{true});
}

// Loads a polish by number and rewraps a load failure with the level, step and polish number, so
// that the faulty level entry can be found from the message.
std::shared_ptr<Material> PlayProcessState_DyeNails::M_polishCopy(int number) {
    const std::string name = DyeNailsAssets::PolishPrefix + std::to_string(number);
    try {
        // A copy per nail: the fill is this nail's, not every later level's.
        return std::make_shared<Material>(*m_loader.Load<Material>("resources://" + name));
    } catch (const AssetError& e) {
        const bool vip = m_levelFacade.m_IsVipLevel();
        throw std::runtime_error(fmt::format("nail dyeing: {} {} step {} (\"{}\") asks for polish {}, which has no material: {}",
                                             vip ? "VIP level" : "level", vip ? m_levelFacade.VipLevel() : m_levelFacade.LevelReal(),
                                             m_levelFacade.NowStep(), m_levelFacade.NowLevelConfig().StepStr, number, e.what()));
    }
}

void PlayProcessState_DyeNails::M_onChoose(int index) {
    // Only the polish stage has a nail to colour, and one polish is chosen per nail.
    if (!_newNailShow || !m_brush || m_polishChosen) return;
    // The index is a button's place in the offer, not a polish number: with needs {3, 5}, button 1
    // means polish 5.
    const auto& needs = m_levelFacade.NeedIndexes();
    if (index < 0 || index >= static_cast<int>(needs.size()))
        throw std::out_of_range(fmt::format("nail dyeing: polish button {} of a level offering {} polishes", index, needs.size()));
    // Set before the sequence starts, so a second tap during the brush's move is ignored.
    m_polishChosen = true;
    M_showHint(PolishHintStroke);
    m_main += m_scheduler.Start(ChooseIE(needs[static_cast<std::size_t>(index)]), m_life);
}

Sequence PlayProcessState_DyeNails::ChooseIE(int need) {
    m_polish = M_polishCopy(need);
    m_polish->SetFloat("_StartPoint", 0.0f);
    if (auto* r = _newNailShow->GetComponent<MeshRenderer>()) r->SetMaterial(m_polish);
    Bus().Publish(Event_SetChooseNailPolish{false});
    m_tweens.LocalMoveY(*m_brush, 0.0f, BrushLower);
    co_await m_scheduler.Wait(BrushLower);
    // Opens the gate that M_onTouchDown, M_onTouchUp and Update check; until the brush has
    // arrived, holding a finger paints nothing.
    _stepTwoReady = true;
    // A finger already on the screen presses the brush at once. Only then: a touch-down flag left
    // raised with no finger would swallow the next real touch.
    if (m_input.HandleStay.Value()) {
        m_input.HandleEnter = false;
        m_input.HandleEnter = true;
    }
}

void PlayProcessState_DyeNails::M_onProgress(float p) {
    // Progress reported outside the polish stage must not move the brush or set step 3 again.
    if (m_facade.NowStep.Value() != 2) return;
    if (p > 0) M_closeHint(m_polishHintClosed);
    if (m_polish) m_polish->SetFloat("_StartPoint", p);
    Node& brush = m_facade.Room().PointNailBrush();
    Vec3 local = brush.LocalPosition();
    // Linear from start to end: with a start of 0.04 and an end of 0, a progress of 0.25 puts the
    // brush at 0.03.
    local.z = m_settings.Brush_Pos_Z_Start + (m_settings.Brush_Pos_Z_End - m_settings.Brush_Pos_Z_Start) * p;
    brush.SetLocalPosition(local);
    if (p > DoneProgress) m_facade.NowStep = 3;
}

Sequence PlayProcessState_DyeNails::StepThreeIE() {
    co_await m_scheduler.NextFrame();
    IRoomDyeNails& room = m_facade.Room();
    m_tweens.LocalMoveZ(room.PointNailBrush(), 0.1f, BrushWithdraw);
    if (m_polish) {
        // The hand takes on the finished polish; M_clearAnchors puts its own material back when
        // the next nail step is built.
        room.HandNailsRenderer().SetMaterial(m_polish);
        m_polish->SetFloat("_MaxMask", FullMask);
    }
    co_await m_scheduler.Wait(DoneHold);
    // Raised only after the hold, because this is the signal that ends the step.
    m_dataInGame.StepComplete() = true;
}

// Ends the stage in order: judge and subscriptions go first, so nothing reacts to the changes
// below. For the same reason, lowering _vibrate no longer reaches M_onVibrate, and the beat and
// the sound have to be stopped by hand.
void PlayProcessState_DyeNails::Dispose() {
    m_judge.Dispose();
    m_main.Clear();
    m_effect.Create(EffectType::Words, 0);
    _vibrate = false;
    m_vibrationBeat.Dispose();
    if (m_sound) {
        m_sound->Stop();
        m_sound.reset();
    }
}
} // namespace atelier
