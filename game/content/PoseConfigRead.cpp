/*
 * Loads the pose ranges and answers lookups by pose number. Initialize fetches the asset's text,
 * Parse turns it into a checked configuration, and PoseAt reads from the result. Parse touches no
 * member, so text from any source can be parsed with it and the result installed through Adopt.
 */
#include "game/content/PoseConfigRead.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "game/content/ConfigJsonReader.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
using Pointer = ConfigJsonReader::Pointer;

// Both keys are looked for first, so that a missing one is reported by name at the pose's own
// position. Equal bounds pass: 5 and 5 is a range of one score.
SinglePoseValue ReadPose(const ConfigJsonReader& reader, const Pointer& at) {
    const nlohmann::json& object = reader.Object(at);
    for (const char* key : {"m_Min", "m_Max"})
        if (!object.contains(key)) reader.Fail(at, fmt::format("missing key \"{}\"", key));
    SinglePoseValue pose{reader.Int(at / "m_Min"), reader.Int(at / "m_Max")};
    // The score is drawn from the range; an inverted one has nothing to draw from.
    if (pose.m_Min > pose.m_Max) reader.Fail(at, fmt::format("m_Min {} is above m_Max {}", pose.m_Min, pose.m_Max));
    return pose;
}
} // namespace

// The pose reader writes no log line of its own; the logger is part of the readers' common shape.
PoseConfigRead::PoseConfigRead(AssetCache& cache, Logger& /*log*/) : m_cache(cache) {}

void PoseConfigRead::Initialize() {
    ResourceLoader loader(m_cache);
    std::shared_ptr<const TextAsset> asset = loader.LoadText(AssetPath);
    // Parsed into a local first: if Parse throws, m_config keeps what it had.
    PoseConfig config = Parse(asset->text, AssetName);
    loader.Release();
    m_config = std::move(config);
}

void PoseConfigRead::Adopt(PoseConfig config) { m_config = std::move(config); }

PoseConfig PoseConfigRead::Parse(std::string_view text, std::string_view assetName) {
    JsonDocument document = JsonDocument::Parse(text, std::string(assetName));
    ConfigJsonReader reader(document);
    const Pointer root;
    reader.Object(root);
    // Without this key the asset is rejected rather than read as a configuration with no poses.
    if (!reader.Has(Pointer("/m_PoseValue"))) reader.Fail(root, "missing key \"m_PoseValue\"");
    PoseConfig config;
    config.m_PoseValue = reader.IntKeyMap<SinglePoseValue>(
        Pointer("/m_PoseValue"), [&](int, const Pointer& value) { return ReadPose(reader, value); });
    return config;
}

// The reference points into m_config, so it must not be kept across Initialize or Adopt.
const SinglePoseValue& PoseConfigRead::PoseAt(int pose) const {
    auto it = m_config.m_PoseValue.find(pose);
    if (it == m_config.m_PoseValue.end())
        throw AssetError(fmt::format("{}: m_PoseValue.{}: no such key (catwalk pose)", AssetName, pose));
    return it->second;
}
} // namespace atelier
