/*
 * Fits the shadow map's box around the part of the camera's view that receives shadows. Fit
 * encloses that slice in a sphere, snaps the sphere's centre to the texel grid as seen from the
 * light, and builds the light's matrices from the result. A sphere is used because its size does
 * not depend on which way the camera faces.
 */
#include "engine/render/ShadowFrustum.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace atelier {
ShadowFrustum ShadowFrustum::Fit(const Camera& camera, float aspect, const Vec3& lightDirection,
                                 float shadowDistance, int mapSize) {
    const Node& n = camera.GetNode();
    const Vec3 eye = n.Position(), fwd = n.Forward(), up = n.Up(), right = n.Right();
    const float nearD = camera.NearClip();
    // Keeps the slice at least 0.01 deep: with a near plane of 0.3, a shadow distance of 0 gives
    // 0.31.
    const float farD = std::max(nearD + 0.01f, std::min(camera.FarClip(), shadowDistance));

    // The eight corners of the view slice.
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 2; ++i) {
        const float d = i == 0 ? nearD : farD;
        float h, w;
        if (camera.Orthographic()) {
            h = camera.OrthographicSize();
            w = h * aspect;
        } else {
            h = std::tan(glm::radians(camera.FieldOfView()) * 0.5f) * d;
            w = h * aspect;
        }
        const Vec3 c = eye + fwd * d;
        corners[static_cast<std::size_t>(i * 4 + 0)] = c + up * h + right * w;
        corners[static_cast<std::size_t>(i * 4 + 1)] = c + up * h - right * w;
        corners[static_cast<std::size_t>(i * 4 + 2)] = c - up * h + right * w;
        corners[static_cast<std::size_t>(i * 4 + 3)] = c - up * h - right * w;
    }
    Vec3 centre(0);
    for (auto& c : corners)
        centre += c;
    centre /= 8.0f;
    float radius = 0;
    for (auto& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    // Rounded up so the box keeps its size, and its texels their world size, as the view turns.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const Vec3 dir = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses z.
    const Vec3 lightUp = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));

    // Snap the centre to the texel grid of the light's view.
    Mat4 view = glm::lookAt(Vec3(0), dir, lightUp);
    // This view sits at the world origin, so its grid stays put while the camera moves. With
    // radius 8 and a 2048 map a texel is 0.0078125, and x = 0.02 snaps to 0.015625.
    Vec3 ls = Vec3(view * Vec4(centre, 1.0f));
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    centre = Vec3(glm::inverse(view) * Vec4(ls, 1.0f));

    // The eye stands CasterReach in front of the sphere, so depth 0 is there and the far plane, 2
    // * radius + CasterReach, touches the sphere's far side.
    const Vec3 lightEye = centre - dir * (radius + CasterReach);
    view = glm::lookAt(lightEye, centre, lightUp);
    const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + CasterReach);
    ShadowFrustum f;
    f.lightViewProjection = proj * view;
    f.texelWorldSize = texel;
    f.centre = centre;
    f.radius = radius;
    return f;
}
} // namespace atelier
