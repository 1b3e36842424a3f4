/*
 * Poses the pieces of a burst from one shared age, so no position or angle accumulates between
 * frames. Enabling the node resets the age and applies the first pose at once. Update then
 * advances the age until Duration() has passed, after which the last pose stays until the next
 * enable.
 */
#include "game/presentation/effects/EffectBurst.hpp"

#include "engine/flow/Ease.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>

namespace atelier {
namespace {
float Unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

float EffectBurst::Duration() const {
    float latest = 0;
    for (const Piece& p : m_pieces) latest = std::max(latest, p.delay);
    // The last piece to leave sets the end: with flyTime 0.9, fadeDelay 0.7, fadeTime 0.7 and a
    // latest delay of 0.15 this gives 0.15 + max(0.9, 1.4) = 1.55 seconds.
    return latest + std::max(m_timing.flyTime, m_timing.fadeDelay + m_timing.fadeTime);
}

void EffectBurst::OnEnable() {
    m_age = 0;
    m_playing = true;
    M_apply();
}

void EffectBurst::Update(float dt) {
    if (!m_playing) return;
    m_age += dt;
    M_apply();
    if (m_age >= Duration()) m_playing = false;
}

void EffectBurst::M_apply() {
    for (const Piece& p : m_pieces) {
        const float t = std::max(0.0f, m_age - p.delay);
        const float fly = EvaluateEase(Ease::OutCubic, m_timing.flyTime > 0 ? Unit(t / m_timing.flyTime) : 1.0f);
        const float grow = EvaluateEase(Ease::OutBack, Unit(t / 0.3f));
        const float fade = m_timing.fadeTime > 0 ? Unit((t - m_timing.fadeDelay) / m_timing.fadeTime) : 0.0f;
        p.node->SetLocalPosition(Vec3(p.direction * (p.reach * fly), 0.0f));
        p.node->SetLocalScale(Vec3(p.size * (0.4f + 0.6f * grow)));
        p.node->SetLocalEulerDegrees(Vec3(0, 0, p.spin * t));
        // A piece waiting for its turn stays hidden in the centre.
        p.graphic->SetAlpha(m_age < p.delay ? 0.0f : 1.0f - fade);
    }
    if (m_glow) {
        // The glow ignores piece delays and is done at 90 % of flyTime, having swollen from 0.2 to
        // 1.4 times m_glowSize.
        const float g = Unit(m_age / (m_timing.flyTime * 0.9f));
        m_glow->SetLocalScale(Vec3(m_glowSize * (0.2f + 1.2f * EvaluateEase(Ease::OutQuad, g))));
        m_glowGraphic->SetAlpha(0.85f * (1.0f - EvaluateEase(Ease::InQuad, g)));
    }
}
} // namespace atelier
