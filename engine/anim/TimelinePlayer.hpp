#pragma once
// Plays a TimelineAsset on its node: time, speed (0 stands still), play / pause / stop, evaluation
// at any time, the end held (or looped, or stopped), markers called on the node's
// TimelineMarkerReceivers, and camera-track output sent to bindings chosen by stream name.
//
// Time comes from the game clock: AnimationSystem ticks every playing player once a frame with
// the scaled frame time (after the animators, so a timeline has the last word on what it animates).
//
// The graph — the timeline's tracks bound to the nodes they animate — is built by Play, Evaluate
// or RebuildGraph and torn down by Stop and SetAsset. IsValid is false while there is no graph,
// no asset, or a track whose node was not found (MissingBindings names them; the rest still plays).
//
// Markers fire once each time play passes them, in time order (authoring order at equal times),
// also when one frame jumps over several; never while the time stands still, and never for a jump
// made by SetTime. A marker at the time play starts from (after Play from stopped, or SetTime)
// fires on the first frame. If a marker's receiver moves the time, stops or replaces the asset,
// the markers still due in that frame are dropped.
#include "engine/anim/AnimationBindings.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/render/TimelineCameraBinding.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
enum class TimelineWrapMode { Hold, Loop, None };
enum class TimelinePlayState { Stopped, Playing, Paused };

class TimelinePlayer final : public Component {
public:
    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    const std::shared_ptr<const TimelineAsset>& Asset() const { return m_asset; }
    // Hold (the default) keeps the last frame at the end and stays playing; Loop starts again;
    // None stops at the end (the time stays there).
    TimelineWrapMode WrapMode() const { return m_wrap; }
    void SetWrapMode(TimelineWrapMode mode) { m_wrap = mode; }
    // Off by default: the player starts when told to.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // From stopped: builds the graph and plays from the current time. From paused: resumes.
    void Play();
    void Pause();
    void Resume();
    // Tears the graph down; the time is kept.
    void Stop();
    // Applies the tracks at the current time now (building the graph if needed); fires no markers.
    void Evaluate();

    double Time() const { return m_time; }
    // Clamped to the duration (once there is an asset); negative and non-finite times throw.
    void SetTime(double seconds);
    double Duration() const { return m_asset ? m_asset->Duration() : 0.0; }
    float Speed() const { return m_speed; }
    // Kept across Stop and Play. Negative speeds throw.
    void SetSpeed(float speed);
    TimelinePlayState State() const { return m_state; }
    bool IsPlaying() const { return m_state == TimelinePlayState::Playing; }

    void RebuildGraph();
    bool IsValid() const { return m_asset && m_built && m_missing.empty(); }
    const std::vector<std::string>& MissingBindings() const { return m_missing; }

    // Camera output by stream name. A component target is followed by its own life token; any
    // other target must be unbound before it goes, or given a token to watch. Binding a stream the
    // asset has no camera track for throws.
    bool HasCameraStream(std::string_view stream) const { return m_asset && m_asset->FindCameraStream(stream); }
    void BindCameraStream(std::string_view stream, TimelineCameraBinding& target, std::weak_ptr<const void> life = {});
    void UnbindCameraStream(std::string_view stream);
    TimelineCameraBinding* CameraStreamBinding(std::string_view stream) const;

    // One frame of dt seconds of game time.
    void Tick(float dt);

protected:
    void Start() override;

private:
    struct CameraBinding {
        std::string stream;
        TimelineCameraBinding* target = nullptr;
        std::weak_ptr<const void> life;
        bool watched = false;
    };
    struct NodeRef {
        Node* node = nullptr;
        std::weak_ptr<const void> life;
        Node* Get() const { return node && !life.expired() ? node : nullptr; }
    };

    void Apply(double time);
    void Collect(double from, double to, bool includeStart, std::vector<const TimelineMarker*>& out) const;
    NodeRef Resolve(std::string_view path, std::string_view what);
    void Teardown();

    std::shared_ptr<const TimelineAsset> m_asset;
    TimelineWrapMode m_wrap = TimelineWrapMode::Hold;
    TimelinePlayState m_state = TimelinePlayState::Stopped;
    bool m_playOnAwake = false;
    double m_time = 0;
    float m_speed = 1;
    bool m_includeStart = true;
    std::uint64_t m_seek = 0; // changes whenever the time is moved from outside the frame

    bool m_built = false;
    AnimationBindings m_bindings;
    std::vector<AnimationBindings::ClipSlots> m_clipSlots;
    std::vector<NodeRef> m_activationTargets;
    std::vector<NodeRef> m_cameraFollow;
    std::vector<std::string> m_missing;
    std::vector<CameraBinding> m_cameraBindings;
};
} // namespace atelier
