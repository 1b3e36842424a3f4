#pragma once
// The looks of a character entry ("skin_hair_eyes" in GameConfig::Characters) as numbers.
#include <optional>
#include <string_view>

namespace atelier {
struct CharacterLooks {
    int Skin = 1; // body skin and face skin
    int Hair = 1;
    int Eyes = 1;

    bool operator==(const CharacterLooks&) const = default;

    // Exactly three decimal integers joined by "_"; nullopt for anything else.
    static std::optional<CharacterLooks> TryParse(std::string_view text);
};
} // namespace atelier
