/*
 * Reads the owned ids of a category afresh from the saved text on each call. The five named
 * getters forward to M_IDListOf, which picks the list through OwnedListOf and splits it, so no
 * copy is kept that could go stale.
 */
#include "game/meta/StoreFacade.hpp"

#include "game/content/Module_DataSave.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/OwnedUnlockList.hpp"

namespace atelier {
StoreFacade::StoreFacade(Module_DataSave& dataSave, UnlockObjConfigRead& unlockObjConfigRead)
    : m_moduleDataSave(dataSave), m_unlockObjConfigRead(unlockObjConfigRead) {}

std::vector<std::string> StoreFacade::M_IDListOfTools() const { return M_IDListOf(UnlockCategory::Tools); }
std::vector<std::string> StoreFacade::M_IDListOfPaintColor() const { return M_IDListOf(UnlockCategory::PaintColor); }
std::vector<std::string> StoreFacade::M_IDListOfBrushTexture() const { return M_IDListOf(UnlockCategory::BrushTexture); }
std::vector<std::string> StoreFacade::M_IDListOfPearl() const { return M_IDListOf(UnlockCategory::Pearl); }
std::vector<std::string> StoreFacade::M_IDListOfNailTexture() const { return M_IDListOf(UnlockCategory::NailTexture); }

std::vector<std::string> StoreFacade::M_IDListOf(UnlockCategory category) const {
    return SplitIdList(OwnedListOf(m_moduleDataSave, category).Value());
}

std::vector<std::string> StoreFacade::SplitIdList(std::string_view list) {
    std::vector<std::string> ids;
    while (!list.empty()) {
        const std::size_t plus = list.find('+');
        // Without a further "+", plus is npos and the part is the whole rest.
        const std::string_view part = list.substr(0, plus);
        if (!part.empty()) ids.emplace_back(part);
        if (plus == std::string_view::npos) break;
        // Drops the part and its "+": "4_1_1++5_2" yields two ids, and a trailing "+" leaves an
        // empty rest that ends the loop.
        list.remove_prefix(plus + 1);
    }
    return ids;
}
} // namespace atelier
