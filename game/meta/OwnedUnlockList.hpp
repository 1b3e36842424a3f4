#pragma once
// Which saved id list holds the owned objects of a category.
#include "engine/flow/Observable.hpp"
#include "game/types/UnlockCategory.hpp"

#include <string>

namespace atelier {
class Module_DataSave;

// "M_ListOfUnlockObjOfTools" for tools, and so on; ids joined by "+", "" for none.
Observable<std::string>& OwnedListOf(Module_DataSave& dataSave, UnlockCategory category);
// The list with `id` appended: the id alone when the list was empty, else list + "+" + id.
std::string AppendedIdList(const std::string& list, const std::string& id);
} // namespace atelier
