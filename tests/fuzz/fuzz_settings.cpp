// The designers' settings asset: it loads or is refused with an asset error naming the key.
#include "engine/assets/AssetError.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "tests/fuzz/FuzzTarget.hpp"
#include "game/settings/GameSettingsInstaller.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace atelier;
    try {
        const JsonDocument doc = JsonDocument::Parse(AsText(data, size), "GameSettingsInstaller");
        (void)LoadGameSettings(doc);
    } catch (const AssetError&) {
    }
    return 0;
}
