#pragma once
// Reads the "PoseConfig" asset (catwalk score range per pose) once at start-up. The constructor's
// parameters are complete types here because the service container injects them.
#include "engine/assets/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/IInitializable.hpp"
#include "game/content/PoseConfig.hpp"

#include <map>
#include <string_view>

namespace atelier {
class PoseConfigRead : public IInitializable {
public:
    static constexpr std::string_view AssetName = "PoseConfig";
    static constexpr std::string_view AssetPath = "resources://PoseConfig";

    PoseConfigRead(AssetCache& cache, Logger& log);

    // Loads and parses the asset through an own loader and releases it. Throws AssetError.
    void Initialize() override;
    void Adopt(PoseConfig config);

    static PoseConfig Parse(std::string_view text, std::string_view assetName = AssetName);

    const std::map<int, SinglePoseValue>& PoseValues() const { return m_config.m_PoseValue; }
    const PoseConfig& Config() const { return m_config; }
    // AssetError "PoseConfig: m_PoseValue.21: no such key (catwalk pose)" when the pose is absent.
    const SinglePoseValue& PoseAt(int pose) const;

private:
    AssetCache& m_cache;
    PoseConfig m_config;
};
} // namespace atelier
