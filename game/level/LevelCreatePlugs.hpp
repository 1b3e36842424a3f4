#pragma once
// Plugs every registered step's builders into the level builder (the descriptor's Plug hook), so a
// step's builder never has to reach for the level builder itself.
#include "engine/di/IInitializable.hpp"

namespace atelier {
class Container;
class LevelCreate;
class StepRegistry;

class LevelCreatePlugs final : public IInitializable {
public:
    LevelCreatePlugs(Container& container, const StepRegistry& steps, LevelCreate& levelCreate);
    void Initialize() override;

private:
    Container& m_container;
    const StepRegistry& m_steps;
    LevelCreate& m_levelCreate;
};
} // namespace atelier
