#pragma once
// A slider control: a value clamped to [min, max] that tells its listeners when it really changes.
// On a canvas it shows the value by stretching its fill rect from the left and placing its handle
// (both optional, updated in the canvas's layout pass). It also works on its own, off any node,
// as the value holder that the scene changer drives.
#include "engine/flow/Observable.hpp"
#include "engine/scene/Component.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace atelier {
class RectTransform;

class Slider : public Component {
public:
    explicit Slider(std::string name = "Slider", float min = 0, float max = 1)
        : m_name(std::move(name)), m_min(min), m_max(max), m_value(min) {}

    const std::string& Name() const { return m_name; }
    float Value() const { return m_value.Value(); }
    void SetValue(float v) { m_value.SetValue(std::clamp(v, m_min, m_max)); }
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    float NormalizedValue() const { return m_max > m_min ? (Value() - m_min) / (m_max - m_min) : 0.0f; }
    Observable<float>& OnValueChanged() { return m_value; }

    // The rect whose right edge follows the value (anchors 0..value across its parent) and the
    // handle placed at the value.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    RectTransform* FillRect() const { return m_fillToken.expired() ? nullptr : m_fill; }
    RectTransform* HandleRect() const { return m_handleToken.expired() ? nullptr : m_handle; }
    // Called by the canvas's layout pass.
    void UpdateVisuals();

private:
    std::string m_name;
    float m_min;
    float m_max;
    Observable<float> m_value;
    RectTransform* m_fill = nullptr;
    RectTransform* m_handle = nullptr;
    std::weak_ptr<const void> m_fillToken, m_handleToken;
};
} // namespace atelier
