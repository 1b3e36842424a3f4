/*
 * Binds the player's saved values to their store keys and reports use of a value that is not bound
 * yet. Initialize fills the pointers one by one through the preferences factory, giving each its
 * key and the default for a player who has nothing stored. From then on the values write
 * themselves; the one write made by hand here is the level number written ahead.
 */
#include "game/content/Module_DataSave.hpp"

#include <stdexcept>

namespace atelier {
Module_DataSave::Module_DataSave(Module_PlayerPrefs& playerPrefs, Module_DataReadOnly& dataReadOnly, Logger& logger)
    : m_playerPrefs(playerPrefs), m_dataReadOnly(dataReadOnly), m_logger(logger) {}

void Module_DataSave::Initialize() {
    if (IsInitialized()) throw std::logic_error("Module_DataSave: Initialize called twice");
    m_logger.Info("读取数据");

    auto& prefs = m_playerPrefs;
    // IsInitialized tests this pointer, so a second Initialize is refused as soon as this line has
    // run.
    m_Level = prefs.Int("Level", 1);
    m_ShowLevel = prefs.Int("ShowLevel", 1);
    // Binding writes the default to the store, so a later change of InitialCoin does not reach a
    // player who already has the key.
    m_Coin = prefs.Int("Coin", m_dataReadOnly.InitialCoin);
    m_SoundOn = prefs.Bool("SoundOn", true);
    m_MusicOn = prefs.Bool("MusicOn", true);
    m_VibrationOn = prefs.Bool("VibrationOn", true);
    m_VipLevel = prefs.Int("VipLevel", 0);

    m_FurnitureLevelOfLeft = prefs.Int("FurnitureLevelOfLeft", 1);
    m_FurnitureLevelOfMiddle = prefs.Int("FurnitureLevelMiddle", 1); // the shipped key has no "Of"
    m_FurnitureLevelOfRight = prefs.Int("FurnitureLevelOfRight", 1);
    // Empty until FurnitureInitialization repairs them to four slots.
    m_ListOfFurnitureShowOfLeft = prefs.String("ListOfFurnitureShowOfLeft", "");
    m_ListOfFurnitureShowOfMiddle = prefs.String("ListOfFurnitureShowOfMiddle", "");
    m_ListOfFurnitureShowOfRight = prefs.String("ListOfFurnitureShowOfRight", "");

    m_NowUnlockPercent = prefs.Int("NowUnlockPercent", 100);
    m_IndexOfUnlockObjWithProgressBar = prefs.Int("IndexOfUnlockObjWithProgressBar", 1);
    m_IndexOfUnlockObjWithModelsTake = prefs.Int("IndexOfUnlockObjWithModelsTake", 1);
    m_IndexOfUnlockObjWith1Of3 = prefs.Int("IndexOfUnlockObjWith1Of3", 1);
    // Empty until UnlockObjFacade pads them to the configured list lengths.
    m_ListOfUnlockStatusWithProgressBar = prefs.String("ListOfUnlockStatusWithProgressBar", "");
    m_ListOfUnlockStatusWithModelsTake = prefs.String("ListOfUnlockStatusWithModelsTake", "");
    m_ListOfUnlockStatusWith1Of3 = prefs.String("ListOfUnlockStatusWith1Of3", "");
    // The defaults are object ids, with '+' between them when there are several: "6_1+6_2" is two
    // ids.
    m_ListOfUnlockObjOfTools = prefs.String("ListOfUnlockObjOfTools", "4_1_1");
    m_ListOfUnlockObjOfPaintColor = prefs.String("ListOfUnlockObjOfPaintColor", "5_2");
    m_ListOfUnlockObjOfBrushTexture = prefs.String("ListOfUnlockObjOfBrushTexture", "6_1+6_2");
    m_ListOfUnlockObjOfPearl = prefs.String("ListOfUnlockObjOfPearl", "7_1+7_2");
    m_ListOfUnlockObjOfNailTexture = prefs.String("ListOfUnlockObjOfNailTexture", "8_1+8_2+8_3");
}

// With Level at 7 the store gets 8 while Level() still gives 7. Before Initialize this throws,
// because Level() does.
void Module_DataSave::M_PreSaveLevel() { m_playerPrefs.WriteInt("Level", Level().Value() + 1); }

void Module_DataSave::M_throwUnbound(const char* name) {
    throw std::logic_error(std::string("Module_DataSave: saved value ") + name + " used before Initialize");
}
} // namespace atelier
