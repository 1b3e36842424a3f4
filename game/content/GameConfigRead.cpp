/*
 * Turns the configuration's JSON text into a GameConfig and answers lookups in it by number. Parse
 * walks the document section by section through one reader and checks each value while its key
 * path is still known, so the first bad value ends the parse with an error that points at it.
 * Initialize feeds it the loaded asset, while Adopt puts a ready configuration in place without
 * any of these checks. The lookups search the stored maps and go through MissingKey when a number
 * is absent. Until Initialize or Adopt has run, the maps are empty and every lookup throws.
 */
#include "game/content/GameConfigRead.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/core/Log.hpp"
#include "game/content/ConfigJsonReader.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/content/StepEntry.hpp"

#include <cctype>
#include <fmt/format.h>

namespace atelier {
namespace {
using Pointer = ConfigJsonReader::Pointer;

// Accepts "FF00aa" but not "#FF00AA", whose length is 7; ParseHtmlColor wants the "#", so a caller
// has to put it in front.
bool IsHexColor(std::string_view text) {
    if (text.size() != 6) return false;
    // isxdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// An absent key keeps the default of SingleLevel. CharacterIndex is not compared with the
// "Characters" section here; an index without an entry shows up only when CharacterOf or
// CharacterAt is asked for it.
SingleLevel ReadLevel(const ConfigJsonReader& reader, const Pointer& at) {
    const nlohmann::json& object = reader.Object(at);
    SingleLevel level;
    if (object.contains("CharacterIndex")) level.CharacterIndex = reader.Int(at / "CharacterIndex");
    if (object.contains("ClothIndex")) level.ClothIndex = reader.Int(at / "ClothIndex");
    if (object.contains("StepStr")) level.StepStr = reader.String(at / "StepStr");
    // The step list is parsed again when the level is played; checking it here turns a typo into a
    // start-up error with its line instead of a failure in the middle of a level.
    try {
        // An unknown code is thrown as the same StepListError that the parser uses for malformed
        // text, so the one handler below gives both their key path.
        for (const StepEntry& entry : ParseStepList(level.StepStr))
            if (!entry.Info()) throw StepListError(fmt::format("entry \"{}\": \"{}\" is not a step code", entry.Text, entry.Code));
    } catch (const StepListError& error) {
        // Without a "StepStr" key there is no such path to report, so the error points at the
        // whole level entry.
        reader.Fail(object.contains("StepStr") ? at / "StepStr" : at, error.what());
    }
    return level;
}

std::map<int, SingleLevel> ReadLevels(const ConfigJsonReader& reader, const Pointer& at) {
    std::map<int, SingleLevel> levels = reader.IntKeyMap<SingleLevel>(
        at, [&](int, const Pointer& value) { return ReadLevel(reader, value); });
    // LevelKeyFor maps level numbers onto 1..N, with N the number of entries, so a gap would leave
    // some level without an entry: keys 1, 2 and 4 give N = 3, and level 3 finds nothing.
    std::vector<int> keys;
    for (const auto& [key, level] : levels) keys.push_back(key);
    reader.RequireContiguousKeys(at, keys);
    return levels;
}

// The check gets the path of each value and rejects a text by throwing; returning means it is
// accepted. Keys may have gaps here, unlike those of the level maps.
std::map<int, std::string> ReadStrings(const ConfigJsonReader& reader, const Pointer& at,
                                       const std::function<void(const Pointer&, const std::string&)>& check) {
    return reader.IntKeyMap<std::string>(at, [&](int, const Pointer& value) {
        std::string text = reader.String(value);
        check(value, text);
        return text;
    });
}

// Being noreturn, it lets each lookup dereference its iterator right after the test for end().
[[noreturn]] void MissingKey(std::string_view map, int key, std::string_view why) {
    throw AssetError(fmt::format("{}: {}.{}: no such key ({})", GameConfigRead::AssetName, map, key, why));
}
} // namespace

GameConfigRead::GameConfigRead(AssetCache& cache, Logger& log) : m_cache(cache), m_log(log) {}

void GameConfigRead::Initialize() {
    ResourceLoader loader(m_cache);
    std::shared_ptr<const TextAsset> asset = loader.LoadText(AssetPath);
    GameConfig config = Parse(asset->text, AssetName);
    loader.Release();
    // Replaced only after the whole text has parsed, so a failed load leaves the earlier
    // configuration in place. References handed out by the lookups point into m_config and do not
    // survive this assignment or the one in Adopt.
    m_config = std::move(config);
    m_log.Info("关卡数据读取成功");
}

void GameConfigRead::Adopt(GameConfig config) { m_config = std::move(config); }

GameConfig GameConfigRead::Parse(std::string_view text, std::string_view assetName) {
    JsonDocument document = JsonDocument::Parse(text, std::string(assetName));
    ConfigJsonReader reader(document);
    const Pointer root;
    // The result is dropped: the call is made for its check that the top level is an object.
    reader.Object(root);
    // "Levels" is the only required section; each of the others stays an empty map when its key is
    // absent.
    if (!reader.Has(Pointer("/Levels"))) reader.Fail(root, "missing key \"Levels\"");

    GameConfig config;
    config.Levels = ReadLevels(reader, Pointer("/Levels"));
    // With no entries AllLevelNumber would be 0, and LevelKeyFor throws on a count of 0.
    if (config.Levels.empty()) reader.Fail(Pointer("/Levels"), "no level entries");
    if (reader.Has(Pointer("/VipLevels"))) config.VipLevels = ReadLevels(reader, Pointer("/VipLevels"));
    if (reader.Has(Pointer("/Characters")))
        config.Characters = ReadStrings(reader, Pointer("/Characters"), [&](const Pointer& at, const std::string& text) {
            if (!CharacterLooks::TryParse(text))
                reader.Fail(at, fmt::format("a character is three decimal integers joined by \"_\" (skin_hair_eyes), found \"{}\"", text));
        });
    if (reader.Has(Pointer("/Colors")))
        config.Colors = ReadStrings(reader, Pointer("/Colors"), [&](const Pointer& at, const std::string& text) {
            if (!IsHexColor(text)) reader.Fail(at, fmt::format("a colour is six hexadecimal digits without \"#\", found \"{}\"", text));
        });
    if (reader.Has(Pointer("/PuzzlePointTexts")))
        config.PuzzlePointTexts = ReadStrings(reader, Pointer("/PuzzlePointTexts"), [](const Pointer&, const std::string&) {});
    return config;
}

const SingleLevel& GameConfigRead::LevelAt(int key) const {
    auto it = m_config.Levels.find(key);
    if (it == m_config.Levels.end()) MissingKey("Levels", key, fmt::format("level entries run 1 to {}", AllLevelNumber()));
    return it->second;
}

const SingleLevel& GameConfigRead::VipLevelAt(int key) const {
    auto it = m_config.VipLevels.find(key);
    if (it == m_config.VipLevels.end()) MissingKey("VipLevels", key, fmt::format("VIP entries run 1 to {}", VipLevelNumber()));
    return it->second;
}

const std::string& GameConfigRead::CharacterAt(int characterIndex) const {
    auto it = m_config.Characters.find(characterIndex);
    if (it == m_config.Characters.end()) MissingKey("Characters", characterIndex, "character number");
    return it->second;
}

// A SingleLevel does not hold its own key, so the message quotes its StepStr to make the entry
// findable in the configuration.
const std::string& GameConfigRead::CharacterOf(const SingleLevel& level) const {
    auto it = m_config.Characters.find(level.CharacterIndex);
    if (it == m_config.Characters.end())
        MissingKey("Characters", level.CharacterIndex,
                   fmt::format("CharacterIndex {} of the level entry with StepStr \"{}\"", level.CharacterIndex, level.StepStr));
    return it->second;
}

// The string is parsed on each call and its result tested again, because a configuration set
// through Adopt has not passed the check in Parse.
CharacterLooks GameConfigRead::CharacterLooksAt(int characterIndex) const {
    const std::string& text = CharacterAt(characterIndex);
    std::optional<CharacterLooks> looks = CharacterLooks::TryParse(text);
    if (!looks)
        throw AssetError(fmt::format("{}: Characters.{}: \"{}\" is not three decimal integers joined by \"_\"", AssetName,
                                     characterIndex, text));
    return *looks;
}

CharacterLooks GameConfigRead::CharacterLooksOf(const SingleLevel& level) const {
    CharacterOf(level); // names the level entry when the character is missing
    return CharacterLooksAt(level.CharacterIndex);
}

const std::string& GameConfigRead::ColorAt(int colorIndex) const {
    auto it = m_config.Colors.find(colorIndex);
    if (it == m_config.Colors.end()) MissingKey("Colors", colorIndex, "colour number of a paint step's needs");
    return it->second;
}

const std::string& GameConfigRead::PuzzlePointTextAt(int titleIndex) const {
    auto it = m_config.PuzzlePointTexts.find(titleIndex);
    if (it == m_config.PuzzlePointTexts.end()) MissingKey("PuzzlePointTexts", titleIndex, "title of a puzzle step's first target");
    return it->second;
}
} // namespace atelier
