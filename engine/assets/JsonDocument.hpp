#pragma once
// A parsed JSON asset that remembers where each value stood in the text, so that any complaint about
// a value (a syntax error, a wrong type, a missing key) names the asset, the key path and the line.
#include "engine/assets/AssetError.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace atelier {
struct JsonPosition {
    int line = 0;   // 1-based
    int column = 0; // 1-based
};

class JsonDocument {
public:
    using Pointer = nlohmann::json::json_pointer;
    // Deeper text is refused: every value's pointer is kept, so the cost grows with depth squared.
    static constexpr std::size_t MaxDepth = 512;

    // Throws AssetError "NAME: line L, column C, at KEY.PATH: explanation" on a syntax error.
    static JsonDocument Parse(std::string_view text, std::string assetName);

    const nlohmann::json& Root() const { return m_root; }
    const std::string& AssetName() const { return m_asset; }

    // Where the value at this pointer started in the text, when it exists.
    std::optional<JsonPosition> PositionOf(const Pointer& at) const;
    // "Levels.3.CharacterIndex" for "/Levels/3/CharacterIndex"; "(root)" for the root.
    static std::string KeyPath(const Pointer& at);
    // "NAME: Levels.3.CharacterIndex (line 12, column 9): explanation"; the position is the value's
    // own when it exists, else its nearest existing parent's.
    std::string Describe(const Pointer& at, std::string_view explanation) const;
    [[noreturn]] void Fail(const Pointer& at, std::string_view explanation) const {
        throw AssetError(Describe(at, explanation));
    }

private:
    std::string m_asset;
    nlohmann::json m_root;
    std::unordered_map<std::string, JsonPosition> m_positions; // by pointer string
};
} // namespace atelier
