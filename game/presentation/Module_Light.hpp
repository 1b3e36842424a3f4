#pragma once
// Turns the stage's sun and the shadow distance to suit the kind of level: the normal light in the
// shop and for most steps, and steeper, tighter-shadowed light for the table close-ups (necklace,
// puzzle, nails), where a long shadow range would smear the small shadows.
#include "engine/core/Math.hpp"
#include "game/presentation/StageRigObjects.hpp"

#include <array>

namespace atelier {
class LevelFacade;
class RenderBackend;

// One light set-up: the sun's world rotation as Euler angles in degrees.
struct LightConfig {
    Vec3 Rot{0};
};

class Module_Light {
public:
    // The light and shadow distance for a level, by what ChangeLight is asked.
    struct Choice {
        int config = 0;
        float shadowDistance = 10.0f;
        bool operator==(const Choice&) const = default;
    };

    Module_Light(StageRigObjects& stage, RenderBackend& renderer, LevelFacade& levelFacade);

    // True: the normal light (config 0, shadows to 10). False: the light of the current level's
    // first step (its step list is read now).
    void ChangeLight(bool useNormalLight);

    const std::array<LightConfig, 4>& LightConfigs() const { return m_lightConfigs; }

    // The four set-ups in config order; the normal light is config 0.
    static const std::array<LightConfig, 4>& DefaultLightConfigs();
    // The rule by step code: 8 (nail dyeing) -> 3 and 0.15, 7 (puzzle) -> 2 and 3, 6 (necklace)
    // -> 1 and 3, anything else -> 0 and 10; the normal light ignores the code.
    static Choice Choose(bool useNormalLight, int firstStepCode);

private:
    int M_firstStepCode() const;

    StageRigObjects& m_stage;
    RenderBackend& m_renderer;
    LevelFacade& m_levelFacade;
    std::array<LightConfig, 4> m_lightConfigs;
};
} // namespace atelier
