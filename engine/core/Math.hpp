#pragma once
// Math aliases over glm, so engine and game speak one vocabulary.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace atelier {
inline constexpr float kPi = 3.14159265f;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

inline Quat EulerDegrees(float x, float y, float z) { return Quat(glm::radians(Vec3(x, y, z))); }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// A blend of two colours, alpha included.
inline Color Mix(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// A blend of two colours, opaque whatever their alphas.
inline Color MixOpaque(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 1};
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (target - current > maxDelta) return current + maxDelta;
    if (current - target > maxDelta) return current - maxDelta;
    return target;
}
} // namespace atelier
