#pragma once
// A raw image control: a texture (later) drawn tinted by a colour; the alpha is what fades animate.
#include "engine/core/Math.hpp"

#include <string>

namespace atelier {
class RawImage {
public:
    explicit RawImage(std::string name = "RawImage", Color color = Color(1, 1, 1, 1))
        : m_name(std::move(name)), m_color(color) {}
    const std::string& Name() const { return m_name; }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

private:
    std::string m_name;
    Color m_color;
    bool m_raycastTarget = true;
};
} // namespace atelier
