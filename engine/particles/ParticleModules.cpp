#include "engine/particles/ParticleModules.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>

namespace atelier {
float ParticleFloat::Evaluate(Random& rng) const {
    // Constants draw nothing, so making a value constant does not shift the other draws' sequence.
    return IsConstant() ? min : rng.Range(std::min(min, max), std::max(min, max));
}

Color ParticleColor::Evaluate(Random& rng) const {
    if (!random) return a;
    const float t = rng.Value();
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
} // namespace atelier
