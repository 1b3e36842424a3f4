/*
 * Runs the step in which the player rubs garment pieces away, from wiring the input to handing on
 * to the next step. Start subscribes the input handlers and small observables that switch painter,
 * sound and particles, then schedules the judge, the counter baseline and the glow. A press picks
 * either the tool or the customer by raycast, and Update moves or turns what is held. Two readers
 * share the facade's alpha counters: M_measure turns recent loss into particle rates, while
 * M_judge moves the progress bar and ends the step. Dispose must release the input before it drops
 * the subscriptions.
 */
#include "game/play/erase/PlayProcessState_Erase.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/paint/AlphaCounter.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/erase/EraseView.hpp"
#include "game/play/paint/PaintCreate.hpp"
#include "game/types/CameraType.hpp"
#include "game/types/ModelAnimatorStates.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

namespace atelier {
namespace {
constexpr Vec2 kScreen(PaintCreate::ScreenWidth, PaintCreate::ScreenHeight);
constexpr Vec3 kHintEnd(0, 1, 0);
const Color kGlow(0.6f, 0, 0, 1);

// Polls until the check returns true, testing once right after the first delay and then once per
// interval. The function is taken by value so that it lives in the coroutine's own frame across
// the waits.
Sequence JudgeIE(SequenceScheduler& s, std::function<bool()> check) {
    co_await s.Wait(PlayProcessState_Erase::JudgeDelay);
    while (!check()) co_await s.Wait(PlayProcessState_Erase::JudgeInterval);
}
} // namespace

PlayProcessState_Erase::PlayProcessState_Erase(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                               const Time& time, AudioPlayer& audio, Random& random,
                                               const Settings& settings, const Module_LayerIndex& layers,
                                               PhysicsWorld& physics, StageRigObjects& stage, LevelFacade& levelFacade,
                                               PlayerInputState& input, ModelFacade& modelFacade, EraseFacade& facade,
                                               Module_DataInGame& dataInGame, Module_Effect& effect)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_time(time), m_audio(audio), m_random(random),
      m_settings(settings), m_layers(layers), m_physics(physics), m_stage(stage), m_levelFacade(levelFacade),
      m_input(input), m_modelFacade(modelFacade), m_facade(facade), m_dataInGame(dataInGame), m_effect(effect) {}

// The judge and the subscriptions call back into this object, so they are cut first. The glow
// tweens loop without end and have to be killed by hand.
PlayProcessState_Erase::~PlayProcessState_Erase() {
    m_judge.Dispose();
    m_main.Clear();
    m_vibration.Dispose();
    for (Tween& t : _glowTweens) t.Kill();
    if (m_sound) m_sound->Stop();
}

// With process 40 and erased 55 the result is 42, or 43 with the extra step. From 89 two steps
// reach 91, which is returned as 100. A bar level with the erased share, or ahead of it, stays
// put.
int PlayProcessState_Erase::NextProcess(int process, double erased, bool extra) {
    if (!(erased > process)) return process;
    if (process < 100) ++process;
    if (process < 100) ++process;
    if (process < 100 && extra) ++process;
    return process >= CompleteAt ? 100 : process;
}

// With old {100, 50} and now {70, 40} the losses are 30 and 10, giving shares 0.75 and 0.25.
// Changes that cancel out, such as -5 and +5, also give zeros, because the sum is the divisor.
std::vector<float> PlayProcessState_Erase::ChangePercents(std::vector<std::int64_t>& old,
                                                          const std::vector<std::int64_t>& now) {
    std::vector<std::int64_t> change(now.size(), 0);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // A piece without an earlier count is compared with itself, so it reports no loss.
        change[i] = (i < old.size() ? old[i] : now[i]) - now[i];
        sum += change[i];
    }
    old = now;
    std::vector<float> out(now.size(), 0.0f);
    if (sum != 0)
        for (std::size_t i = 0; i < now.size(); ++i) out[i] = static_cast<float>(static_cast<double>(change[i]) / static_cast<double>(sum));
    return out;
}

// The combined ratio is what remains: 0.25 left reads as 75 percent erased.
double PlayProcessState_Erase::ErasedPercent() const {
    return (1.0 - static_cast<double>(PaintCounter::CombinedRatio(m_facade.ChangeCounters))) * 100.0;
}

// The life token is tested beside the raw pointer, and the comparison uses the view's present
// mAll, so a replaced view no longer counts as held.
bool PlayProcessState_Erase::IsEraserHeld() const {
    return _clickObj && !_clickLife.expired() && m_facade.View && _clickObj == m_facade.View->mAll;
}

void PlayProcessState_Erase::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Erase);
    _resolutionCenterPos = kScreen * 0.5f;
    m_dataInGame.StepComplete() = false;
    _showParticle = false;
    SetTitle(std::string(Title));
    m_dataInGame.Process() = 0;
    m_judging = true;
    m_judge = m_scheduler.Start(JudgeIE(m_scheduler, [this] { return M_judge(); }), m_life);
    M_showTutorials(m_settings.All_StartPos, kHintEnd);
    // Without a view _customer stays null, and the turning code then does nothing.
    if (ModelView* view = m_modelFacade.GetView(0)) {
        _customer = view->M_SelfTransform ? view->M_SelfTransform : &view->GetNode();
        _customerLife = _customer->LifeToken();
    }
    m_main += _showAudio.Subscribe([this](const bool& on) { M_sound(on); });
    Bus().Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 0});
    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    m_main += _activePaintFunc.Subscribe([this](const bool& on) {
        if (m_facade.View) m_facade.View->SetErasing(on);
    });
    m_main += _showParticle.Subscribe([this](const bool& on) {
        if (!m_facade.View) return;
        for (auto* list : {&m_facade.Particle1, &m_facade.Particle2})
            for (ParticleSystem* p : *list) on ? p->Play() : p->Stop();
    });
    // The baseline is taken well before the judge's first check at one second. It only serves the
    // particle shares; the bar reads the counters directly.
    m_main += m_scheduler.After(CounterDelay, [this] { M_initCounters(); });
    m_main += m_scheduler.After(0.0f, [this] { M_glow(); });
}

// The start colours are stored by index in step with EraseRenderers, and Dispose restores them by
// the same index, so that list must keep its order while the step runs.
void PlayProcessState_Erase::M_glow() {
    _startColors.clear();
    _startEmission.clear();
    for (const std::shared_ptr<Material>& m : m_facade.EraseRenderers) {
        _startColors.push_back(m->GetColor("_Color"));
        _startEmission.push_back(m->HasProperty("_EmissionColor") ? m->GetColor("_EmissionColor") : Color(0, 0, 0, 1));
        m->EnableKeyword("_EMISSION");
        Material* mat = m.get();
        for (const char* key : {"_EmissionColor", "_Color"}) {
            std::string k = key;
            // Each leg lasts 1.6 seconds and the yoyo never finishes, so the handles are kept for
            // killing later.
            _glowTweens.push_back(m_tweens
                                      .To([mat, k] { return mat->HasProperty(k) ? mat->GetColor(k) : Color(0, 0, 0, 1); },
                                          [mat, k](Color c) { mat->SetColor(k, c); }, kGlow, 1.6f)
                                      .SetEase(Ease::Linear)
                                      .SetLoops(-1, LoopType::Yoyo));
        }
    }
}

void PlayProcessState_Erase::M_initCounters() {
    _oldCounters.clear();
    // A null counter still takes a slot with 0, which keeps the indices matched to the particle
    // lists.
    for (const AlphaCounter* c : m_facade.ChangeCounters) _oldCounters.push_back(c ? static_cast<std::int64_t>(c->Count()) : 0);
    _changePercent.assign(_oldCounters.size(), 0.0f);
}

// Returning true ends the polling sequence, false asks for another check. The bar moves two or
// three points per check, so a large erased area fills it gradually instead of in one jump.
bool PlayProcessState_Erase::M_judge() {
    if (!m_judging) return true;
    const double erased = ErasedPercent();
    const int process = m_dataInGame.Process().Value();
    if (!(erased > process)) return false;
    M_closeTutorials();
    const int next = NextProcess(process, erased, m_random.Value() < 0.3f);
    m_dataInGame.Process() = next;
    if (next < 100) return false;
    // Done: the pieces go, and the step hands on by itself. The machine disposes this state while
    // the record is delivered, so nothing of it is touched afterwards.
    m_judging = false;
    m_input.HandleOut = true;
    // This has to follow the forced release, because M_onHandleOut sets the flag to true when the
    // tool was held.
    m_dataInGame.StepComplete() = false;
    // The garment's lists forget the pieces too, so a later step finds them gone instead of dangling.
    ModelClass* cls = nullptr;
    if (ModelView* view = m_modelFacade.GetView(0)) {
        if (view->M_Model) cls = view->M_Model->GetNode().GetComponent<ModelClass>();
        if (!cls && view->m_ClothPoint) cls = view->m_ClothPoint->GetComponentInChildren<ModelClass>(true);
    }
    for (AlphaCounter* c : m_facade.ChangeCounters) {
        if (!c) continue;
        Node& piece = c->GetNode();
        if (cls) std::erase(cls->m_ClothPaint, &piece);
        piece.GetScene().Destroy(piece);
    }
    // The counters sat on the nodes just destroyed, so their pointers must not stay in the list.
    m_facade.ChangeCounters.clear();
    EventBus& bus = Bus();
    bus.Publish(Event_GameProcessNext{});
    return true;
}

// The shares add up to 1 whenever there is a net loss, so the total rates stay at 1500 and 500
// however much was rubbed; only the split between pieces changes. A share of 0.75 gives 1125 fine
// bits and 375 scraps.
void PlayProcessState_Erase::M_measure() {
    std::vector<std::int64_t> now;
    for (const AlphaCounter* c : m_facade.ChangeCounters) now.push_back(c ? static_cast<std::int64_t>(c->Count()) : 0);
    // When the number of pieces differs, the present counts become the baseline, and this pass
    // reports no loss.
    if (_oldCounters.size() != now.size()) _oldCounters = now;
    _changePercent = ChangePercents(_oldCounters, now);
    bool any = false;
    for (float p : _changePercent) any = any || p != 0.0f;
    _showParticle = any;
    for (std::size_t i = 0; i < _changePercent.size(); ++i) {
        if (i < m_facade.Particle1.size()) m_facade.Particle1[i]->SetEmissionRate(_changePercent[i] * FineBitsRate);
        if (i < m_facade.Particle2.size()) m_facade.Particle2[i]->SetEmissionRate(_changePercent[i] * ScrapsRate);
    }
}

void PlayProcessState_Erase::M_sound(bool on) {
    if (on) {
        // The old sound is stopped before its handle is overwritten, otherwise two could play at
        // once.
        if (m_sound) m_sound->Stop();
        m_sound = m_audio.PlaySound(EraseSound, true);
        Bus().Publish(Event_PlayVibration{HapticTypes::LightImpact});
        m_vibration = m_scheduler.Every(m_settings.m_VibrationInterval,
                                        [this] { Bus().Publish(Event_PlayVibration{HapticTypes::LightImpact}); });
    } else {
        if (m_sound) m_sound->Stop();
        m_sound.reset();
        m_vibration.Dispose();
    }
}

Vec2 PlayProcessState_Erase::M_touch() const {
    const Vec3 p = m_input.MousePosition.Value();
    return {p.x, p.y};
}

// The touch's y axis runs opposite to the one the camera call expects, so a touch at y = 0 is
// passed as kScreen.y.
ScreenRay PlayProcessState_Erase::M_touchRay() const {
    const Vec2 t = M_touch();
    return m_stage.mainCamera.ScreenPointToRay(Vec2(t.x, kScreen.y - t.y), kScreen);
}

// The mask admits only two layers, so a hit that is not on the Model layer is taken as the tool.
void PlayProcessState_Erase::M_onHandleEnter() {
    const ScreenRay ray = M_touchRay();
    const auto hit = m_physics.Raycast(Ray{ray.origin, ray.direction}, RayLength,
                                       LayerBit(m_layers.Model) | LayerBit(m_layers.HandleObj));
    if (!hit || !hit->node) return;
    // Starting from the present touch keeps the first drag frame from turning her by the distance
    // to the previous drag.
    _lastPos = M_touch();
    if (hit->node->Layer() == m_layers.Model) {
        if (_customer && !_customerLife.expired()) {
            _clickObj = _customer;
            _clickLife = _customerLife;
        }
    } else if (m_facade.View) {
        _showAudio = true;
        Node* all = m_facade.View->mAll;
        _clickObj = all;
        _clickLife = all->LifeToken();
        // A return tween from the last release may still be running and would pull against the
        // follow in Update.
        m_tweens.Kill(all);
        Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanHold, CameraBlend});
    }
}

// The turn is multiplied on the right, so it goes round her own y axis.
void PlayProcessState_Erase::M_turnCustomer(float degrees) {
    if (!_customer || _customerLife.expired() || degrees == 0.0f) return;
    _customer->SetLocalRotation(_customer->LocalRotation() * glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)));
}

void PlayProcessState_Erase::Update() {
    const float dt = m_time.DeltaTime();
    if (IsEraserHeld()) {
        _activePaintFunc = true;
        Node& all = *m_facade.View->mAll;
        const Camera& cam = m_stage.mainCamera;
        const ScreenRay ray = M_touchRay();
        const Vec3 forward = cam.GetNode().Forward();
        const float along = glm::dot(ray.direction, forward);
        const Vec3 camPos = cam.GetNode().Position();
        // Dividing by the cosine puts the target on a plane at fixed depth: with CameraDistance 2
        // and along 0.8 the point lies 2.5 down the ray. The fallback avoids dividing by a value
        // near zero.
        const Vec3 target = along > 1e-4f ? camPos + ray.direction * (m_settings.CameraDistance / along)
                                          : camPos + forward * m_settings.CameraDistance;
        all.SetPosition(glm::mix(all.Position(), target, m_settings.ControlObjFollowLerp));
        // The offset is taken from the screen centre, not from the last touch, so a finger held
        // still off centre keeps turning her, faster the further out it is.
        const Vec2 d = M_touch() - _resolutionCenterPos;
        M_turnCustomer(d.x * m_settings.RotateSpeedParam_ChooseControlObj * dt);
        const Quat aim(glm::radians(Vec3(d.y * m_settings.RotateParam_ControlObj_X, d.x * m_settings.RotateParam_ControlObj_Y, 0)));
        all.SetRotation(glm::slerp(all.Rotation(), aim, m_settings.ControlObjFollowLerp));
        // The count starts at 10, so the first held frame measures at once. Releasing does not
        // reset it, and a new hold carries on from the old count.
        if (++_updateProcessCount > MeasureEvery) {
            _updateProcessCount = 0;
            M_measure();
        }
    } else if (_clickObj && !_clickLife.expired() && _clickObj == _customer) {
        const Vec2 t = M_touch();
        M_turnCustomer((t.x - _lastPos.x) * m_settings.RotateSpeedParam_ChooseModel * dt);
        _lastPos = t;
    }
}

void PlayProcessState_Erase::M_onHandleOut() {
    _showAudio = false;
    if (IsEraserHeld()) {
        _activePaintFunc = false;
        EraseView& view = *m_facade.View;
        Node& all = *view.mAll;
        const float t = m_settings.ResetTime;
        // Move and SetPosition work in world space while All_StartPos is local to the parent,
        // hence the conversion.
        const Vec3 rest = all.Parent() ? all.Parent()->TransformPoint(m_settings.All_StartPos) : m_settings.All_StartPos;
        m_tweens.Kill(&all);
        if (t > 0) {
            m_tweens.Move(all, rest, t);
            m_tweens.LocalRotate(*view.mModel, m_settings.Model_StartRot, t);
            m_tweens.LocalRotate(all, m_settings.All_StartRot, t);
        } else {
            all.SetPosition(rest);
            view.mModel->SetLocalEulerDegrees(m_settings.Model_StartRot);
            all.SetLocalEulerDegrees(m_settings.All_StartRot);
        }
        Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, CameraBlend});
        m_dataInGame.StepComplete() = true;
        _showParticle = false;
    }
    // Cleared last, since IsEraserHeld above still needs the pointer, and cleared for either kind
    // of grab.
    _clickObj = nullptr;
    _clickLife.reset();
}

void PlayProcessState_Erase::Dispose() {
    // The release and the three observables below are set while m_main is still subscribed; after
    // Clear nothing would return the tool or stop the painter and the particles.
    m_input.HandleOut = true;
    if (_customer && !_customerLife.expired()) m_tweens.LocalRotate(*_customer, Vec3(0, 180, 0), 0.2f);
    _showParticle = false;
    _activePaintFunc = false;
    _showAudio = false;
    m_main.Clear();
    m_judge.Dispose();
    m_judging = false;
    m_effect.Create(EffectType::Words, 0);
    if (m_facade.View && m_facade.View->mRoot) m_tweens.LocalMoveX(*m_facade.View->mRoot, 1.0f, 0.2f);
    M_closeTutorials();
    m_vibration.Dispose();
    if (m_sound) m_sound->Stop();
    m_sound.reset();
    // The glow ends: each piece back to its own colours.
    for (Tween& t : _glowTweens) t.Kill();
    _glowTweens.clear();
    // If the glow never started, _startColors is empty and no material is touched.
    for (std::size_t i = 0; i < m_facade.EraseRenderers.size() && i < _startColors.size(); ++i) {
        Material* mat = m_facade.EraseRenderers[i].get();
        mat->EnableKeyword("_EMISSION");
        const std::pair<const char*, Color> back[] = {{"_EmissionColor", _startEmission[i]}, {"_Color", _startColors[i]}};
        for (const auto& [key, colour] : back) {
            std::string k = key;
            // The fade starts from whatever colour the glow had reached. The glow tweens must be
            // dead by now, or both would write the same property.
            m_tweens.To([mat, k] { return mat->HasProperty(k) ? mat->GetColor(k) : Color(0, 0, 0, 1); },
                        [mat, k](Color c) { mat->SetColor(k, c); }, colour, 0.3f);
        }
    }
}
} // namespace atelier
