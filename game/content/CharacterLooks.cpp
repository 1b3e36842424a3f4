#include "game/content/CharacterLooks.hpp"

#include "game/content/DecimalInt.hpp"

namespace atelier {
std::optional<CharacterLooks> CharacterLooks::TryParse(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t end = text.find('_', start);
        // The third part runs to the end; a fourth "_" leaves junk in it, which the parse refuses.
        if (i < 2 && end == std::string_view::npos) return std::nullopt;
        std::string_view part = text.substr(start, i < 2 ? end - start : std::string_view::npos);
        std::optional<int> value = ParseDecimalInt(part);
        if (!value) return std::nullopt;
        parts[i] = *value;
        start = end + 1;
    }
    return CharacterLooks{parts[0], parts[1], parts[2]};
}
} // namespace atelier
