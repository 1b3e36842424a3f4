#pragma once
// What the furniture room knows per group: the saved next level, its price, the highest level, the
// saved slot list and the template of a level. It carries out an upgrade: the room places the
// level's piece with its animation, and the slot list and the group's level are saved at once, so
// a restart shows the final state.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "game/types/FurnitureLocation.hpp"
#include "game/meta/furniture/SingleFurniture.hpp"

#include <string>
#include <vector>

namespace atelier {
class EventBus;
class FurnitureConfigRead;
class FurnitureCreate;
class Logger;
class Module_DataSave;

class FurnitureFacade final : public IInitializable, public IDisposable {
public:
    FurnitureFacade(EventBus& bus, Module_DataSave& moduleDataSave, FurnitureConfigRead& configRead, Logger& log);

    // Subscribes to Event_UpgradeFurnitureLevel.
    void Initialize() override;
    void Dispose() override { m_disposables.Clear(); }

    // The room of the main scene registers itself while it lives (null: none).
    void M_Register(FurnitureCreate* create) { m_create = create; }

    int M_FurnitureLevelOf(FurnitureLocation group) const;
    // The m_Price of the entry of the saved level; a group at its maximum has no price and throws.
    int M_PriceOf(FurnitureLocation group) const;
    int M_MaxLevelOf(FurnitureLocation group) const;
    bool M_IsMaxOf(FurnitureLocation group) const { return M_FurnitureLevelOf(group) > M_MaxLevelOf(group); }
    // The saved slot list split at "_".
    std::vector<std::string> M_ListOfFurnitureOf(FurnitureLocation group) const;
    // The configured entry of a level; a level missing from the configuration throws naming it.
    const SingleFurniture& M_EntryOf(FurnitureLocation group, int level) const;
    const std::string& M_ResNameOf(FurnitureLocation group, int level) const { return M_EntryOf(group, level).m_ResName; }

    int M_FurnitureLevelOfLeft() const { return M_FurnitureLevelOf(FurnitureLocation::Left); }
    int M_FurnitureLevelOfMiddle() const { return M_FurnitureLevelOf(FurnitureLocation::Middle); }
    int M_FurnitureLevelOfRight() const { return M_FurnitureLevelOf(FurnitureLocation::Right); }
    int M_PriceOfLeft() const { return M_PriceOf(FurnitureLocation::Left); }
    int M_PriceOfMiddle() const { return M_PriceOf(FurnitureLocation::Middle); }
    int M_PriceOfRight() const { return M_PriceOf(FurnitureLocation::Right); }
    int M_MaxLevelOfLeft() const { return M_MaxLevelOf(FurnitureLocation::Left); }
    int M_MaxLevelOfMiddle() const { return M_MaxLevelOf(FurnitureLocation::Middle); }
    int M_MaxLevelOfRight() const { return M_MaxLevelOf(FurnitureLocation::Right); }
    std::vector<std::string> M_ListOfFurnitureOfLeft() const { return M_ListOfFurnitureOf(FurnitureLocation::Left); }
    std::vector<std::string> M_ListOfFurnitureOfMiddle() const { return M_ListOfFurnitureOf(FurnitureLocation::Middle); }
    std::vector<std::string> M_ListOfFurnitureOfRight() const { return M_ListOfFurnitureOf(FurnitureLocation::Right); }
    const std::string& M_ResNameOfLeft(int level) const { return M_ResNameOf(FurnitureLocation::Left, level); }
    const std::string& M_ResNameOfMiddle(int level) const { return M_ResNameOf(FurnitureLocation::Middle, level); }
    const std::string& M_ResNameOfRight(int level) const { return M_ResNameOf(FurnitureLocation::Right, level); }

    // One upgrade of the group (what Event_UpgradeFurnitureLevel does). A group already at its
    // maximum is left alone with a warning.
    void M_Upgrade(FurnitureLocation group);

private:
    Observable<int>& M_level(FurnitureLocation group) const;
    Observable<std::string>& M_slotList(FurnitureLocation group) const;

    EventBus& m_bus;
    Module_DataSave& m_moduleDataSave;
    FurnitureConfigRead& m_configRead;
    Logger& m_log;
    FurnitureCreate* m_create = nullptr;
    DisposableBag m_disposables;
};
} // namespace atelier
