#pragma once
// A slider control: a value clamped to [min, max] that tells its listeners when it really changes.
#include "engine/flow/Observable.hpp"

#include <algorithm>
#include <string>

namespace atelier {
class Slider {
public:
    explicit Slider(std::string name = "Slider", float min = 0, float max = 1)
        : m_name(std::move(name)), m_min(min), m_max(max), m_value(min) {}

    const std::string& Name() const { return m_name; }
    float Value() const { return m_value.Value(); }
    void SetValue(float v) { m_value.SetValue(std::clamp(v, m_min, m_max)); }
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    Observable<float>& OnValueChanged() { return m_value; }

private:
    std::string m_name;
    float m_min;
    float m_max;
    Observable<float> m_value;
};
} // namespace atelier
