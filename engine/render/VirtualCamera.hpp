#pragma once
// A camera set-up: a pose (its node) and a lens. The real camera's CameraBrain follows the most
// recently activated one; switching a virtual camera's node off and on again makes it the live
// one even if it already was, which restarts the blend from wherever the real camera is.
#include "engine/scene/Component.hpp"

#include <cstdint>

namespace atelier {
class VirtualCamera : public Component {
public:
    // Vertical field of view in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    // Grows every time the camera becomes active; the highest live stamp is the live camera.
    std::uint64_t ActivationStamp() const { return m_stamp; }

protected:
    void OnEnable() override;

private:
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    std::uint64_t m_stamp = 0;
};
} // namespace atelier
