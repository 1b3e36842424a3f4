#pragma once
// The store panel's view of the collection: the owned ids of each category, in the order they were
// gained.
#include "game/content/Module_DataSave.hpp"
#include "game/types/SingleUnlockObj.hpp"
#include "game/types/UnlockCategory.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class StoreFacade {
public:
    // What a panel hands to the store to show first.
    using SingleUnlockObj = atelier::SingleUnlockObj;

    StoreFacade(Module_DataSave& dataSave, UnlockObjConfigRead& unlockObjConfigRead);

    std::vector<std::string> M_IDListOfTools() const;
    std::vector<std::string> M_IDListOfPaintColor() const;
    std::vector<std::string> M_IDListOfBrushTexture() const;
    std::vector<std::string> M_IDListOfPearl() const;
    std::vector<std::string> M_IDListOfNailTexture() const;
    std::vector<std::string> M_IDListOf(UnlockCategory category) const;

    // A saved id list split at "+"; the empty list is no ids, not one empty id, and an empty part
    // left by a damaged save is skipped rather than shown as a blank slot.
    static std::vector<std::string> SplitIdList(std::string_view list);

private:
    Module_DataSave& m_moduleDataSave;
    UnlockObjConfigRead& m_unlockObjConfigRead;
};
} // namespace atelier
