/*
 * Keeps keys sorted by time and evaluates the curve between the two keys around a given time. The
 * constructor and AddKey both refuse non-finite keys and keep the order, and Evaluate depends on
 * both for its binary search and its division. Tangents are stored with each key but matter only
 * in Hermite mode.
 */
#include "engine/anim/VectorCurve.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckKey(const VectorKey& k) {
    // Infinite tangents are refused too: a step is asked for by the interpolation mode.
    if (!std::isfinite(k.time) || !Finite(k.value) || !Finite(k.inTangent) || !Finite(k.outTangent))
        throw std::invalid_argument(fmt::format("anim: vector key at time {} with value ({}, {}, {}) is not finite",
                                                k.time, k.value.x, k.value.y, k.value.z));
}
} // namespace

VectorCurve::VectorCurve(std::vector<VectorKey> keys, CurveInterpolation mode) : m_keys(std::move(keys)), m_mode(mode) {
    for (const VectorKey& k : m_keys) CheckKey(k);
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const VectorKey& a, const VectorKey& b) { return a.time < b.time; });
}

void VectorCurve::AddKey(const VectorKey& key) {
    CheckKey(key);
    // upper_bound puts a new key after those with the same time. Inside the curve this makes a
    // jump: the earlier key ends the segment before it, and the later one gives the value at that
    // time and starts the next.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const VectorKey& k) { return t < k.time; });
    m_keys.insert(at, key);
}

// Slope between the two neighbours, one-sided at the ends. Keys at times 0, 1 and 3 with x of 0, 2
// and 6 give the middle key (6 - 0) / 3 = 2 per second. A lone key, or neighbours at the same
// time, gives zero instead of a division by zero.
Vec3 VectorCurve::SmoothTangent(const std::vector<VectorKey>& keys, std::size_t i) {
    if (keys.size() < 2) return Vec3(0);
    const std::size_t a = i == 0 ? 0 : i - 1;
    const std::size_t b = i + 1 >= keys.size() ? keys.size() - 1 : i + 1;
    const float dt = keys[b].time - keys[a].time;
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : Vec3(0);
}

void VectorCurve::SmoothTangents() {
    std::vector<Vec3> t(m_keys.size());
    for (std::size_t i = 0; i < m_keys.size(); ++i) t[i] = SmoothTangent(m_keys, i);
    for (std::size_t i = 0; i < m_keys.size(); ++i) m_keys[i].inTangent = m_keys[i].outTangent = t[i];
}

Vec3 VectorCurve::Evaluate(float time) const {
    if (m_keys.empty()) return Vec3(0);
    if (!(time > m_keys.front().time)) return m_keys.front().value; // NaN lands here too
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The early returns leave a time strictly between the first and last key, so next is neither
    // begin nor end. Also a.time <= time < b.time, so dt is above zero.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const VectorKey& k) { return t < k.time; });
    const VectorKey& a = *(next - 1);
    const VectorKey& b = *next;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    switch (m_mode) {
    case CurveInterpolation::Step: return a.value;
    case CurveInterpolation::Linear: return a.value + (b.value - a.value) * s;
    case CurveInterpolation::Hermite: break;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. With dt = 2 and s =
    // 0.5 the result is the mean of the two values plus 0.25 * (a.outTangent - b.inTangent).
    return h00 * a.value + (h10 * dt) * a.outTangent + h01 * b.value + (h11 * dt) * b.inTangent;
}
} // namespace atelier
