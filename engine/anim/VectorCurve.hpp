#pragma once
// A keyframed 3-vector (bone positions and scales, camera positions): linear, Hermite (cubic with
// in and out tangents, in value per second) or step interpolation between neighbouring keys;
// constant before the first and after the last key.
#include "engine/core/Math.hpp"

#include <cstddef>
#include <vector>

namespace atelier {
enum class CurveInterpolation { Linear, Hermite, Step };

struct VectorKey {
    float time = 0;
    Vec3 value{0};
    Vec3 inTangent{0};
    Vec3 outTangent{0};
};

class VectorCurve {
public:
    VectorCurve() = default;
    // Keys may come in any order; they are kept sorted by time (equal times keep their order).
    explicit VectorCurve(std::vector<VectorKey> keys, CurveInterpolation mode = CurveInterpolation::Linear);

    void AddKey(const VectorKey& key);
    void AddKey(float time, const Vec3& value) { AddKey(VectorKey{time, value, Vec3(0), Vec3(0)}); }
    CurveInterpolation Interpolation() const { return m_mode; }
    void SetInterpolation(CurveInterpolation mode) { m_mode = mode; }
    // Tangents from the neighbouring keys (Catmull-Rom), for Hermite curves authored without them.
    void SmoothTangents();
    static Vec3 SmoothTangent(const std::vector<VectorKey>& keys, std::size_t i);

    const std::vector<VectorKey>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }
    float LastTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    // Zero for an empty curve.
    Vec3 Evaluate(float time) const;

private:
    std::vector<VectorKey> m_keys;
    CurveInterpolation m_mode = CurveInterpolation::Linear;
};
} // namespace atelier
