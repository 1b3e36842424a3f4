#include "engine/render/CameraBrain.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

namespace atelier {
namespace {
// Depth-first search; an inactive node hides its whole subtree. The strict comparison keeps the
// camera met first when stamps are equal.
void FindLiveIn(const Node& node, VirtualCamera*& best) {
    if (!node.ActiveSelf()) return;
    for (auto& c : node.Components()) {
        auto* v = dynamic_cast<VirtualCamera*>(c.get());
        if (v && v->Enabled() && (!best || v->ActivationStamp() > best->ActivationStamp())) best = v;
    }
    for (auto& child : node.Children())
        FindLiveIn(*child, best);
}
} // namespace

// This is the plain share of time, not the eased weight: 0.5 s into a 2 s blend gives 0.25, while
// EaseInOut has moved the view by only about 0.16.
float CameraBrain::BlendProgress() const {
    if (!m_blending || m_blendDuration <= 0) return 1.0f;
    return Clamp01(m_blendElapsed / m_blendDuration);
}

VirtualCamera* CameraBrain::FindLive() const {
    // Which camera is live changes only with the scene's structure (enabling a camera is a change of
    // it), so the walk is done again only when that moved.
    const Scene& scene = GetNode().GetScene();
    if (m_foundIn == &scene && m_foundAt == scene.StructureVersion()) return m_found;
    VirtualCamera* best = nullptr;
    for (auto& root : scene.Roots())
        FindLiveIn(*root, best);
    m_found = best;
    m_foundIn = &scene;
    m_foundAt = scene.StructureVersion();
    return best;
}

CameraBrain::Pose CameraBrain::CurrentPose(const Camera* cam) const {
    Pose p;
    p.position = GetNode().Position();
    p.rotation = GetNode().Rotation();
    // Without a Camera the lens values stay at the Pose defaults, which Apply then ignores.
    if (cam) {
        p.fieldOfView = cam->FieldOfView();
        p.orthographicSize = cam->OrthographicSize();
    }
    return p;
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& v) {
    const Node& n = v.GetNode();
    return {n.Position(), n.Rotation(), v.FieldOfView(), v.OrthographicSize()};
}

void CameraBrain::Apply(const Pose& p, Camera* cam) {
    GetNode().SetPosition(p.position);
    GetNode().SetRotation(p.rotation);
    if (cam) {
        cam->SetFieldOfView(p.fieldOfView);
        cam->SetOrthographicSize(p.orthographicSize);
    }
}

float CameraBrain::Ease(float t) const {
    switch (m_curve) {
    case CameraBlendCurve::Linear:
        return t;
    case CameraBlendCurve::Cut:
        return 1.0f;
    case CameraBlendCurve::EaseInOut:
        break;
    }
    // Smoothstep, flat at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156, and t = 0.5 gives 0.5.
    return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::ApplyCameraPose(const CameraPose& pose) {
    Camera* cam = GetNode().GetComponent<Camera>();
    GetNode().SetPosition(pose.position);
    GetNode().SetRotation(pose.rotation);
    if (cam) cam->SetFieldOfView(pose.fieldOfView);
    m_timelineDriving = true;
    m_timelinePoseThisFrame = true;
    // Drops a blend in progress; its old start view no longer matches where the camera is.
    m_blending = false;
}

void CameraBrain::UpdateBrain(float dt) {
    Camera* cam = GetNode().GetComponent<Camera>();
    VirtualCamera* live = FindLive();
    if (m_timelinePoseThisFrame) {
        // The timeline has the camera this frame. Keep track of the live camera all the same, so
        // the way back goes to whichever one is live by then and no stale change blends later.
        m_timelinePoseThisFrame = false;
        m_live = live;
        if (live) m_liveStamp = live->ActivationStamp();
        return;
    }
    if (m_timelineDriving) {
        // No pose this frame: the cut is over; ease back from where it left the camera.
        m_timelineDriving = false;
        m_live = live;
        if (!live) {
            m_blending = false;
            return;
        }
        m_liveStamp = live->ActivationStamp();
        m_from = CurrentPose(cam);
        m_blendElapsed = 0;
        m_blendDuration = m_defaultBlend;
        m_blending = m_blendDuration > 0 && m_curve != CameraBlendCurve::Cut;
    } else if (!live) {
        // m_liveStamp is kept, so a camera that goes live after this gap blends in instead of
        // counting as the first.
        m_live = nullptr;
        m_blending = false;
        return;
    } else if (live != m_live || live->ActivationStamp() != m_liveStamp) {
        // The first camera ever seen takes over at once; later changes blend from the current view.
        const bool first = m_liveStamp == 0;
        m_live = live;
        m_liveStamp = live->ActivationStamp();
        // Taken from the real camera, so a change in the middle of a blend carries on from the
        // view on screen without a jump.
        m_from = CurrentPose(cam);
        m_blendElapsed = 0;
        m_blendDuration = m_defaultBlend;
        m_blending = !first && m_blendDuration > 0 && m_curve != CameraBlendCurve::Cut;
    } else if (m_blending) {
        m_blendElapsed += dt;
    }
    // Read anew each update, so a blend follows a virtual camera that is itself moving.
    const Pose target = PoseOf(*live);
    if (!m_blending) {
        Apply(target, cam);
        return;
    }
    const float t = m_blendElapsed / m_blendDuration;
    // Frame times summed in floats land a hair short of the duration.
    if (t >= 1.0f - 1e-4f) {
        m_blending = false;
        Apply(target, cam);
        return;
    }
    const float w = Ease(t);
    Pose p;
    p.position = glm::mix(m_from.position, target.position, w);
    p.rotation = glm::slerp(m_from.rotation, target.rotation, w);
    p.fieldOfView = Lerp(m_from.fieldOfView, target.fieldOfView, w);
    p.orthographicSize = Lerp(m_from.orthographicSize, target.orthographicSize, w);
    Apply(p, cam);
}
} // namespace atelier
