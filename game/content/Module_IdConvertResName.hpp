#pragma once
// The names derived from an unlockable-object id ("4_1_1", "6_2": category, item, for tools the
// variant): the object's picture and shadow sprites, random decoy pictures for the salesman's
// offer, and the 3D template that shows a tool in the store. An id that matches no rule has no
// names. Category "4" is tools, "5" paint colours, "6" brush textures, "7" pearls, "8" nail textures.
// Random is complete here because the service container injects it.
#include "engine/core/Random.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace atelier {

struct ResSpriteName {
    std::string Picture;
    std::string Shadow;

    bool operator==(const ResSpriteName&) const = default;
};

class Module_IdConvertResName {
public:
    explicit Module_IdConvertResName(Random& random) : m_random(random) {}

    // Picture and shadow of the object; nullopt when the id matches no rule.
    std::optional<ResSpriteName> M_GetSpriteName(std::string_view id) const;
    // The same after replacing the id's item part by a random 1..9 (decoy pictures).
    std::optional<ResSpriteName> M_GetRandomSpriteName(std::string_view id) const;
    // The template that shows a tool; nullopt for every category but "4" and unknown tool kinds.
    std::optional<std::string> M_GetModelName(std::string_view id) const;

    // Sprite and template prefixes of a tool kind ("1" scissors .. "9" iron); nullopt otherwise.
    static std::optional<std::string_view> ToolSpritePrefix(std::string_view kind);
    static std::optional<std::string_view> ToolModelPrefix(std::string_view kind);

private:
    Random& m_random;
};
} // namespace atelier
