#include "game/content/Module_DataSave.hpp"

#include <algorithm>
#include <stdexcept>

namespace atelier {
Module_DataSave::Module_DataSave(Module_PlayerPrefs& playerPrefs, Module_DataReadOnly& dataReadOnly, Logger& logger)
    : m_playerPrefs(playerPrefs), m_dataReadOnly(dataReadOnly), m_logger(logger) {}

void Module_DataSave::Initialize() {
    if (IsInitialized()) throw std::logic_error("Module_DataSave: Initialize called twice");
    m_logger.Info("读取数据");

    auto& prefs = m_playerPrefs;
    auto& log = m_logger;
    const auto batch = prefs.Batch();
    // Every key is read through its range, so a damaged or edited save can never pay a fortune, play
    // "level -3" or overflow the coin formulas (Level x 10 + 120 stays far inside an int).
    m_Level = prefs.Int("Level", 1, 1, MaxLevel, log);
    m_ShowLevel = prefs.Int("ShowLevel", 1, 1, MaxLevel, log);
    m_Coin = prefs.Int("Coin", m_dataReadOnly.InitialCoin, 0, MaxCoin, log);
    m_SoundOn = prefs.Bool("SoundOn", true);
    m_MusicOn = prefs.Bool("MusicOn", true);
    m_VibrationOn = prefs.Bool("VibrationOn", true);
    m_VipLevel = prefs.Int("VipLevel", 0, 0, MaxLevel, log);

    m_FurnitureLevelOfLeft = prefs.Int("FurnitureLevelOfLeft", 1, 1, MaxFurnitureLevel, log);
    m_FurnitureLevelOfMiddle = prefs.Int("FurnitureLevelMiddle", 1, 1, MaxFurnitureLevel, log); // the shipped key has no "Of"
    m_FurnitureLevelOfRight = prefs.Int("FurnitureLevelOfRight", 1, 1, MaxFurnitureLevel, log);
    // Empty until FurnitureInitialization repairs them to four slots.
    m_ListOfFurnitureShowOfLeft = prefs.String("ListOfFurnitureShowOfLeft", "");
    m_ListOfFurnitureShowOfMiddle = prefs.String("ListOfFurnitureShowOfMiddle", "");
    m_ListOfFurnitureShowOfRight = prefs.String("ListOfFurnitureShowOfRight", "");

    // -1: every object of the route is unlocked.
    m_NowUnlockPercent = prefs.Int("NowUnlockPercent", 100, 0, 100, log);
    m_IndexOfUnlockObjWithProgressBar = prefs.Int("IndexOfUnlockObjWithProgressBar", 1, -1, MaxUnlockIndex, log);
    m_IndexOfUnlockObjWithModelsTake = prefs.Int("IndexOfUnlockObjWithModelsTake", 1, -1, MaxUnlockIndex, log);
    m_IndexOfUnlockObjWith1Of3 = prefs.Int("IndexOfUnlockObjWith1Of3", 1, -1, MaxUnlockIndex, log);
    // Empty until UnlockObjFacade pads them to the configured list lengths.
    m_ListOfUnlockStatusWithProgressBar = prefs.String("ListOfUnlockStatusWithProgressBar", "");
    m_ListOfUnlockStatusWithModelsTake = prefs.String("ListOfUnlockStatusWithModelsTake", "");
    m_ListOfUnlockStatusWith1Of3 = prefs.String("ListOfUnlockStatusWith1Of3", "");
    m_ListOfUnlockObjOfTools = prefs.String("ListOfUnlockObjOfTools", "4_1_1");
    m_ListOfUnlockObjOfPaintColor = prefs.String("ListOfUnlockObjOfPaintColor", "5_2");
    m_ListOfUnlockObjOfBrushTexture = prefs.String("ListOfUnlockObjOfBrushTexture", "6_1+6_2");
    m_ListOfUnlockObjOfPearl = prefs.String("ListOfUnlockObjOfPearl", "7_1+7_2");
    m_ListOfUnlockObjOfNailTexture = prefs.String("ListOfUnlockObjOfNailTexture", "8_1+8_2+8_3");
}

void Module_DataSave::M_PreSaveLevel() { m_playerPrefs.WriteInt("Level", std::min(Level().Value(), MaxLevel - 1) + 1); }

void Module_DataSave::M_throwUnbound(const char* name) {
    throw std::logic_error(std::string("Module_DataSave: saved value ") + name + " used before Initialize");
}
} // namespace atelier
