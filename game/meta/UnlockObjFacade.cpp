/*
 * Moves the player through three routes of collectables. Each route pairs a fixed list of ids with
 * two saved values: the 1-based index of the object on offer, -1 when none is left, and a status
 * string with one character per object, '0' for locked and '1' for unlocked. M_route bundles
 * these, and the per-route methods are thin wrappers over shared steps: getting an object marks it
 * and then advances the index, losing it only advances. The progress bar adds a saved percentage,
 * whose growth per level is chosen in M_GetUnlockPercentInfo and applied in M_AddUnlockPercent.
 */
#include "game/meta/UnlockObjFacade.hpp"

#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/content/SaveRepairs.hpp"
#include "game/meta/OwnedUnlockList.hpp"
#include "game/types/UnlockCategory.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
template <class Entry> std::vector<std::string> IdsOf(const std::map<int, Entry>& list) {
    // The reader guarantees the positions 1..N; the map keeps them in order.
    std::vector<std::string> ids;
    ids.reserve(list.size());
    for (const auto& [position, entry] : list) ids.push_back(entry.m_Id);
    return ids;
}

// Signed on purpose: the saved index can be -1, which would turn into a huge number if compared
// with a size_t.
int CountOf(const std::vector<std::string>& ids) { return static_cast<int>(ids.size()); }
} // namespace

UnlockObjFacade::UnlockObjFacade(Module_DataSave& dataSave, UnlockObjConfigRead& unlockObjConfigRead,
                                 Module_IdConvertResName& idConvertResName, Logger& log)
    : m_moduleDataSave(dataSave), m_unlockObjConfigRead(unlockObjConfigRead), m_moduleIdConvertResName(idConvertResName),
      m_log(log) {}

// The lists must be loaded before this runs, because their lengths decide how far the status
// strings are padded.
void UnlockObjFacade::Initialize() { InitSaveData(); }

void UnlockObjFacade::InitSaveData() {
    // Objects added to a list since the last run start locked; earlier unlocks keep their places.
    for (Route route : {Route::ProgressBar, Route::ModelsTake, Route::OneOf3}) {
        RouteData data = M_route(route);
        SaveRepairs::PadUnlockStatus(data.status, CountOf(data.ids));
    }
}

// --- The pure rules ----------------------------------------------------------------------------
bool UnlockObjFacade::HasLockedObject(const std::string& status, int count) {
    // Characters beyond `count` are ignored: "110" with count 2 has its only '0' at offset 2,
    // which is not below the end, so nothing is locked. When there is no '0', find returns npos,
    // which is not below the end either.
    const std::size_t end = std::min(status.size(), static_cast<std::size_t>(std::max(count, 0)));
    return status.find('0') < end;
}

// The 1-based index of the current object is also the 0-based offset of the one after it, so the
// search starts there without adding 1. With "0100" and count 4, index 3 finds offset 3 and gives
// 4; index 4 finds nothing, wraps to offset 0 and gives 1. With "1011", index 2 wraps back to
// itself, so the last locked object stays on offer. An index of -1 is clamped to 0 and searches
// from the start.
int UnlockObjFacade::NextIndex(const std::string& status, int count, int index) {
    if (!HasLockedObject(status, count)) return -1;
    const std::size_t end = std::min(status.size(), static_cast<std::size_t>(count));
    const std::size_t after = static_cast<std::size_t>(std::clamp(index, 0, count));
    // After the current object first, then wrapping round to it.
    std::size_t found = status.find('0', after);
    if (found >= end) found = status.find('0');
    return static_cast<int>(found) + 1;
}

// --- Routes --------------------------------------------------------------------------------------
UnlockObjFacade::RouteData UnlockObjFacade::M_route(Route route) const {
    // Setting the index or status of the result changes the saved values, whereas the ids are a
    // fresh copy made on each call.
    Module_DataSave& save = m_moduleDataSave;
    switch (route) {
    case Route::ProgressBar:
        return {"progress bar", save.M_IndexOfUnlockObjWithProgressBar(), save.M_ListOfUnlockStatusWithProgressBar(),
                IdsOf(m_unlockObjConfigRead.M_ListOfSingleUnlockObjsWithProgressBar())};
    case Route::ModelsTake:
        return {"models take", save.M_IndexOfUnlockObjWithModelsTake(), save.M_ListOfUnlockStatusWithModelsTake(),
                IdsOf(m_unlockObjConfigRead.M_ListOfSingleUnlockObjsWithModelsTake())};
    case Route::OneOf3:
        return {"one of three", save.M_IndexOfUnlockObjWith1Of3(), save.M_ListOfUnlockStatusWith1Of3(),
                IdsOf(m_unlockObjConfigRead.M_ListOfSingleUnlockObjsWith1Of3())};
    }
    throw std::logic_error(fmt::format("unlockables: route {} not implemented", static_cast<int>(route)));
}

std::string UnlockObjFacade::M_idOnOffer(Route route) const {
    const RouteData data = M_route(route);
    const int index = data.index.Value();
    if (index < 1 || index > CountOf(data.ids)) return {};
    return data.ids[static_cast<std::size_t>(index - 1)];
}

// Has to run before the steps below: they use index - 1 as an offset, and an index of -1 would
// point far outside the string. True means refused, and the caller then changes nothing.
bool UnlockObjFacade::M_refuseWhenNothingOnOffer(const RouteData& route, const char* operation) const {
    const int index = route.index.Value();
    if (index >= 1 && index <= CountOf(route.ids)) return false;
    // A panel only offers what is on offer; an exhausted route stays exhausted rather than
    // writing outside its status string.
    m_log.Warning(fmt::format("unlockables: {} on the {} route with nothing on offer (index {}, {} objects) is ignored",
                              operation, route.name, index, route.ids.size()));
    return true;
}

// The order matters: M_addStep works on the current index, and the object must be marked before
// the search for the next one. From "000" at index 1 the status becomes "100" and the index 2;
// from "110" at index 3 it becomes "111" and the index -1.
void UnlockObjFacade::M_getObj(Route route) {
    RouteData data = M_route(route);
    if (M_refuseWhenNothingOnOffer(data, "unlocking")) return;
    M_addStep(data);
    M_nextIndexStep(data);
}

// The status stays as it is, so the object remains locked and comes round again: with "000",
// passing by moves the index 1, 2, 3 and back to 1.
void UnlockObjFacade::M_loseObj(Route route) {
    RouteData data = M_route(route);
    if (M_refuseWhenNothingOnOffer(data, "passing by")) return;
    M_nextIndexStep(data);
}

void UnlockObjFacade::M_addStep(RouteData& route) {
    const int count = CountOf(route.ids);
    // Padding makes the string at least as long as the list, so the write at index - 1 stays in
    // range even when the saved status is shorter.
    std::string status = SaveRepairs::PaddedUnlockStatus(route.status.Value(), count);
    if (!HasLockedObject(status, count)) {
        route.index.SetValue(-1);
        return;
    }
    const int index = route.index.Value();
    status[static_cast<std::size_t>(index - 1)] = '1';
    route.status.SetValue(status);
    const std::string& id = route.ids[static_cast<std::size_t>(index - 1)];
    // Other categories are counted in the status string only.
    if (std::optional<UnlockCategory> category = CategoryOf(id)) {
        Observable<std::string>& owned = OwnedListOf(m_moduleDataSave, *category);
        owned.SetValue(AppendedIdList(owned.Value(), id));
    }
}

void UnlockObjFacade::M_nextIndexStep(RouteData& route) {
    const int count = CountOf(route.ids);
    // Works on a padded copy: only the index is saved here, not the padded status.
    route.index.SetValue(NextIndex(SaveRepairs::PaddedUnlockStatus(route.status.Value(), count), count, route.index.Value()));
}

// --- Progress bar --------------------------------------------------------------------------------
std::string UnlockObjFacade::M_GetNowUnlockObjsWithProgressBarId() const { return M_idOnOffer(Route::ProgressBar); }
bool UnlockObjFacade::M_CouldShowWithProgressBar() const { return !M_GetNowUnlockObjsWithProgressBarId().empty(); }

std::optional<UnlockPercentInfo> UnlockObjFacade::M_GetUnlockPercentInfo() {
    const int level = m_moduleDataSave.Level().Value();
    // Set before the early return, so the growth follows the level even when nothing is on offer.
    // M_AddUnlockPercent uses the value left here, so this method has to run first for the same
    // level.
    m_LevelEndGrowth = level >= 2 && level < FirstLateLevel ? EarlyLevelEndGrowth : DefaultLevelEndGrowth;
    const std::string id = M_GetNowUnlockObjsWithProgressBarId();
    if (id.empty()) return std::nullopt;
    UnlockPercentInfo info;
    if (level == 1) {
        // The first object is always reached in the first level.
        info.m_StartPercent = 0;
        info.m_EndPercent = 100;
    } else {
        info.m_StartPercent = m_moduleDataSave.M_NowUnlockPercent().Value();
        // The same sum as in M_AddUnlockPercent but without its wrap to 0, so a bar that fills up
        // ends at 100 or more.
        info.m_EndPercent = info.m_StartPercent + m_LevelEndGrowth;
    }
    info.m_NormalImageName = M_pictureOf(id);
    info.m_ShadowImageName = M_shadowOf(id);
    info.m_Id = id;
    return info;
}

// Throws when nothing is on offer, because a reference cannot be empty; ask
// M_CouldShowWithProgressBar first. The map is keyed by the 1-based position, so the index is used
// without subtracting 1. The result refers into the reader's list and is valid only as long as
// that list is kept.
const SingleUnlockObjWithTransform& UnlockObjFacade::M_GetSingleUnlockObjWithProgressBar() const {
    const auto& list = m_unlockObjConfigRead.M_ListOfSingleUnlockObjsWithProgressBar();
    const int index = m_moduleDataSave.M_IndexOfUnlockObjWithProgressBar().Value();
    auto it = list.find(index);
    if (it == list.end())
        throw std::logic_error(fmt::format("unlockables: the progress bar has no object on offer (index {}, {} objects)",
                                           index, list.size()));
    return it->second;
}

void UnlockObjFacade::M_GetObjWithProgressBar() { M_getObj(Route::ProgressBar); }
void UnlockObjFacade::M_LoseObjWithProgressBar() { M_loseObj(Route::ProgressBar); }

void UnlockObjFacade::M_AddUnlockPercent() {
    Observable<int>& percent = m_moduleDataSave.M_NowUnlockPercent();
    const int sum = percent.Value() + m_LevelEndGrowth;
    // The surplus is dropped, not carried over: 90 with a growth of 20 makes 110 and is saved as
    // 0. The index is not touched here; moving on to the next object is left to M_getObj or
    // M_loseObj.
    percent.SetValue(sum >= 100 ? 0 : sum);
}

// --- Models take ---------------------------------------------------------------------------------
std::string UnlockObjFacade::M_GetNowUnlockObjsWithModelsTakeId() const { return M_idOnOffer(Route::ModelsTake); }
bool UnlockObjFacade::M_CouldShowWithModelsTake() const { return !M_GetNowUnlockObjsWithModelsTakeId().empty(); }

std::optional<UnlockModelsTakeInfo> UnlockObjFacade::M_GetUnlockInfoWithModelsTake() const {
    const std::string id = M_GetNowUnlockObjsWithModelsTakeId();
    if (id.empty()) return std::nullopt;
    // Two draws of their own: the decoys may show the same picture.
    return UnlockModelsTakeInfo{M_pictureOf(id), M_randomPictureOf(id), M_randomPictureOf(id), id};
}

void UnlockObjFacade::M_GetObjWithModelsTake() { M_getObj(Route::ModelsTake); }
void UnlockObjFacade::M_LoseObjWithModelsTake() { M_loseObj(Route::ModelsTake); }

// --- One of three --------------------------------------------------------------------------------
std::string UnlockObjFacade::M_GetNowUnlockObjsWith1Of3Id() const { return M_idOnOffer(Route::OneOf3); }
bool UnlockObjFacade::M_CouldShowWith1Of3() const { return !M_GetNowUnlockObjsWith1Of3Id().empty(); }

std::optional<UnlockInfo> UnlockObjFacade::M_GetUnlockInfoWith1Of3() const {
    const std::string id = M_GetNowUnlockObjsWith1Of3Id();
    m_log.Info(fmt::format("one of three on offer: \"{}\"", id));
    if (id.empty()) return std::nullopt;
    return UnlockInfo{M_pictureOf(id), id};
}

void UnlockObjFacade::M_GetObjWith1Of3() { M_getObj(Route::OneOf3); }
void UnlockObjFacade::M_LoseObjWith1Of3() { M_loseObj(Route::OneOf3); }

// --- Names ---------------------------------------------------------------------------------------
std::optional<std::string> UnlockObjFacade::M_Get3dResName(const std::string& id) const {
    return m_moduleIdConvertResName.M_GetModelName(id);
}

// An id without sprite names gives an empty string here and in the two methods below, so the
// caller still gets its info, with a blank picture name.
std::string UnlockObjFacade::M_pictureOf(const std::string& id) const {
    std::optional<ResSpriteName> names = m_moduleIdConvertResName.M_GetSpriteName(id);
    return names ? names->Picture : std::string();
}
std::string UnlockObjFacade::M_shadowOf(const std::string& id) const {
    std::optional<ResSpriteName> names = m_moduleIdConvertResName.M_GetSpriteName(id);
    return names ? names->Shadow : std::string();
}
std::string UnlockObjFacade::M_randomPictureOf(const std::string& id) const {
    std::optional<ResSpriteName> names = m_moduleIdConvertResName.M_GetRandomSpriteName(id);
    return names ? names->Picture : std::string();
}
} // namespace atelier
