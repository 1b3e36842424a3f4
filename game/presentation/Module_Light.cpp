/*
 * Sets the stage light's rotation and the renderer's shadow distance together, from a single
 * Choice. ChangeLight takes the normal light or looks up the current level's first step, and
 * Choose turns that into an index into the four rotations plus a distance. The step list is parsed
 * again on each call that needs it, so no result is carried over from one level to the next.
 */
#include "game/presentation/Module_Light.hpp"

#include "engine/render/DirectionalLight.hpp"
#include "engine/render/RenderBackend.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/StepEntry.hpp"
#include "game/play/StepRegistry.hpp"

namespace atelier {
Module_Light::Module_Light(StageRigObjects& stage, RenderBackend& renderer, LevelFacade& levelFacade,
                           const StepRegistry& steps)
    : m_stage(stage), m_renderer(renderer), m_levelFacade(levelFacade), m_steps(steps),
      m_lightConfigs(DefaultLightConfigs()) {}

const std::array<LightConfig, 4>& Module_Light::DefaultLightConfigs() {
    static const std::array<LightConfig, 4> configs{{
        {Vec3(33.973f, -12.954f, 9.719f)},
        {Vec3(32.709f, -36.606f, -11.876f)},
        {Vec3(41.024f, -20.94f, -14.099f)},
        {Vec3(59.429f, -47.837f, -11.31f)},
    }};
    return configs;
}

Module_Light::Choice Module_Light::Choose(bool useNormalLight, const StepDescriptor* firstStep) {
    // An unregistered first step arrives here as null and gets the same result as the normal
    // light.
    if (useNormalLight || !firstStep) return {0, 10.0f};
    return {firstStep->Light.config, firstStep->Light.shadowDistance};
}

void Module_Light::ChangeLight(bool useNormalLight) {
    // The normal light never needs the level, so it also works before any level is chosen.
    const Choice choice = Choose(useNormalLight, useNormalLight ? nullptr : M_firstStep());
    // The array has four entries, so a step's config must be 0 to 3.
    const Vec3& rot = m_lightConfigs[static_cast<std::size_t>(choice.config)].Rot;
    m_stage.light.GetNode().SetRotation(EulerDegrees(rot.x, rot.y, rot.z));
    m_renderer.Settings().shadowDistance = choice.shadowDistance;
}

const StepDescriptor* Module_Light::M_firstStep() const {
    // The code before the first "+" of the level's first entry, as the level builder reads it.
    return m_steps.Find(ParseStepList(m_levelFacade.NowLevelConfig().StepStr, "light: step list of the level")
                            .front()
                            .CodeNumber());
}
} // namespace atelier
