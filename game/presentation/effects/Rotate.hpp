#pragma once
// Spins its node about the vertical axis at 100 degrees per second, starting from the world angles
// the node had when it was created (a coin of the VIP money, a showcased object).
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace atelier {
class Rotate : public Component {
public:
    static constexpr float DegreesPerSecond = 100.0f;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    Vec3 m_euler{0.0f};
};
} // namespace atelier
