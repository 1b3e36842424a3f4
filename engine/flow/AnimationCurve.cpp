/*
 * Builds keyframe lists that stay finite and sorted by time, then samples them with cubic Hermite
 * segments. The constructor and AddKey both check keys first, and Evaluate's binary search relies
 * on the order they keep.
 */
#include "engine/flow/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// Tangents are not checked, since an infinite one validly marks a step. A NaN time would break the
// ordering that the sort and searches need.
void CheckKey(const Keyframe& k) {
    if (!std::isfinite(k.time) || !std::isfinite(k.value))
        throw std::invalid_argument("flow: AnimationCurve key at time " + std::to_string(k.time) +
                                    " with value " + std::to_string(k.value) + " is not finite");
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    for (const Keyframe& k : m_keys)
        CheckKey(k);
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    CheckKey(key);
    // Lands after keys of equal time, matching the stable sort in the constructor.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (std::isnan(time)) return m_keys.front().value;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // First key strictly after `time`; the segment starts one before it.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The range checks above leave front.time < time < back.time, so both neighbours exist and dt
    // is above zero even with duplicate times.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. Linear(0, 0, 2, 4)
    // has slope 2; at time 0.5, s = 0.25 and the terms give 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
} // namespace atelier
