#pragma once
// The sun of the stage: it shines along its node's forward axis (+z). The renderer uses the first
// active one it finds. Shadows come from a shadow map that covers the camera's view up to the
// shadow distance of RenderSettings.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"

namespace atelier {
enum class LightShadows { None, Hard, Soft };

class DirectionalLight : public Component {
public:
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float i) { m_intensity = i < 0 ? 0 : i; }
    // 0 = shadows invisible, 1 = shadowed areas get no direct light at all.
    float ShadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float s) { m_shadowStrength = Clamp01(s); }
    LightShadows Shadows() const { return m_shadows; }
    void SetShadows(LightShadows s) { m_shadows = s; }
    // Direction the light travels, in world space.
    Vec3 Direction() const { return glm::normalize(GetNode().Forward()); }

private:
    Color m_color{1.0f, 0.96f, 0.9f, 1.0f};
    float m_intensity = 1.0f;
    float m_shadowStrength = 0.6f;
    LightShadows m_shadows = LightShadows::Soft;
};
} // namespace atelier
