#pragma once
// The view on the root of a cutting timeline template. The template fills the authored fields;
// Setup, called by the level builder right after the template is instantiated, decides the
// timeline's kind from the template's name, registers it with TimeLineFacade and prepares it:
//   avatar — the dashes of the cut line become triggers on the line layer; the player stands at 0.
//   camera — the level builder dresses the avatar and lays out the loose scissors; the scissors
//            model gets its sparkle, its trigger and a body; the player stands at 0; from then on
//            the sparkle drives the cut sound and the vibration loop.
#include "engine/audio/AudioSource.hpp"
#include "engine/flow/SequenceHandle.hpp"
#include "engine/scene/Component.hpp"
#include "game/play/cut/TimeLineConfig.hpp"
#include "game/play/cut/TimeLineType.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class AudioPlayer;
class CameraBrain;
class EventBus;
class MeshRenderer;
class Node;
class PhysicsWorld;
class Renderer;
class SequenceScheduler;
class TimeLineFacade;
class TimelinePlayer;
struct Module_LayerIndex;
struct PlayProcessState_CutSettings;

class TimeLineObjIndex final : public Component {
public:
    static constexpr std::string_view CutSound = "剪2_AudBb";
    static constexpr std::string_view NameError = "TIMELINE名称不符合规则";
    static constexpr float ScissorsTriggerRadius = 0.02f;

    // What a timeline view is given when it is made.
    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        PhysicsWorld& physics;
        AudioPlayer& audio;
        CameraBrain& brain; // on the real camera; the camera track drives it
        TimeLineFacade& facade;
        const PlayProcessState_CutSettings& settings;
        const Module_LayerIndex& layers;
        // The level builder's EndCreateCutTimeLine (dresses the avatar, makes the loose scissors).
        std::function<void(TimeLineObjIndex&)> endCreate;
        // The effect module's scissor sparkle; may return null (no sparkle, no sound).
        std::function<Node*()> createScissorEffect;
    };

    // --- authored on the template ---------------------------------------------------------------
    TimelinePlayer* cutPlayableDirector = nullptr;
    Node* scissors = nullptr;              // its first child is the scissors model
    Node* headDecorationsPoint = nullptr;  // the avatar copy's hair anchor
    std::vector<Renderer*> clothesRenderer;
    MeshRenderer* headRender = nullptr;
    Renderer* bodyRender = nullptr;
    std::vector<MeshRenderer*> eyesRender;
    std::vector<Node*> lineGroups;         // each holds dashes of the cut line
    std::vector<SinglePointInfo> startInfo;
    std::string cameraStream;              // stream name of the camera track

    // --- run time ---------------------------------------------------------------------------
    Node* ScissorsMoved = nullptr; // the loose scissors, set on the camera timeline

    // The template's name decides the kind; a name with neither "_Avatar" nor "_Camera" throws
    // std::invalid_argument with NameError.
    static TimeLineType KindOfName(std::string_view templateName);
    void Setup(Services services);

    TimeLineType Type() const { return _timeLineType; }
    Node* ScissorsModel() const;
    Node* ScissorEffect() const { return _scissorEffect; }
    bool IsCutSoundPlaying() const { return _cutAudio && _cutAudio->IsPlaying(); }

    // The camera track drives the real camera (through its brain) / lets it go.
    void BindCamera();
    void UnbindCamera();
    // Plays or stops every particle system of the scissors' sparkle.
    void ShowEffect(bool show);

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void M_setupAvatar();
    void M_setupCamera();
    bool M_effectPlaying() const;
    void M_startCutFeedback();
    void M_stopCutFeedback();

    std::unique_ptr<Services> m_services;
    std::weak_ptr<const void> m_facadeLife;
    TimeLineType _timeLineType = TimeLineType::Avatar;
    std::string _sourceObject;
    Node* _scissorEffect = nullptr;
    std::weak_ptr<const void> m_effectLife;
    std::shared_ptr<AudioSource> _cutAudio;
    SequenceHandle m_vibration;
    SequenceHandle m_placeScissors;
    bool m_feedbackOn = false;
};
} // namespace atelier
