/*
 * Moves a timeline's clock forward and turns the time into poses, active flags, camera output and
 * marker calls. RebuildGraph resolves the asset's tracks into per-track vectors that Apply walks
 * by index, so both must visit the tracks in the same order. Tick works out the new time, gathers
 * the due markers, applies the tracks and then calls the receivers. Receivers may call back into
 * the player or destroy it, so Stop, SetAsset, SetTime and a Play from stopped raise m_seek, and
 * Tick drops its remaining markers once that number changes.
 */
#include "engine/anim/TimelinePlayer.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// Passes of a looping timeline looked at in one frame; beyond, the frame is cut short.
constexpr int kMaxLoopPasses = 10000;
} // namespace

void TimelinePlayer::Start() {
    if (m_playOnAwake) Play();
}

void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    Teardown();
    m_asset = std::move(asset);
    // With a null asset Duration() is 0, so the time falls back to 0 as well.
    m_time = std::min(m_time, Duration());
    m_includeStart = true;
    ++m_seek;
    // Bindings to streams the new asset lacks stay, harmlessly, until unbound.
}

void TimelinePlayer::Play() {
    if (m_state == TimelinePlayState::Playing) return;
    // Only a start from Stopped re-arms the marker at the current time. Leaving Paused changes
    // nothing but the state, so a marker that fired just before the pause does not fire twice.
    if (m_state == TimelinePlayState::Stopped) {
        if (!m_built) RebuildGraph();
        m_includeStart = true;
        ++m_seek;
    }
    m_state = TimelinePlayState::Playing;
}

void TimelinePlayer::Pause() {
    if (m_state == TimelinePlayState::Playing) m_state = TimelinePlayState::Paused;
}

void TimelinePlayer::Resume() {
    if (m_state == TimelinePlayState::Paused) m_state = TimelinePlayState::Playing;
}

void TimelinePlayer::Stop() {
    m_state = TimelinePlayState::Stopped;
    Teardown();
    ++m_seek;
}

// Drops what RebuildGraph made and leaves m_cameraBindings alone, so camera targets stay bound
// across Stop, Play and a new asset.
void TimelinePlayer::Teardown() {
    m_built = false;
    m_bindings.Clear();
    m_clipSlots.clear();
    m_activationTargets.clear();
    m_cameraFollow.clear();
    m_missing.clear();
}

void TimelinePlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument(fmt::format("anim: timeline on '{}': time {} (times are seconds from 0)", GetNode().Name(), seconds));
    m_time = m_asset ? std::min(seconds, Duration()) : seconds;
    m_includeStart = true;
    ++m_seek;
}

void TimelinePlayer::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0)
        throw std::invalid_argument(fmt::format("anim: timeline on '{}': speed {} (0 stands still; backwards is not supported)", GetNode().Name(), speed));
    m_speed = speed;
}

// A path that leads nowhere is noted in m_missing, which makes IsValid false, and yields an empty
// NodeRef whose Get() is null.
TimelinePlayer::NodeRef TimelinePlayer::Resolve(std::string_view path, std::string_view what) {
    Node* n = AnimationBindings::FindPath(GetNode(), path);
    if (!n) {
        m_missing.push_back(fmt::format("{} -> {}", what, path));
        return {};
    }
    return NodeRef{n, n->LifeToken()};
}

void TimelinePlayer::RebuildGraph() {
    Teardown();
    if (!m_asset) return;
    m_built = true;
    m_bindings.SetRoot(&GetNode());
    for (auto& track : m_asset->AnimationTracks()) {
        if (!Resolve(track.target, "animation track '" + track.name + "'").node) {
            // The empty entry keeps m_clipSlots in step with AnimationTracks(), because Apply
            // pairs the two by position.
            m_clipSlots.emplace_back(); // nothing of it is bound
            continue;
        }
        m_clipSlots.push_back(m_bindings.Bind(*track.clip, track.target));
    }
    m_bindings.Resolve();
    for (auto& miss : m_bindings.Missing()) m_missing.push_back("animation -> " + miss);
    for (auto& track : m_asset->ActivationTracks())
        m_activationTargets.push_back(Resolve(track.target, "activation track '" + track.name + "'"));
    // A track driven by its keys gets an empty NodeRef to hold its place in the vector; it does
    // not count as missing.
    for (auto& track : m_asset->CameraTracks())
        m_cameraFollow.push_back(track.follow.empty() ? NodeRef{} : Resolve(track.follow, "camera track '" + track.name + "'"));
}

void TimelinePlayer::BindCameraStream(std::string_view stream, TimelineCameraBinding& target, std::weak_ptr<const void> life) {
    if (m_asset && !m_asset->FindCameraStream(stream))
        throw std::invalid_argument(fmt::format("anim: timeline '{}' on '{}' has no camera stream '{}'", m_asset->Name(), GetNode().Name(), stream));
    // A default-constructed weak_ptr reads as expired, which is how a call without a token is told
    // apart. Such a target is watched through its own token if it is a Component, otherwise not at
    // all.
    bool watched = !life.expired();
    if (!watched)
        if (auto* c = dynamic_cast<Component*>(&target)) {
            life = c->LifeToken();
            watched = true;
        }
    for (auto& b : m_cameraBindings)
        if (b.stream == stream) {
            b = CameraBinding{b.stream, &target, std::move(life), watched};
            return;
        }
    m_cameraBindings.push_back(CameraBinding{std::string(stream), &target, std::move(life), watched});
}

void TimelinePlayer::UnbindCameraStream(std::string_view stream) {
    std::erase_if(m_cameraBindings, [&](const CameraBinding& b) { return b.stream == stream; });
}

TimelineCameraBinding* TimelinePlayer::CameraStreamBinding(std::string_view stream) const {
    for (auto& b : m_cameraBindings)
        if (b.stream == stream) return b.watched && b.life.expired() ? nullptr : b.target;
    return nullptr;
}

void TimelinePlayer::Evaluate() {
    if (!m_asset) return;
    if (!m_built) RebuildGraph();
    Apply(m_time);
}

void TimelinePlayer::Apply(double time) {
    const TimelineAsset& asset = *m_asset;
    const double duration = asset.Duration();
    m_bindings.BeginPose();
    std::size_t i = 0;
    for (auto& track : asset.AnimationTracks()) {
        const auto& slots = m_clipSlots[i++];
        // Local time is negative before the track starts: with start 2 and time 1.5 it is -0.5,
        // and WrapTime has to map that into the clip.
        const double local = time - track.start;
        m_bindings.AddClip(*track.clip, slots, track.clip->WrapTime(local), 1.0f);
    }
    m_bindings.ApplyPose(false);

    i = 0;
    for (auto& track : asset.ActivationTracks())
        if (Node* n = m_activationTargets[i++].Get()) n->SetActive(track.ActiveAt(time, duration));

    i = 0;
    const float t = static_cast<float>(time);
    for (auto& track : asset.CameraTracks()) {
        const NodeRef& follow = m_cameraFollow[i++];
        TimelineCameraBinding* target = CameraStreamBinding(track.stream);
        if (!target) continue;
        CameraPose pose;
        if (!track.follow.empty()) {
            Node* n = follow.Get();
            // A followed node that is missing or gone sends no pose for this evaluation; the
            // track's keys are not used in its place.
            if (!n) continue;
            pose.position = n->Position();
            pose.rotation = n->Rotation();
        } else {
            // The keys are local to the player's node, so the position goes through its full
            // transform and the rotation is applied after the node's own. Swapping the quaternion
            // factors would turn the camera about the wrong axes.
            pose.position = GetNode().TransformPoint(track.position.Evaluate(t));
            pose.rotation = GetNode().Rotation() * track.rotation.Evaluate(t);
        }
        pose.fieldOfView = track.fieldOfView.Empty() ? track.defaultFieldOfView : track.fieldOfView.Evaluate(t);
        target->ApplyCameraPose(pose);
    }
}

// Takes the markers in (from, to], or [from, to] with includeStart. The open start stops double
// firing between frames: a marker at 1.0 is taken by the frame 0.9 to 1.0 and skipped by the frame
// 1.0 to 1.1. The binary search relies on Markers() being sorted by time.
void TimelinePlayer::Collect(double from, double to, bool includeStart, std::vector<const TimelineMarker*>& out) const {
    const auto& markers = m_asset->Markers();
    auto it = std::lower_bound(markers.begin(), markers.end(), from, [](const TimelineMarker& m, double t) { return m.time < t; });
    for (; it != markers.end() && it->time <= to; ++it)
        if (it->time > from || includeStart) out.push_back(&*it);
}

void TimelinePlayer::Tick(float dt) {
    if (m_state != TimelinePlayState::Playing || !m_asset) return;
    if (!std::isfinite(dt) || dt < 0)
        throw std::invalid_argument(fmt::format("anim: timeline on '{}': frame time {}", GetNode().Name(), dt));
    if (!m_built) RebuildGraph();
    // The pointers in due point into this asset's marker list, so it must outlive the calls below.
    const auto keep = m_asset; // a receiver may replace the asset
    const double duration = keep->Duration();
    const double from = m_time;
    double to = from + static_cast<double>(dt) * m_speed;
    const bool includeStart = m_includeStart;
    // Cleared before any receiver runs, so a SetTime made inside OnMarker can set it again for the
    // next frame.
    m_includeStart = false;
    std::vector<const TimelineMarker*> due;
    bool finished = false;
    switch (m_wrap) {
    case TimelineWrapMode::Hold:
    case TimelineWrapMode::None:
        // Under Hold, later frames have from and to both at the duration and includeStart false,
        // so a marker at the very end does not repeat.
        if (to >= duration) {
            to = duration;
            finished = m_wrap == TimelineWrapMode::None;
        }
        Collect(from, to, includeStart, due);
        break;
    case TimelineWrapMode::Loop:
        // Without this case a timeline of no length would run through all the passes below, as
        // subtracting 0 never brings the time down.
        if (duration <= 0) {
            to = 0;
            Collect(0, 0, includeStart, due);
            break;
        }
        // Finishes the current pass, then walks each further one from 0, start included. With
        // duration 2 and a step from 1.5 to 4.5, it collects (1.5, 2], then [0, 2], then [0, 0.5],
        // and the time ends at 0.5. Landing exactly on 2 stays there; the next frame wraps.
        Collect(from, std::min(to, duration), includeStart, due);
        for (int pass = 0; to > duration && pass < kMaxLoopPasses; ++pass) {
            to -= duration;
            Collect(0, std::min(to, duration), true, due);
        }
        to = std::min(to, duration);
        break;
    }
    m_time = to;
    Apply(m_time);

    const auto life = LifeToken();
    const std::uint64_t seek = m_seek;
    for (const TimelineMarker* m : due) {
        // Walked by index with the size read afresh each round, since a receiver may add or remove
        // components and invalidate an iterator.
        for (std::size_t i = 0; i < GetNode().Components().size(); ++i) {
            Component* c = GetNode().Components()[i].get();
            auto* receiver = dynamic_cast<TimelineMarkerReceiver*>(c);
            if (!receiver || !c->Enabled()) continue;
            receiver->OnMarker(m->method, m->args);
            // Must come before the m_seek test: if the receiver destroyed this player, its members
            // can no longer be read.
            if (life.expired()) return;
            if (m_seek != seek) return;
        }
    }
    // Stopping waits until the markers at the end have been called. A receiver that paused the
    // player keeps it paused.
    if (finished && m_state == TimelinePlayState::Playing) Stop();
}
} // namespace atelier
