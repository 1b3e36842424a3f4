/*
 * Drives scale, height and opacity from one age, then removes the node when Lifetime() is reached.
 * Start has to record the base scale and height before the first M_apply, because M_apply
 * overwrites both on the node.
 */
#include "game/presentation/effects/EffectPop.hpp"

#include "engine/flow/Ease.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/FadeGroup.hpp"

#include <algorithm>

namespace atelier {
void EffectPop::Start() {
    m_baseScale = GetNode().LocalScale().x;
    m_baseY = GetNode().LocalPosition().y;
    M_apply();
}

void EffectPop::Update(float dt) {
    if (m_destroyed) return;
    m_age += dt;
    M_apply();
    if (m_age >= Lifetime()) {
        // Set before the destroy call, so a further Update returns early instead of destroying
        // twice.
        m_destroyed = true;
        GetNode().GetScene().Destroy(GetNode());
    }
}

void EffectPop::M_apply() {
    Node& node = GetNode();
    const float pop = m_timing.popTime > 0 ? std::clamp(m_age / m_timing.popTime, 0.0f, 1.0f) : 1.0f;
    const float scale = m_baseScale * (0.3f + 0.7f * EvaluateEase(Ease::OutBack, pop));
    node.SetLocalScale(Vec3(scale));

    const float fadeStart = m_timing.popTime + m_timing.holdTime;
    // With the default timing the fade runs from 0.8 to 1.3 seconds; at 1.05 it is 0.5, which
    // gives a rise of 45 and an alpha of 0.75.
    const float fade = m_timing.fadeTime > 0 ? std::clamp((m_age - fadeStart) / m_timing.fadeTime, 0.0f, 1.0f)
                                             : (m_age >= fadeStart ? 1.0f : 0.0f);
    Vec3 p = node.LocalPosition();
    p.y = m_baseY + m_timing.rise * EvaluateEase(Ease::OutQuad, fade);
    node.SetLocalPosition(p);
    if (auto* group = node.GetComponent<FadeGroup>()) group->SetAlpha(1.0f - EvaluateEase(Ease::InQuad, fade));
}
} // namespace atelier
