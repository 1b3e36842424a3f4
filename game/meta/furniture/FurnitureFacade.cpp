/*
 * Looks up a group's saved level, saved slot list and configured entries, and carries out an
 * upgrade when its event arrives. The saved level is the next one to buy, not the last one bought,
 * so a group is finished once that level exceeds the number of configured ones. An upgrade reads
 * the level and its entry, hands the placement to the registered room, then writes the slot list
 * and finally the level.
 */
#include "game/meta/furniture/FurnitureFacade.hpp"

#include "engine/core/Log.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/meta/furniture/FurnitureConfigRead.hpp"
#include "game/meta/furniture/FurnitureCreate.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
FurnitureFacade::FurnitureFacade(EventBus& bus, Module_DataSave& moduleDataSave, FurnitureConfigRead& configRead, Logger& log)
    : m_bus(bus), m_moduleDataSave(moduleDataSave), m_configRead(configRead), m_log(log) {}

void FurnitureFacade::Initialize() {
    m_disposables += m_bus.Subscribe<Event_UpgradeFurnitureLevel>(
        [this](const Event_UpgradeFurnitureLevel& e) { M_Upgrade(e.m_Location); });
}

// A value outside the three groups also ends at Left's level, since the switch falls out to the
// last return.
Observable<int>& FurnitureFacade::M_level(FurnitureLocation group) const {
    switch (group) {
    case FurnitureLocation::Middle: return m_moduleDataSave.M_FurnitureLevelOfMiddle();
    case FurnitureLocation::Right: return m_moduleDataSave.M_FurnitureLevelOfRight();
    case FurnitureLocation::Left: break;
    }
    return m_moduleDataSave.M_FurnitureLevelOfLeft();
}

Observable<std::string>& FurnitureFacade::M_slotList(FurnitureLocation group) const {
    switch (group) {
    case FurnitureLocation::Middle: return m_moduleDataSave.M_ListOfFurnitureShowOfMiddle();
    case FurnitureLocation::Right: return m_moduleDataSave.M_ListOfFurnitureShowOfRight();
    case FurnitureLocation::Left: break;
    }
    return m_moduleDataSave.M_ListOfFurnitureShowOfLeft();
}

int FurnitureFacade::M_FurnitureLevelOf(FurnitureLocation group) const { return M_level(group).Value(); }

// The count serves as the highest level, which holds as long as the keys run from 1 without gaps:
// with five entries, levels 1 to 5 can be bought and a saved 6 means finished.
int FurnitureFacade::M_MaxLevelOf(FurnitureLocation group) const {
    return static_cast<int>(m_configRead.Config().ListOf(group).size());
}

int FurnitureFacade::M_PriceOf(FurnitureLocation group) const { return M_EntryOf(group, M_FurnitureLevelOf(group)).m_Price; }

const SingleFurniture& FurnitureFacade::M_EntryOf(FurnitureLocation group, int level) const {
    const auto& list = m_configRead.Config().ListOf(group);
    const auto it = list.find(level);
    if (it == list.end())
        throw std::out_of_range(fmt::format("furniture: {} group has no level {} (configured 1..{})", ToString(group), level,
                                            list.size()));
    return it->second;
}

// Empty parts are kept: "2_-1" gives 2 and -1, while an empty text gives one empty string, so the
// result has at least one part.
std::vector<std::string> FurnitureFacade::M_ListOfFurnitureOf(FurnitureLocation group) const {
    std::vector<std::string> parts;
    const std::string& text = M_slotList(group).Value();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('_', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

void FurnitureFacade::M_Upgrade(FurnitureLocation group) {
    const int level = M_FurnitureLevelOf(group);
    if (level > M_MaxLevelOf(group)) {
        // A press that raced the refresh; the button shows MAX and ignores presses.
        m_log.Warning(fmt::format("furniture: {} group is already at its highest level {}", ToString(group), M_MaxLevelOf(group)));
        return;
    }
    // The lookup throws for a level missing from the configuration, and does so before the room or
    // the save has changed.
    const int slot = M_EntryOf(group, level).m_Location;
    if (m_create) m_create->M_InvokeCreate(FurnitureCreate::SingleFurniture{group, slot, level});

    // With level 2 going to slot 1, "1_-1_-1_-1" becomes "1_2_-1_-1" and the saved level becomes
    // 3. A list too short for the slot is first padded with -1, so the assignment has an element
    // to replace.
    std::vector<std::string> slots = M_ListOfFurnitureOf(group);
    while (static_cast<int>(slots.size()) <= slot) slots.emplace_back("-1");
    slots[static_cast<std::size_t>(slot)] = std::to_string(level);
    std::string joined;
    for (std::size_t i = 0; i < slots.size(); ++i) joined += (i ? "_" : "") + slots[i];
    M_slotList(group).SetValue(joined);
    M_level(group).SetValue(level + 1);
}
} // namespace atelier
