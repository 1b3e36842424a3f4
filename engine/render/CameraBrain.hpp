#pragma once
// Sits on the real camera and moves it to the live virtual camera of its scene (the most recently
// activated, active one). A change of live camera blends position (lerp), rotation (slerp) and
// lens (field of view, orthographic size) from the real camera's current view over the default
// blend time, eased in and out; a blend time of 0 cuts. The blend advances in LateUpdate by the
// scaled frame time: the frame that sees the change shows the start of the blend.
//
// A cutting timeline's camera track may be bound to the brain by stream name
// (TimelinePlayer::BindCameraStream). Each pose it sends moves the real camera at once and holds
// it there for that frame, whatever camera is live. The first frame without a pose (the stream
// was unbound, or its player stopped or paused) blends back from that view to the live virtual
// camera over the default blend time.
#include "engine/render/TimelineCameraBinding.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <functional>
#include <string_view>

namespace atelier {
class Camera;
class VirtualCamera;
class Scene;

enum class CameraBlendCurve { EaseInOut, Linear, Cut };

class CameraBrain : public Component, public TimelineCameraBinding {
public:
    using AxisProvider = std::function<float(std::string_view axis)>;

    float DefaultBlendTime() const { return m_defaultBlend; }
    void SetDefaultBlendTime(float seconds) { m_defaultBlend = seconds < 0 ? 0 : seconds; }
    CameraBlendCurve BlendCurve() const { return m_curve; }
    void SetBlendCurve(CameraBlendCurve c) { m_curve = c; }

    VirtualCamera* LiveCamera() const { return m_live; }
    bool IsBlending() const { return m_blending; }
    // 0..1 of the running blend (1 when none runs).
    float BlendProgress() const;

    // The input-axis lookup of the camera kit ("Mouse X", "Mouse Y"); reads 0 without a provider.
    void SetInputAxisProvider(AxisProvider provider) { m_axes = std::move(provider); }
    float InputAxis(std::string_view axis) const { return m_axes ? m_axes(axis) : 0.0f; }

    // Finds the live camera and moves the real camera; LateUpdate calls it with the frame time.
    void UpdateBrain(float dt);

    // A timeline's camera pose for this frame: the real camera takes it now.
    void ApplyCameraPose(const CameraPose& pose) override;
    // True from a timeline pose until the first brain update that received none.
    bool IsDrivenByTimeline() const { return m_timelineDriving; }

protected:
    void LateUpdate(float dt) override { UpdateBrain(dt); }

private:
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float fieldOfView = 60.0f;
        float orthographicSize = 5.0f;
    };
    VirtualCamera* FindLive() const;
    Pose CurrentPose(const Camera* cam) const;
    static Pose PoseOf(const VirtualCamera& v);
    void Apply(const Pose& p, Camera* cam);
    float Ease(float t) const;

    float m_defaultBlend = 2.0f;
    CameraBlendCurve m_curve = CameraBlendCurve::EaseInOut;
    VirtualCamera* m_live = nullptr;
    mutable VirtualCamera* m_found = nullptr;
    mutable const Scene* m_foundIn = nullptr;
    mutable std::uint64_t m_foundAt = 0;
    std::uint64_t m_liveStamp = 0;
    bool m_blending = false;
    float m_blendElapsed = 0;
    float m_blendDuration = 0;
    Pose m_from;
    AxisProvider m_axes;
    bool m_timelineDriving = false;
    bool m_timelinePoseThisFrame = false;
};
} // namespace atelier
