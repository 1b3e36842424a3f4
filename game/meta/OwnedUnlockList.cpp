/*
 * Maps a category to its saved id list and forms the text of a list grown by one id.
 */
#include "game/meta/OwnedUnlockList.hpp"

#include "game/content/Module_DataSave.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
// The result is a reference to the observable, so a caller can read it or change it in place.
Observable<std::string>& OwnedListOf(Module_DataSave& dataSave, UnlockCategory category) {
    switch (category) {
    case UnlockCategory::Tools: return dataSave.M_ListOfUnlockObjOfTools();
    case UnlockCategory::PaintColor: return dataSave.M_ListOfUnlockObjOfPaintColor();
    case UnlockCategory::BrushTexture: return dataSave.M_ListOfUnlockObjOfBrushTexture();
    case UnlockCategory::Pearl: return dataSave.M_ListOfUnlockObjOfPearl();
    case UnlockCategory::NailTexture: return dataSave.M_ListOfUnlockObjOfNailTexture();
    }
    throw std::logic_error(fmt::format("unlockables: category {} has no owned list", static_cast<int>(category)));
}

// "4_1_1" and "5_2" give "4_1_1+5_2"; an id already in the list is appended again.
std::string AppendedIdList(const std::string& list, const std::string& id) { return list.empty() ? id : list + "+" + id; }
} // namespace atelier
