#pragma once
// Reads the "GameConfig" asset once at start-up and holds it for the whole run. The lookups fail with
// an AssetError naming the asset, the key path and the value, at the moment a missing key is asked for.
// The constructor's parameters are complete types here because the service container injects them.
#include "engine/assets/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/IInitializable.hpp"
#include "game/content/CharacterLooks.hpp"
#include "game/content/GameConfig.hpp"

#include <map>
#include <string>
#include <string_view>

namespace atelier {
class GameConfigRead : public IInitializable {
public:
    static constexpr std::string_view AssetName = "GameConfig";
    static constexpr std::string_view AssetPath = "resources://GameConfig";

    GameConfigRead(AssetCache& cache, Logger& log);

    // Loads and parses the asset through an own loader, releases it, logs "关卡数据读取成功".
    // Throws AssetError for a missing asset, bad JSON or a value of the wrong type.
    void Initialize() override;
    // Takes an already parsed configuration (tests, tools).
    void Adopt(GameConfig config);

    // Parses the whole text; AssetError names the asset, the key path and the line of the culprit.
    static GameConfig Parse(std::string_view text, std::string_view assetName = AssetName);

    const std::map<int, std::string>& Characters() const { return m_config.Characters; }
    const std::map<int, SingleLevel>& Levels() const { return m_config.Levels; }
    const std::map<int, SingleLevel>& VipLevels() const { return m_config.VipLevels; }
    const std::map<int, std::string>& Colors() const { return m_config.Colors; }
    const std::map<int, std::string>& PuzzlePointTexts() const { return m_config.PuzzlePointTexts; }
    int AllLevelNumber() const { return static_cast<int>(m_config.Levels.size()); }
    int VipLevelNumber() const { return static_cast<int>(m_config.VipLevels.size()); }
    const GameConfig& Config() const { return m_config; }

    // Lookups by key; a missing key is an AssetError such as
    // "GameConfig: Characters.7: no such key (CharacterIndex of the level entry)".
    const SingleLevel& LevelAt(int key) const;
    const SingleLevel& VipLevelAt(int key) const;
    const std::string& CharacterAt(int characterIndex) const;
    const std::string& CharacterOf(const SingleLevel& level) const;
    // The character string as numbers; a malformed string is an AssetError naming its key.
    CharacterLooks CharacterLooksAt(int characterIndex) const;
    CharacterLooks CharacterLooksOf(const SingleLevel& level) const;
    const std::string& ColorAt(int colorIndex) const;
    const std::string& PuzzlePointTextAt(int titleIndex) const;

private:
    AssetCache& m_cache;
    Logger& m_log;
    GameConfig m_config;
};
} // namespace atelier
