/*
 * Runs the Plug hook of each registered step once at initialisation, handing it the container and
 * the level builder; a descriptor without a hook is skipped.
 */
#include "game/level/LevelCreatePlugs.hpp"

#include "game/level/LevelCreate.hpp"
#include "game/play/StepRegistry.hpp"

namespace atelier {
LevelCreatePlugs::LevelCreatePlugs(Container& container, const StepRegistry& steps, LevelCreate& levelCreate)
    : m_container(container), m_steps(steps), m_levelCreate(levelCreate) {}

void LevelCreatePlugs::Initialize() {
    for (const StepDescriptor& step : m_steps.All())
        if (step.Plug) step.Plug(m_container, m_levelCreate);
}
} // namespace atelier
