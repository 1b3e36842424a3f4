/*
 * Brings a cutting timeline to rest at its start and, on the camera timeline, turns the sparkle's
 * state into sound and vibration. Setup must come first, because it stores the services the other
 * methods depend on. After that ShowEffect only switches particles; Update sees the change and
 * starts or stops the feedback. Nodes that may vanish earlier than this component are watched
 * through life tokens, and OnDestroy undoes the registration, the camera binding and the running
 * sequences.
 */
#include "game/play/cut/TimeLineObjIndex.hpp"

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/cut/ScissorsTrigger.hpp"
#include "game/play/cut/TimeLineEvent.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_CutSettings.hpp"

#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// The node can be destroyed during the one-frame wait, so its token is tested afterwards, before
// the raw pointer is used. With no loose scissors the pointer is null and nothing is placed.
Sequence PlaceScissorsIE(SequenceScheduler& scheduler, Node* scissorsMoved, std::weak_ptr<const void> life, Vec3 pos,
                         Vec3 rot) {
    co_await scheduler.NextFrame();
    if (!scissorsMoved || life.expired()) co_return;
    scissorsMoved->SetLocalPosition(pos);
    scissorsMoved->SetLocalEulerDegrees(rot);
}

// The loop has no exit of its own: M_stopCutFeedback ends it by cancelling m_vibration. With an
// interval of 0.2 the pulses fall at 0, 0.2, 0.4 seconds and so on.
Sequence VibrationLoopIE(SequenceScheduler& scheduler, EventBus& bus, float interval) {
    // At once, then on every beat, until the sparkle stops.
    for (;;) {
        bus.Publish(Event_PlayVibration{HapticTypes::MediumImpact});
        co_await scheduler.Wait(interval);
    }
}
} // namespace

TimeLineType TimeLineObjIndex::KindOfName(std::string_view templateName) {
    // The match may stand anywhere in the name and is case-sensitive. "_Avatar" is tested first,
    // so a name holding both marks, such as "Cut_Camera_Avatar", counts as the avatar timeline.
    if (templateName.find("_Avatar") != std::string_view::npos) return TimeLineType::Avatar;
    if (templateName.find("_Camera") != std::string_view::npos) return TimeLineType::Camera;
    throw std::invalid_argument(std::string(NameError) + " (cut: timeline template \"" + std::string(templateName) + "\")");
}

Node* TimeLineObjIndex::ScissorsModel() const { return scissors ? scissors->Child(0) : nullptr; }

void TimeLineObjIndex::Setup(Services services) {
    // The missing player and the bad name both throw before anything is stored or registered, so
    // m_services stays null and the facade never learns of this view.
    if (!cutPlayableDirector)
        throw std::logic_error("cut: timeline template \"" + GetNode().Name() + "\" has no player");
    _timeLineType = KindOfName(GetNode().Name());
    m_services = std::make_unique<Services>(std::move(services));
    // Taken while the facade is known to exist; OnDestroy needs it to tell whether the reference
    // in m_services may still be used.
    m_facadeLife = m_services->facade.LifeToken();
    m_services->facade.Register(_timeLineType, *this);
    for (TimeLineEvent* markers : GetNode().GetComponents<TimeLineEvent>()) markers->SetBus(m_services->bus);
    cutPlayableDirector->SetPlayOnAwake(false);
    cutPlayableDirector->SetWrapMode(TimelineWrapMode::Hold);
    if (_timeLineType == TimeLineType::Avatar) M_setupAvatar();
    else M_setupCamera();
}

void TimeLineObjIndex::M_setupAvatar() {
    const int lineLayer = m_services->layers.Line;
    for (Node* group : lineGroups) {
        if (!group) continue;
        std::vector<Renderer*> renderers;
        group->GetComponentsInChildren<Renderer>(renderers, true);
        for (Renderer* r : renderers) {
            Node& dash = r->GetNode();
            auto& box = dash.AddComponent<BoxCollider>(m_services->physics);
            box.SetTrigger(true);
            // The camera timeline hands the same layers.Line to its ScissorsTrigger, so both sides
            // must keep using this one value or the scissors will not recognise the dashes.
            dash.SetLayer(lineLayer);
            r->SetCastShadows(false);
            r->SetReceiveShadows(false);
        }
    }
    // The cut stands at its first frame until the step gives it speed.
    cutPlayableDirector->Play();
    cutPlayableDirector->SetSpeed(0);
}

void TimeLineObjIndex::M_setupCamera() {
    // An empty stream name is accepted and means no camera track; a name the timeline lacks throws
    // here, before the avatar is dressed or any component is added.
    if (!cameraStream.empty() && !cutPlayableDirector->HasCameraStream(cameraStream))
        throw std::logic_error("cut: timeline \"" + GetNode().Name() + "\" has no camera stream \"" + cameraStream + "\"");
    // Set only on this path, so on an avatar timeline it stays empty, and BindCamera and
    // UnbindCamera leave the player alone.
    _sourceObject = cameraStream;
    // Has to run before the end of this method, where ScissorsMoved, which this callback fills, is
    // read for the placing sequence.
    if (m_services->endCreate) m_services->endCreate(*this);
    std::vector<VirtualCamera*> cams;
    GetNode().GetComponentsInChildren<VirtualCamera>(cams, true);
    for (VirtualCamera* v : cams) v->GetNode().SetActive(false);

    Node* model = ScissorsModel();
    if (m_services->createScissorEffect && model) {
        if (Node* effect = m_services->createScissorEffect()) {
            // The local pose is reset below so that the sparkle sits at the model's origin,
            // whatever pose it was built with.
            effect->SetParent(model, false);
            effect->SetLocalPosition(Vec3(0));
            effect->SetLocalRotation(Quat(1, 0, 0, 0));
            effect->SetLocalScale(Vec3(1));
            _scissorEffect = effect;
            m_effectLife = effect->LifeToken();
        }
    }
    if (model) {
        auto& sphere = model->AddComponent<SphereCollider>(m_services->physics, ScissorsTriggerRadius);
        sphere.SetTrigger(true);
        model->AddComponent<ScissorsTrigger>().LineLayer = m_services->layers.Line;
        // The timeline moves the scissors: a kinematic body follows its node and still meets triggers.
        auto& body = model->AddComponent<Rigidbody>(m_services->physics);
        body.SetUseGravity(false);
        body.SetKinematic(true);
    }
    cutPlayableDirector->Play();
    cutPlayableDirector->SetSpeed(0);
    if (scissors) scissors->SetActive(false);
    // A sparkle already emitting would make the first Update start the sound and the vibration, so
    // it is stopped here.
    ShowEffect(false);
    // ScissorsMoved and its token are captured now; a node assigned later is not moved by this
    // sequence.
    m_placeScissors = m_services->scheduler.Start(
        PlaceScissorsIE(m_services->scheduler, ScissorsMoved, ScissorsMoved ? ScissorsMoved->LifeToken() : std::weak_ptr<const void>{},
                        m_services->settings.StartPos_Scissors, m_services->settings.StartRot_Scissors),
        LifeToken());
}

void TimeLineObjIndex::BindCamera() {
    // Without a stream name this returns before the scissors are shown, so they stay hidden.
    if (!m_services || _sourceObject.empty()) return;
    cutPlayableDirector->BindCameraStream(_sourceObject, m_services->brain, m_services->brain.LifeToken());
    // The timeline's own scissors are seen only while the cut runs; at rest the loose pair stands in.
    if (scissors) scissors->SetActive(true);
}

// The scissors are hidden even when no stream is bound, and the binding is checked before release,
// so repeated calls do no harm.
void TimeLineObjIndex::UnbindCamera() {
    if (scissors) scissors->SetActive(false);
    if (!m_services || _sourceObject.empty()) return;
    if (cutPlayableDirector->CameraStreamBinding(_sourceObject)) cutPlayableDirector->UnbindCameraStream(_sourceObject);
}

void TimeLineObjIndex::ShowEffect(bool show) {
    if (!_scissorEffect || m_effectLife.expired()) return;
    std::vector<ParticleSystem*> systems;
    _scissorEffect->GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* p : systems) {
        if (show) p->Play();
        else p->Stop();
    }
}

bool TimeLineObjIndex::M_effectPlaying() const {
    if (!_scissorEffect || m_effectLife.expired()) return false;
    // The first particle system found speaks for the whole sparkle: if it stops emitting, the
    // feedback ends even while others go on.
    const auto* first = _scissorEffect->GetComponentInChildren<ParticleSystem>(true);
    // Emitting, not merely showing its last sparks: a stopped sparkle on hidden scissors keeps its
    // sparks for ever, and the sound must not.
    return first && first->IsEmitting();
}

void TimeLineObjIndex::Update(float) {
    // Only the camera timeline carries the scissors, and so the sound of cutting.
    if (!m_services || _timeLineType != TimeLineType::Camera) return;
    // Acts only on changes, with m_feedbackOn as the memory: readings of false, true, true, false
    // give one start and one stop.
    const bool playing = M_effectPlaying();
    if (playing && !m_feedbackOn) M_startCutFeedback();
    else if (!playing && m_feedbackOn) M_stopCutFeedback();
}

void TimeLineObjIndex::M_startCutFeedback() {
    m_feedbackOn = true;
    _cutAudio = m_services->audio.PlaySound(CutSound, true);
    // The interval is copied at the start, so a changed setting is felt only from the next start.
    // The loop runs whether or not a sound was obtained.
    m_vibration = m_services->scheduler.Start(
        VibrationLoopIE(m_services->scheduler, m_services->bus, m_services->settings.m_VibrationInterval), LifeToken());
}

// OnDestroy calls this unconditionally, even when no feedback ever started, hence the check on
// _cutAudio.
void TimeLineObjIndex::M_stopCutFeedback() {
    m_feedbackOn = false;
    if (_cutAudio) _cutAudio->Stop();
    _cutAudio.reset();
    m_vibration.Cancel();
}

void TimeLineObjIndex::OnDestroy() {
    M_stopCutFeedback();
    m_placeScissors.Cancel();
    if (m_services) {
        // The stream is released here directly, since UnbindCamera would also touch the scissors
        // node.
        if (cutPlayableDirector && !_sourceObject.empty() && cutPlayableDirector->CameraStreamBinding(_sourceObject))
            cutPlayableDirector->UnbindCameraStream(_sourceObject);
        // At scene teardown the facade may already be gone.
        if (!m_facadeLife.expired()) m_services->facade.Unregister(*this);
    }
}
} // namespace atelier
