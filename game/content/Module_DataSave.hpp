/*
 * Owns a heap-allocated SavedValue for each key and hands it out as a plain Observable, so callers
 * need not know about the storage behind it. All pointers are null until Initialize fills them,
 * and each accessor goes through M_get, which throws std::logic_error with the value's name if it
 * is used earlier. Because a second Initialize is refused, a reference from an accessor stays
 * valid as long as this object lives. M_PreSaveLevel is the exception to the pattern: it writes to
 * the preferences directly, so subscribers of Level hear nothing.
 */
#pragma once
// The player's saved progress: one observable value per persistent key, bound once at start-up.
// The rest of the game reads and changes only these values; every change reaches its key at once.
#include "engine/core/Log.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Observable.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/settings/Module_DataReadOnly.hpp"

#include <memory>
#include <string>

namespace atelier {
class Module_DataSave final : public IInitializable {
public:
    // The ranges saved values are read through (a level or coin count past them is a damaged save).
    static constexpr int MaxLevel = 9'999; // the analytics write levels with four digits
    // Two full balances add up to 2,000,000,000, which still fits a 32-bit int (at most
    // 2,147,483,647).
    static constexpr int MaxCoin = 1'000'000'000;
    static constexpr int MaxFurnitureLevel = 100;
    // Upper bound of the three unlock indexes, whose lower bound is -1 and not 0.
    static constexpr int MaxUnlockIndex = 10'000;

    // Only stores the references; no key is read before Initialize.
    Module_DataSave(Module_PlayerPrefs& playerPrefs, Module_DataReadOnly& dataReadOnly, Logger& logger);

    // Binds every key in its fixed order; later services (furniture, unlockables) rely on the values.
    void Initialize() override;

    // Writes Level + 1 to "Level" and leaves the value alone, so that quitting during a VIP level
    // resumes at the normal level after it.
    void M_PreSaveLevel();

    Observable<int>& Level() { return M_get(m_Level, "Level"); }
    // Kept under its own key, so changing Level does not move it; both start at 1 and share the
    // range 1..MaxLevel.
    Observable<int>& ShowLevel() { return M_get(m_ShowLevel, "ShowLevel"); }
    // A save without this key starts from InitialCoin of the read-only data.
    Observable<int>& Coin() { return M_get(m_Coin, "Coin"); }
    Observable<bool>& SoundOn() { return M_get(m_SoundOn, "SoundOn"); }
    Observable<bool>& MusicOn() { return M_get(m_MusicOn, "MusicOn"); }
    Observable<bool>& VibrationOn() { return M_get(m_VibrationOn, "VibrationOn"); }
    // Starts at 0, which names no VIP entry; LevelFacade::M_AddVipLevel takes it to 1.
    Observable<int>& VipLevel() { return M_get(m_VipLevel, "VipLevel"); }

    Observable<int>& M_FurnitureLevelOfLeft() { return M_get(m_FurnitureLevelOfLeft, "M_FurnitureLevelOfLeft"); }
    // The name given to M_get is that of the accessor and serves only the error text; the
    // preferences key is spelled differently, "FurnitureLevelMiddle".
    Observable<int>& M_FurnitureLevelOfMiddle() {
        return M_get(m_FurnitureLevelOfMiddle, "M_FurnitureLevelOfMiddle");
    }
    Observable<int>& M_FurnitureLevelOfRight() { return M_get(m_FurnitureLevelOfRight, "M_FurnitureLevelOfRight"); }
    Observable<std::string>& M_ListOfFurnitureShowOfLeft() {
        return M_get(m_ListOfFurnitureShowOfLeft, "M_ListOfFurnitureShowOfLeft");
    }
    Observable<std::string>& M_ListOfFurnitureShowOfMiddle() {
        return M_get(m_ListOfFurnitureShowOfMiddle, "M_ListOfFurnitureShowOfMiddle");
    }
    Observable<std::string>& M_ListOfFurnitureShowOfRight() {
        return M_get(m_ListOfFurnitureShowOfRight, "M_ListOfFurnitureShowOfRight");
    }

    Observable<int>& M_NowUnlockPercent() { return M_get(m_NowUnlockPercent, "M_NowUnlockPercent"); }
    // Each of the three routes has its own index, 1 on a fresh save. Code that picks an object by
    // it must handle -1 first.
    Observable<int>& M_IndexOfUnlockObjWithProgressBar() {
        return M_get(m_IndexOfUnlockObjWithProgressBar, "M_IndexOfUnlockObjWithProgressBar");
    }
    Observable<int>& M_IndexOfUnlockObjWithModelsTake() {
        return M_get(m_IndexOfUnlockObjWithModelsTake, "M_IndexOfUnlockObjWithModelsTake");
    }
    Observable<int>& M_IndexOfUnlockObjWith1Of3() {
        return M_get(m_IndexOfUnlockObjWith1Of3, "M_IndexOfUnlockObjWith1Of3");
    }
    // One status list per route, matching the three indexes above.
    Observable<std::string>& M_ListOfUnlockStatusWithProgressBar() {
        return M_get(m_ListOfUnlockStatusWithProgressBar, "M_ListOfUnlockStatusWithProgressBar");
    }
    Observable<std::string>& M_ListOfUnlockStatusWithModelsTake() {
        return M_get(m_ListOfUnlockStatusWithModelsTake, "M_ListOfUnlockStatusWithModelsTake");
    }
    Observable<std::string>& M_ListOfUnlockStatusWith1Of3() {
        return M_get(m_ListOfUnlockStatusWith1Of3, "M_ListOfUnlockStatusWith1Of3");
    }
    // The five lists below hold object ids joined by "+", and each starts with some ids already in
    // it: the brush textures begin as "6_1+6_2", two ids of category 6.
    Observable<std::string>& M_ListOfUnlockObjOfTools() {
        return M_get(m_ListOfUnlockObjOfTools, "M_ListOfUnlockObjOfTools");
    }
    Observable<std::string>& M_ListOfUnlockObjOfPaintColor() {
        return M_get(m_ListOfUnlockObjOfPaintColor, "M_ListOfUnlockObjOfPaintColor");
    }
    Observable<std::string>& M_ListOfUnlockObjOfBrushTexture() {
        return M_get(m_ListOfUnlockObjOfBrushTexture, "M_ListOfUnlockObjOfBrushTexture");
    }
    Observable<std::string>& M_ListOfUnlockObjOfPearl() {
        return M_get(m_ListOfUnlockObjOfPearl, "M_ListOfUnlockObjOfPearl");
    }
    Observable<std::string>& M_ListOfUnlockObjOfNailTexture() {
        return M_get(m_ListOfUnlockObjOfNailTexture, "M_ListOfUnlockObjOfNailTexture");
    }

    // Level is the first value Initialize binds, so this turns true while the others are still
    // being bound. Initialize tests it to refuse a second run.
    bool IsInitialized() const { return m_Level != nullptr; }

private:
    // A value used before Initialize is a composition fault; say which one.
    template <class T> static Observable<T>& M_get(const std::unique_ptr<SavedValue<T>>& value, const char* name) {
        // M_throwUnbound does not return, so the dereference below never meets a null pointer.
        if (!value) M_throwUnbound(name);
        return *value;
    }
    // Not a template, so the int, bool and string versions of M_get share the one definition in
    // the .cpp.
    [[noreturn]] static void M_throwUnbound(const char* name);

    // Held by reference, so it must outlive this object; it is still needed after Initialize, by
    // M_PreSaveLevel.
    Module_PlayerPrefs& m_playerPrefs;
    Module_DataReadOnly& m_dataReadOnly;
    Logger& m_logger;

    // A new value needs three matching parts: a pointer here, an accessor above and a binding in
    // Initialize. Without the binding, its accessor throws even after start-up.
    std::unique_ptr<SavedValue<int>> m_Level;
    std::unique_ptr<SavedValue<int>> m_ShowLevel;
    std::unique_ptr<SavedValue<int>> m_Coin;
    std::unique_ptr<SavedValue<bool>> m_SoundOn;
    std::unique_ptr<SavedValue<bool>> m_MusicOn;
    std::unique_ptr<SavedValue<bool>> m_VibrationOn;
    std::unique_ptr<SavedValue<int>> m_VipLevel;

    std::unique_ptr<SavedValue<int>> m_FurnitureLevelOfLeft;
    std::unique_ptr<SavedValue<int>> m_FurnitureLevelOfMiddle;
    std::unique_ptr<SavedValue<int>> m_FurnitureLevelOfRight;
    std::unique_ptr<SavedValue<std::string>> m_ListOfFurnitureShowOfLeft;
    std::unique_ptr<SavedValue<std::string>> m_ListOfFurnitureShowOfMiddle;
    std::unique_ptr<SavedValue<std::string>> m_ListOfFurnitureShowOfRight;

    std::unique_ptr<SavedValue<int>> m_NowUnlockPercent;
    std::unique_ptr<SavedValue<int>> m_IndexOfUnlockObjWithProgressBar;
    std::unique_ptr<SavedValue<int>> m_IndexOfUnlockObjWithModelsTake;
    std::unique_ptr<SavedValue<int>> m_IndexOfUnlockObjWith1Of3;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockStatusWithProgressBar;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockStatusWithModelsTake;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockStatusWith1Of3;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockObjOfTools;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockObjOfPaintColor;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockObjOfBrushTexture;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockObjOfPearl;
    std::unique_ptr<SavedValue<std::string>> m_ListOfUnlockObjOfNailTexture;
};
} // namespace atelier
