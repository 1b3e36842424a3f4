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
class StepRegistry;
struct StepDescriptor;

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

    Module_Light(StageRigObjects& stage, RenderBackend& renderer, LevelFacade& levelFacade, const StepRegistry& steps);

    // True: the normal light (config 0, shadows to 10). False: the light of the current level's
    // first step (its step list is read now).
    void ChangeLight(bool useNormalLight);

    const std::array<LightConfig, 4>& LightConfigs() const { return m_lightConfigs; }

    // The four set-ups in config order; the normal light is config 0.
    static const std::array<LightConfig, 4>& DefaultLightConfigs();
    // The light the level's first step asks for (its descriptor's Light); the normal light when
    // asked for it, or when that step is not registered.
    static Choice Choose(bool useNormalLight, const StepDescriptor* firstStep);

private:
    const StepDescriptor* M_firstStep() const;

    StageRigObjects& m_stage;
    RenderBackend& m_renderer;
    LevelFacade& m_levelFacade;
    const StepRegistry& m_steps;
    std::array<LightConfig, 4> m_lightConfigs;
};
} // namespace atelier
