/*
 * Turns a time into a rotation, using keys held in time order at unit length. The constructor and
 * AddKey pass keys through the same check and keep that order. Evaluate needs it for its binary
 * search, and unit length for the slerp.
 */
#include "engine/anim/RotationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
RotationKey Checked(RotationKey k) {
    const float len = glm::length(glm::vec4(k.value.x, k.value.y, k.value.z, k.value.w));
    // A NaN time would break the ordering that sorting and searching need; a near-zero length
    // cannot be normalised.
    if (!std::isfinite(k.time) || !std::isfinite(len) || len < 1e-6f)
        throw std::invalid_argument(fmt::format("anim: rotation key at time {} is not a usable quaternion ({}, {}, {}, {})",
                                                k.time, k.value.x, k.value.y, k.value.z, k.value.w));
    k.value = k.value / len; // authored data is rarely exactly unit length
    return k;
}
} // namespace

RotationCurve::RotationCurve(std::vector<RotationKey> keys, CurveInterpolation mode) : m_mode(mode) {
    m_keys.reserve(keys.size());
    for (const RotationKey& k : keys) m_keys.push_back(Checked(k));
    // Stable, so keys at equal times keep their given order, matching AddKey, which inserts after
    // equals.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const RotationKey& a, const RotationKey& b) { return a.time < b.time; });
}

void RotationCurve::AddKey(const RotationKey& key) {
    RotationKey k = Checked(key);
    // Keys mostly come in time order: after the last one is where the search would put it.
    if (m_keys.empty() || !(k.time < m_keys.back().time)) {
        m_keys.push_back(k);
        return;
    }
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), k.time,
                               [](float t, const RotationKey& r) { return t < r.time; });
    m_keys.insert(at, k);
}

Quat RotationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return Quat(1, 0, 0, 0);
    // Negated so that a NaN time also returns here.
    if (!(time > m_keys.front().time)) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const RotationKey& k) { return t < k.time; });
    const RotationKey& a = *(next - 1);
    const RotationKey& b = *next;
    if (m_mode == CurveInterpolation::Step) return a.value;
    // The search leaves a.time <= time < b.time, so the divisor is never zero, even with duplicate
    // times. Keys at 1 and 3 give 0.25 at 1.5.
    const float s = (time - a.time) / (b.time - a.time);
    return glm::slerp(a.value, b.value, s); // glm takes the shorter arc
}
} // namespace atelier
