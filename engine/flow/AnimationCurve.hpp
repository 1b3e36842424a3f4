#pragma once
// A curve of keyframes (time, value, in and out tangents) evaluated by cubic Hermite interpolation
// between neighbouring keys; constant before the first and after the last key. Designers author the
// ease curves of the settings assets this way, and tweens accept one in place of an ease (then the
// curve maps normalised time 0..1 to progress). An infinite tangent makes its segment a step.
#include <vector>

namespace atelier {
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth-step from v0 to v1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    std::size_t Length() const { return m_keys.size(); }
    bool Empty() const { return m_keys.empty(); }

    // 0 for an empty curve.
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> m_keys;
};
} // namespace atelier
