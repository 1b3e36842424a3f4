#pragma once
// A praise word's life: it pops in from small with an overshoot, holds, floats up while it fades,
// and then destroys its own node, so nobody has to keep track of it. It scales relative to the
// scale its node has when it starts (the effect panel sets that after instantiating).
#include "engine/scene/Component.hpp"

namespace atelier {
class FadeGroup;

class EffectPop : public Component {
public:
    struct Timing {
        float popTime = 0.35f;  // from 30 % to full size
        float holdTime = 0.45f; // at full size
        float fadeTime = 0.5f;  // rising and fading out
        float rise = 60.0f;     // distance risen while fading, in the parent's units
    };

    EffectPop() = default;
    explicit EffectPop(Timing timing) : m_timing(timing) {}

    float Lifetime() const { return m_timing.popTime + m_timing.holdTime + m_timing.fadeTime; }
    float Age() const { return m_age; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void M_apply();

    Timing m_timing;
    float m_age = 0;
    float m_baseScale = 1;
    float m_baseY = 0;
    bool m_destroyed = false;
};
} // namespace atelier
