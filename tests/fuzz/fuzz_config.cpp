// The level and pose configuration readers and the content checker on arbitrary text: every input
// either reads or is refused with an asset error naming the asset; the checker reports, never throws.
#include "engine/assets/AssetError.hpp"
#include "tests/fuzz/FuzzTarget.hpp"
#include "game/startup/ContentChecker.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/PoseConfigRead.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace atelier;
    const std::string_view text = AsText(data, size);
    try {
        (void)GameConfigRead::Parse(text);
    } catch (const AssetError&) {
    }
    try {
        (void)PoseConfigRead::Parse(text);
    } catch (const AssetError&) {
    }
    (void)CheckContentTexts(text, "{}");
    return 0;
}
