#pragma once
// A keyframed rotation: spherical linear interpolation (the short way round) or step between
// neighbouring keys; constant before the first and after the last key.
#include "engine/anim/VectorCurve.hpp"
#include "engine/core/Math.hpp"

#include <vector>

namespace atelier {
struct RotationKey {
    float time = 0;
    Quat value{1, 0, 0, 0};
};

class RotationCurve {
public:
    RotationCurve() = default;
    // Hermite is taken as linear: rotations always slerp.
    explicit RotationCurve(std::vector<RotationKey> keys, CurveInterpolation mode = CurveInterpolation::Linear);

    void AddKey(const RotationKey& key);
    void AddKey(float time, const Quat& value) { AddKey(RotationKey{time, value}); }
    CurveInterpolation Interpolation() const { return m_mode; }
    void SetInterpolation(CurveInterpolation mode) { m_mode = mode; }

    const std::vector<RotationKey>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }
    float LastTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    // Identity for an empty curve.
    Quat Evaluate(float time) const;

private:
    std::vector<RotationKey> m_keys;
    CurveInterpolation m_mode = CurveInterpolation::Linear;
};
} // namespace atelier
