#pragma once
// Drives the "Animator_Model" controller of one animated piece of a character (her body, a
// separate garment, a combined garment). Every piece listens to the same Event_ModelAnimatorChange
// broadcast, so a garment with its own Animator moves in step with the body under it. The catwalk
// calls the PlayCatwalk* operations directly on a body.
//
// Trigger rule: at most one trigger set by this behaviour is pending at a time; setting a new one
// resets the one set before.
//
// The catwalk calls its operations on a character's body only. So that a separate garment does
// not stand still while she poses, each of them is passed on to every animated piece of the same
// character (everything under her ModelView root).
//
// Voice lines come from animation events on the clips. Body and garment play the same clips and
// both hear the events, so only the piece that carries the body (a ModelPoint: the body itself or
// a combined garment) speaks; a separate garment stays silent.
#include "engine/anim/AnimationEventReceiver.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/scene/Component.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace atelier {
class Animator;
class AudioPlayer;
class EventBus;
class Random;
struct Event_ModelAnimatorChange;

class ModelAnimator final : public Component, public AnimationEventReceiver {
public:
    // Sound names of the voice lines, exactly as the sound files are named.
    static constexpr std::string_view SoundAngry = "女_生气_ 跳过VIP时_AudNor";
    static constexpr std::string_view SoundHappy1 = "女_高兴 _转圈_AudNor";
    static constexpr std::string_view SoundHappy2 = "女_高兴_鼓掌_AudNor";
    static constexpr std::string_view SoundHappy3 = "女_高兴_点赞_AudNor";

    ModelAnimator(EventBus& bus, AudioPlayer& audio, Random& random);

    // The catwalk, on one character's body: each sets its trigger through SetTrigger, on this
    // piece and on the character's other animated pieces.
    void PlayCatwalkWalk();
    void PlayCatwalkIdle();
    void PlayCatwalkPose1();
    void PlayCatwalkPose2();
    void PlayCatwalkWin();
    void PlayCatwalkLose();
    void SetCatwalkPoseFloat(float value);

    // 1, 2 or 3 drawn uniformly, as a float (a happy reaction / an idle variation).
    float GetHappyValue();
    float GetIdleValue();
    // The unhappy reaction's value.
    float GetUnhappyValue() const { return -1.0f; }

    // Resets the trigger set last (if any), sets this one and remembers it.
    void SetTrigger(int hash);
    std::optional<int> LastTrigger() const { return m_lastTrigger; }

    // The Animator on this piece, once resolved (first activation); null before or once it is gone.
    Animator* GetAnimator() const;
    // True when this piece plays the voice lines (it carries the body's ModelPoint).
    bool Speaks() const;

    // Animation events of the clips: "M_angry", "M_happy_1", "M_happy_2", "M_happy_3".
    void OnAnimationEvent(std::string_view function, const AnimationEventArgs& args) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void M_onChange(const Event_ModelAnimatorChange& e);
    void M_angry();
    void M_happy_1();
    void M_happy_2();
    void M_happy_3();
    void M_play(std::string_view sound);
    Animator& M_require() const;
    // This piece first, then the other live pieces of the same character.
    std::vector<ModelAnimator*> M_characterPieces();
    void M_catwalkTrigger(int hash);

    EventBus& m_bus;
    AudioPlayer& m_audio;
    Random& m_random;

    Animator* m_animator = nullptr;
    std::weak_ptr<const void> m_animatorLife;
    Disposable m_subscription;
    std::optional<int> m_lastTrigger;

    // Resolved on first activation.
    int m_Pose = 0, m_Walk = 0, m_Happy = 0, m_Idle = 0;
    int m_HappyFloat = 0, m_IdleFloat = 0, m_PoseFloat = 0;
    // Resolved on creation.
    int m_Catwalk_Walk, m_Catwalk_Idle, m_Catwalk_Pose_1, m_Catwalk_Pose_2, m_Catwalk_Win, m_Catwalk_Lose;
    int m_Catwalk_Pose_Float;
};
} // namespace atelier
