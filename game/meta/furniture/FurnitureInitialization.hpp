#pragma once
// Prepares the saved furniture data at start-up: each group's slot list always holds four slots
// (an empty or short list gets empty slots, -1, appended), so the room and the upgrades can index
// every slot.
#include "engine/di/IInitializable.hpp"

namespace atelier {
class Module_DataSave;

class FurnitureInitialization : public IInitializable {
public:
    explicit FurnitureInitialization(Module_DataSave& moduleDataSave) : m_moduleDataSave(moduleDataSave) {}

    void Initialize() override;

private:
    Module_DataSave& m_moduleDataSave;
};
} // namespace atelier
