/*
 * Drives the Animator of one piece of a character. State changes broadcast on the event bus reach
 * each piece through its own subscription, while a catwalk call made on one piece is passed on to
 * its siblings under the same ModelView. Both routes end in SetTrigger, which withdraws the
 * piece's previous trigger first. Animation events come back the other way and become voice
 * sounds. Awake has to run before any catwalk call, because it finds the Animator.
 */
#include "game/presentation/ModelAnimator.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/scene/Node.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"

#include <stdexcept>
#include <string>

namespace atelier {
ModelAnimator::ModelAnimator(EventBus& bus, AudioPlayer& audio, Random& random)
    : m_bus(bus), m_audio(audio), m_random(random),
      m_Catwalk_Walk(Animator::StringToHash("Catwalk_Walk")),
      m_Catwalk_Idle(Animator::StringToHash("Catwalk_Idle")),
      m_Catwalk_Pose_1(Animator::StringToHash("Catwalk_Pose_1")),
      m_Catwalk_Pose_2(Animator::StringToHash("Catwalk_Pose_2")),
      m_Catwalk_Win(Animator::StringToHash("Catwalk_Win")),
      m_Catwalk_Lose(Animator::StringToHash("Catwalk_Lose")),
      m_Catwalk_Pose_Float(Animator::StringToHash("Catwalk_Pose_Float")) {}

void ModelAnimator::Awake() {
    Animator* animator = GetNode().GetComponent<Animator>();
    if (!animator)
        throw std::logic_error("ModelAnimator: piece '" + GetNode().Name() + "' has no Animator to drive");
    m_animator = animator;
    // The raw pointer is only trusted while this token lives, so an Animator removed before the
    // piece itself reads as null, not as a dangling pointer.
    m_animatorLife = animator->LifeToken();
    m_Pose = Animator::StringToHash("Pose");
    m_Walk = Animator::StringToHash("Walk");
    m_Happy = Animator::StringToHash("Happy");
    m_Idle = Animator::StringToHash("Idle");
    m_HappyFloat = Animator::StringToHash("HappyFloat");
    m_IdleFloat = Animator::StringToHash("IdleFloat");
    m_PoseFloat = Animator::StringToHash("PoseFloat");
    // Held until the piece is destroyed: a hidden character still follows the broadcast, so it
    // is in the right state when it shows again.
    m_subscription = m_bus.Subscribe<Event_ModelAnimatorChange>([this](const Event_ModelAnimatorChange& e) { M_onChange(e); });
}

// The handler captures this piece, so the subscription must end before the piece does.
void ModelAnimator::OnDestroy() { m_subscription.Dispose(); }

Animator* ModelAnimator::GetAnimator() const { return m_animator && !m_animatorLife.expired() ? m_animator : nullptr; }

// For direct calls, where a missing Animator is a caller's mistake and throws; the broadcast
// handler uses GetAnimator and quietly returns instead.
Animator& ModelAnimator::M_require() const {
    Animator* a = GetAnimator();
    if (!a)
        throw std::logic_error("ModelAnimator: piece '" + GetNode().Name() + "' has no live Animator (not yet active, or the Animator was removed)");
    return *a;
}

bool ModelAnimator::Speaks() const { return GetNode().GetComponent<ModelPoint>() != nullptr; }

void ModelAnimator::SetTrigger(int hash) {
    Animator& a = M_require();
    // A trigger stays set until a transition consumes it. If Walk were still waiting when Happy
    // arrives, it could fire afterwards and pull her out of the new state, so the last one is
    // cleared first.
    if (m_lastTrigger) a.ResetTrigger(*m_lastTrigger);
    a.SetTrigger(hash);
    m_lastTrigger = hash;
}

// The float is written before its trigger, so the chosen variant is already in place when the
// transition starts.
void ModelAnimator::M_onChange(const Event_ModelAnimatorChange& e) {
    Animator* a = GetAnimator();
    if (!a) return; // the piece is on its way out
    switch (e.ModelAnimatorStates) {
    case ModelAnimatorStates::Idle:
        // A working pose still pending must not fire after she has been sent back to idle.
        a->ResetTrigger(m_Pose);
        a->SetFloat(m_IdleFloat, e.FloatValue);
        SetTrigger(m_Idle);
        break;
    case ModelAnimatorStates::Pose:
        a->SetFloat(m_PoseFloat, e.FloatValue);
        SetTrigger(m_Pose);
        break;
    case ModelAnimatorStates::Walk: SetTrigger(m_Walk); break;
    case ModelAnimatorStates::Happy:
        a->SetFloat(m_HappyFloat, e.FloatValue);
        SetTrigger(m_Happy);
        break;
    default: break; // not a state of ours
    }
}

// The list starts with this piece and holds it once. Without a ModelView above it, the piece acts
// alone; siblings whose Animator is not live are left out, so one unready garment doesn't make the
// whole call throw.
std::vector<ModelAnimator*> ModelAnimator::M_characterPieces() {
    std::vector<ModelAnimator*> pieces{this};
    const ModelView* view = GetNode().GetComponentInParent<ModelView>();
    if (!view) return pieces;
    std::vector<ModelAnimator*> all;
    view->GetNode().GetComponentsInChildren(all, true);
    for (ModelAnimator* other : all)
        if (other != this && other->GetAnimator()) pieces.push_back(other);
    return pieces;
}

void ModelAnimator::M_catwalkTrigger(int hash) {
    // Checked before the loop, so a call on a piece without a live Animator throws before any part
    // of the character has changed.
    M_require();
    for (ModelAnimator* piece : M_characterPieces()) piece->SetTrigger(hash);
}

void ModelAnimator::PlayCatwalkWalk() { M_catwalkTrigger(m_Catwalk_Walk); }
void ModelAnimator::PlayCatwalkIdle() { M_catwalkTrigger(m_Catwalk_Idle); }
void ModelAnimator::PlayCatwalkPose1() { M_catwalkTrigger(m_Catwalk_Pose_1); }
void ModelAnimator::PlayCatwalkPose2() { M_catwalkTrigger(m_Catwalk_Pose_2); }
void ModelAnimator::PlayCatwalkWin() { M_catwalkTrigger(m_Catwalk_Win); }
void ModelAnimator::PlayCatwalkLose() { M_catwalkTrigger(m_Catwalk_Lose); }

// Reaches the same pieces as the catwalk triggers, so body and garments blend to the same pose. It
// sets only the parameter and starts no transition.
void ModelAnimator::SetCatwalkPoseFloat(float value) {
    M_require();
    for (ModelAnimator* piece : M_characterPieces()) piece->M_require().SetFloat(m_Catwalk_Pose_Float, value);
}

float ModelAnimator::GetHappyValue() { return static_cast<float>(m_random.Range(1, 4)); }
float ModelAnimator::GetIdleValue() { return static_cast<float>(m_random.Range(1, 4)); }

// Clips name their handler as text; a name not listed here is ignored.
void ModelAnimator::OnAnimationEvent(std::string_view function, const AnimationEventArgs&) {
    if (function == "M_angry") M_angry();
    else if (function == "M_happy_1") M_happy_1();
    else if (function == "M_happy_2") M_happy_2();
    else if (function == "M_happy_3") M_happy_3();
}

void ModelAnimator::M_angry() { M_play(SoundAngry); }
void ModelAnimator::M_happy_1() { M_play(SoundHappy1); }
void ModelAnimator::M_happy_2() { M_play(SoundHappy2); }
void ModelAnimator::M_happy_3() { M_play(SoundHappy3); }

// Pieces playing the same clip each receive its event, so without this test one cry would sound
// once per piece. Only the piece carrying a ModelPoint plays it.
void ModelAnimator::M_play(std::string_view sound) {
    if (!Speaks()) return; // the garment hears the same event as the body under it
    m_audio.PlaySound(sound, false);
}
} // namespace atelier
