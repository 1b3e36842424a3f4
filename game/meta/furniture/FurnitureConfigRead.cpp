/*
 * Turns the configuration text into the three level lists that the rest of the game reads through
 * Config(). Initialize loads the text, Parse checks and converts it without touching the object,
 * and Adopt stores the result. A failure therefore leaves m_config as it was.
 */
#include "game/meta/furniture/FurnitureConfigRead.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/core/Log.hpp"
#include "game/content/ConfigJsonReader.hpp"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace atelier {
namespace {
using Pointer = ConfigJsonReader::Pointer;

SingleFurniture ReadEntry(const ConfigJsonReader& reader, const Pointer& at) {
    const nlohmann::json& object = reader.Object(at);
    // Absent keys are caught first, so the message names the key. The lines after each Fail count
    // on it not returning.
    for (const char* key : {"m_ResName", "m_Location", "m_Price"})
        if (!object.contains(key)) reader.Fail(at, fmt::format("missing key \"{}\"", key));
    SingleFurniture entry;
    entry.m_ResName = reader.String(at / "m_ResName");
    if (entry.m_ResName.empty()) reader.Fail(at / "m_ResName", "the template name is empty");
    entry.m_Location = reader.Int(at / "m_Location");
    if (entry.m_Location < 0 || entry.m_Location >= FurnitureConfigRead::SlotCount)
        reader.Fail(at / "m_Location", fmt::format("slot {} is not one of 0..3", entry.m_Location));
    entry.m_Price = reader.Int(at / "m_Price");
    return entry;
}
} // namespace

FurnitureConfigRead::FurnitureConfigRead(AssetCache& cache, Logger& log) : m_cache(cache), m_log(log) {}

void FurnitureConfigRead::Initialize() {
    ResourceLoader loader(m_cache);
    // Parse only views the text but returns strings of its own, so the loader can be released once
    // it is done.
    FurnitureConfig config = Parse(loader.LoadText(fmt::format("resources://{}", AssetName))->text);
    loader.Release();
    Adopt(std::move(config));
    // The counts come from m_config because the local config has been moved from.
    m_log.Infof("furniture: {} left, {} middle and {} right levels", m_config.m_ListOfFurnitureOfLeft.size(),
                m_config.m_ListOfFurnitureOfMiddle.size(), m_config.m_ListOfFurnitureOfRight.size());
}

FurnitureConfig FurnitureConfigRead::Parse(std::string_view text, std::string_view assetName) {
    JsonDocument document = JsonDocument::Parse(text, std::string(assetName));
    ConfigJsonReader reader(document);
    const Pointer root;
    // Called only for its check that the root is an object; the result is not needed.
    reader.Object(root);
    std::map<int, SingleFurniture> lists[3];
    for (int i = 0; i < 3; ++i) {
        const std::string key(ListKeys[i]);
        if (!reader.Has(root / key)) reader.Fail(root, fmt::format("missing key \"{}\"", key));
        const Pointer list = root / key;
        // Entries are read before the keys are checked for gaps, so a faulty entry is reported
        // ahead of a missing level.
        lists[i] = reader.IntKeyMap<SingleFurniture>(list, [&](int, const Pointer& value) { return ReadEntry(reader, value); });
        std::vector<int> keys;
        for (const auto& [level, entry] : lists[i]) keys.push_back(level);
        reader.RequireContiguousKeys(list, keys);
    }
    // ListKeys and the fields of FurnitureConfig share the order left, middle, right. Changing one
    // without the other would swap groups without an error.
    return FurnitureConfig{std::move(lists[0]), std::move(lists[1]), std::move(lists[2])};
}
} // namespace atelier
