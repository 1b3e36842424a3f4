#pragma once
// Reads "FurnitureConfig" once at start-up and holds it for the run. A missing or malformed
// configuration stops the start-up with an AssetError naming the asset, the key path and the line.
#include "engine/di/IInitializable.hpp"
#include "game/meta/furniture/FurnitureConfig.hpp"

#include <map>
#include <string_view>

namespace atelier {
class AssetCache;
class Logger;

class FurnitureConfigRead : public IInitializable {
public:
    static constexpr std::string_view AssetName = "FurnitureConfig";
    // The three lists as the configuration names them, in group order.
    static constexpr std::string_view ListKeys[3] = {"m_ListOfFurnitureOfLeft", "m_ListOfFurnitureOfMiddle",
                                                     "m_ListOfFurnitureOfRight"};
    static constexpr int SlotCount = 4;

    FurnitureConfigRead(AssetCache& cache, Logger& log);

    // Loads the text through an own loader, parses it and releases the loader.
    void Initialize() override;
    // Takes a configuration already in hand (tests, tools).
    void Adopt(FurnitureConfig config) { m_config = std::move(config); }

    // Checks the whole text: the three lists keyed 1..N without gaps, every entry with a non-empty
    // "m_ResName", an "m_Location" of 0..3 and an integer "m_Price".
    static FurnitureConfig Parse(std::string_view text, std::string_view assetName = AssetName);

    const FurnitureConfig& Config() const { return m_config; }
    const std::map<int, SingleFurniture>& M_ListOfFurnitureOfLeft() const { return m_config.m_ListOfFurnitureOfLeft; }
    const std::map<int, SingleFurniture>& M_ListOfFurnitureOfMiddle() const { return m_config.m_ListOfFurnitureOfMiddle; }
    const std::map<int, SingleFurniture>& M_ListOfFurnitureOfRight() const { return m_config.m_ListOfFurnitureOfRight; }

private:
    AssetCache& m_cache;
    Logger& m_log;
    FurnitureConfig m_config;
};
} // namespace atelier
