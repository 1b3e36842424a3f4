#include "engine/render/Camera.hpp"

#include "engine/scene/Node.hpp"

#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace atelier {
void Camera::SetFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument(fmt::format("camera: field of view {} is outside (0, 180)", degrees));
    m_fieldOfView = degrees;
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0.0f))
        throw std::invalid_argument(fmt::format("camera: orthographic size {} must be positive", size));
    m_orthographicSize = size;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    if (!(nearClip > 0.0f && farClip > nearClip))
        throw std::invalid_argument(
            fmt::format("camera: clip planes near {} far {} need 0 < near < far", nearClip, farClip));
    m_near = nearClip;
    m_far = farClip;
}

void Camera::SetTargetTexture(std::shared_ptr<Texture> target) {
    if (target && !target->IsRenderTarget())
        throw std::invalid_argument(
            fmt::format("camera: texture '{}' is not a render target", target->Name()));
    m_target = std::move(target);
}

Mat4 Camera::ViewMatrix() const {
    // The world is seen with +x to the right of a camera looking along +z with +y up, so the
    // camera's own right, up and back axes make the view basis (GL looks down -z). That basis is
    // a mirror image of a right-handed look-at: a face is front-facing when its normal
    // cross(b - a, c - a) points at the viewer, which is clockwise as the viewer sees it.
    const Node& n = GetNode();
    const Vec3 eye = n.Position();
    const Vec3 r = n.Right(), u = n.Up(), b = -n.Forward();
    Mat4 v(1.0f);
    v[0][0] = r.x;
    v[1][0] = r.y;
    v[2][0] = r.z;
    v[0][1] = u.x;
    v[1][1] = u.y;
    v[2][1] = u.z;
    v[0][2] = b.x;
    v[1][2] = b.y;
    v[2][2] = b.z;
    v[3][0] = -glm::dot(r, eye);
    v[3][1] = -glm::dot(u, eye);
    v[3][2] = -glm::dot(b, eye);
    return v;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (!(aspect > 0.0f)) aspect = 1.0f;
    if (m_orthographic) {
        const float h = m_orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, m_near, m_far);
    }
    return glm::perspective(glm::radians(m_fieldOfView), aspect, m_near, m_far);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    const Vec4 clip = ViewProjection(aspect) * Vec4(world, 1.0f);
    const Vec3 viewPos = Vec3(ViewMatrix() * Vec4(world, 1.0f));
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const Vec2 ndc = Vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, -viewPos.z};
}

ScreenRay Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    const Mat4 inv = glm::inverse(ViewProjection(aspect));
    const Vec2 ndc{screenPoint.x / screenSize.x * 2.0f - 1.0f, 1.0f - screenPoint.y / screenSize.y * 2.0f};
    Vec4 nearP = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farP = inv * Vec4(ndc, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    return {Vec3(nearP), glm::normalize(Vec3(farP - nearP))};
}
} // namespace atelier
