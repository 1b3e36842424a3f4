/*
 * Runs one and the same repair over the three groups' saved slot lists, handing over the
 * observables themselves rather than copies of their text.
 */
#include "game/meta/furniture/FurnitureInitialization.hpp"

#include "game/content/Module_DataSave.hpp"
#include "game/content/SaveRepairs.hpp"

namespace atelier {
void FurnitureInitialization::Initialize() {
    SaveRepairs::RepairFurnitureSlotList(m_moduleDataSave.M_ListOfFurnitureShowOfLeft());
    SaveRepairs::RepairFurnitureSlotList(m_moduleDataSave.M_ListOfFurnitureShowOfMiddle());
    SaveRepairs::RepairFurnitureSlotList(m_moduleDataSave.M_ListOfFurnitureShowOfRight());
}
} // namespace atelier
