// The content checker: walks both configuration assets leniently, collecting every problem with its
// key path and line, then applies the cross-references and the level designer's rules.
#include "game/startup/ContentChecker.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/content/CharacterLooks.hpp"
#include "game/content/ConfigKeys.hpp"
#include "game/content/DecimalInt.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/content/StepEntry.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/meta/UnlockObjCheck.hpp"
#include "game/meta/furniture/FurnitureCheck.hpp"
#include "game/presentation/characters/ModelRecipe.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <limits>
#include <fmt/ranges.h>
#include <map>
#include <optional>
#include <cstdio>
#include <set>

namespace atelier {
namespace {
using json = nlohmann::json;
using Pointer = JsonDocument::Pointer;

// These names serve both to read the assets and to label their problems; FillLines and SortByPlace
// compare the labels.
constexpr std::string_view GameConfigName = "GameConfig";
constexpr std::string_view PoseConfigName = "PoseConfig";

using Findings = ContentFindings;

// A syntax error becomes a problem; its message already carries the line and column.
std::optional<JsonDocument> ParseAsset(std::string_view text, std::string_view asset, Findings& findings) {
    try {
        return JsonDocument::Parse(text, std::string(asset));
    } catch (const AssetError& error) {
        std::string message = error.what();
        int line = 0, column = 0;
        // The parser writes "line L, column C" into its message.
        if (auto at = message.find("line "); at != std::string::npos)
            std::sscanf(message.c_str() + at, "line %d, column %d", &line, &column);
        // Both numbers stay 0 when the message holds no position. The caller gets nothing back and
        // skips every check that needs this asset's content.
        findings.Add(ProblemSeverity::Error, asset, "(root)", message, line, column);
        return std::nullopt;
    }
}

using configkeys::TypeOf;

// The key must exist, because looking up a missing one throws; callers test for it first. An empty
// result means the problem has already been reported, so they must not report it again. 5.0 gets
// the "expected an integer" message, since JSON stores it as floating point.
std::optional<int> IntAt(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    const json& value = doc.Root().at(at);
    if (value.is_number_integer()) {
        if (std::optional<int> n = configkeys::AsInt(value)) return n;
        findings.Error(doc, at, fmt::format("integer {} is out of range", value.dump()));
        return std::nullopt;
    }
    findings.Error(doc, at, fmt::format("expected an integer, found {} {}", TypeOf(value), value.dump()));
    return std::nullopt;
}

std::optional<std::string> StringAt(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    const json& value = doc.Root().at(at);
    if (value.is_string()) return value.get<std::string>();
    findings.Error(doc, at, fmt::format("expected a string, found {} {}", TypeOf(value), value.dump()));
    return std::nullopt;
}

bool ObjectAt(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    const json& value = doc.Root().at(at);
    if (value.is_object()) return true;
    findings.Error(doc, at, fmt::format("expected an object, found {}", TypeOf(value)));
    return false;
}

void WarnUnknownKeys(const JsonDocument& doc, const Pointer& at, std::initializer_list<std::string_view> known, Findings& findings) {
    // The value must already be known to be an object, which is why callers run ObjectAt before
    // this. A stray key is only a warning.
    configkeys::ForEachUnknownKey(doc.Root().at(at), at, std::span(known.begin(), known.size()),
                                  [&](const Pointer& key, const std::string& name) {
                                      findings.Warning(doc, key, fmt::format("unknown key \"{}\" is ignored by the game (expected one of {})",
                                                                            name, fmt::join(known, ", ")));
                                  });
}

// The entries of an object keyed by integers written as strings; bad keys are reported and skipped.
std::map<int, Pointer> IntKeyed(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    // The map orders entries by number, so level 2 comes before level 10, whereas their text keys
    // would sort the other way round. A value that is no object gives an empty map after its
    // error.
    std::map<int, Pointer> entries;
    if (!ObjectAt(doc, at, findings)) return entries;
    for (auto& [key, pointer] : configkeys::IntKeys(doc.Root().at(at), at, [&](const Pointer& bad, std::string complaint) {
             findings.Error(doc, bad, std::move(complaint));
         }))
        entries.emplace(key, std::move(pointer));
    return entries;
}

void CheckContiguous(const JsonDocument& doc, const Pointer& at, const std::map<int, Pointer>& entries, std::string_view what,
                     Findings& findings) {
    // Emptiness is handled apart from gaps, so that a list without entries gets a message of its
    // own.
    if (entries.empty()) {
        findings.Error(doc, at, fmt::format("no {} entries; at least one is needed", what));
        return;
    }
    if (const std::optional<std::string> gaps = configkeys::GapsIn(entries)) findings.Error(doc, at, fmt::format("{} {}", what, *gaps));
}

bool IsHexColor(std::string_view text) {
    // "ffcc00" passes; "#ffcc00" has seven characters and "fc0" only three, so both fail. The cast
    // is needed because isxdigit is undefined for a negative char.
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// What the level entries are checked against.
struct Catalogue {
    // Holds each numeric key, including those whose looks are malformed. A level using such a
    // character is then not told that the key is missing.
    std::set<int> Characters;
    std::map<int, CharacterLooks> Looks; // the characters whose entry parses
    const AssetNames* Names = nullptr;   // null: asset references are not checked
    std::set<int> Colors;
    std::set<int> PuzzleTitles;
    std::optional<std::set<int>> Poses; // empty when PoseConfig could not be read: no pose checks then
};

// Garment bands of the model builder: combined garments carry the paintable pieces.
bool IsCombinedGarment(int number) { return (number >= 3001 && number <= 4000) || (number >= 5001 && number <= 8000); }

void CheckGarment(const JsonDocument& doc, const Pointer& at, bool present, int cloth, Findings& findings) {
    // The sign only selects the version of a garment, so the ranges are tested on the magnitude.
    // The smallest int has no positive counterpart and negating it would overflow; it becomes the
    // largest int and is refused as above 8000.
    int number = cloth == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : cloth < 0 ? -cloth : cloth;
    // A missing key has no place in the file, so its problem is attached to the level itself.
    Pointer where = present ? at / "ClothIndex" : at;
    if (number == 0)
        findings.Error(doc, where, present ? "ClothIndex 0 names no garment"
                                           : "no \"ClothIndex\": the customer would get garment 0, which does not exist");
    else if (number > 8000)
        findings.Error(doc, where, fmt::format("ClothIndex {}: garments above 8000 are not assembled, the customer would not appear", cloth));
    else if (cloth < 0 && number >= 4001 && number <= 5000)
        findings.Error(doc, where, fmt::format("ClothIndex {}: garments 4001 to 5000 exist only in their initial version", cloth));
}

void CheckStepFields(const JsonDocument& doc, const Pointer& at, int index, const StepEntry& entry, const Catalogue& catalogue,
                     Findings& findings) {
    auto error = [&](std::string text) { findings.Error(doc, at, fmt::format("entry {} \"{}\": {}", index, entry.Text, text)); };
    // Info must not be null, so CheckSteps sorts out unknown step codes before it calls this. The
    // index is already counted from 1, as the messages show it.
    const StepCodeInfo& info = *entry.Info();
    const StepRules& rules = info.Rules;
    // Too few targets ends the target checks. The emptiness test in the next branch is still
    // needed, because a step with a minimum of 0 may have no first target to read.
    if (entry.Targets.size() < static_cast<std::size_t>(rules.MinTargets)) {
        error(std::string(rules.TargetsMissing));
    } else if (!entry.Targets.empty()) {
        const int first = entry.Targets[0];
        if (rules.FirstTarget == StepTargetUse::PuzzleSet && !catalogue.PuzzleTitles.count(first))
            error(fmt::format("puzzle {} has no title: it is not a key of PuzzlePointTexts", first));
        else if (rules.FirstTarget == StepTargetUse::BodyPart && (first < 1 || first > 7))
            error(fmt::format("body part {} is outside 1 to 7", first));
    }
    // An empty NeedsMissing text marks a step that may go without needs, so the text is both the
    // message and the switch for this rule.
    if (!rules.NeedsMissing.empty() && entry.Needs.empty()) error(std::string(rules.NeedsMissing));
    if (rules.NeedsAreColours)
        for (int color : entry.Needs)
            if (!catalogue.Colors.count(color)) error(fmt::format("colour {} is not a key of Colors", color));
    if (info.Fields == StepFieldUse::Catwalk) {
        for (int rival : entry.CatwalkRivals)
            if (!catalogue.Characters.count(rival)) error(fmt::format("rival character {} is not a key of Characters", rival));
        // Without a readable PoseConfig there is nothing to compare with, and testing against an
        // empty set would report every pose of every round.
        if (catalogue.Poses)
            for (const std::vector<int>& round : entry.CatwalkRounds)
                for (int pose : round)
                    if (!catalogue.Poses->count(pose))
                        error(fmt::format("pose {} is not a key of PoseConfig's m_PoseValue (with a valid range)", pose));
    }
    // The step's own rules, where its descriptor has some.
    static const StepRegistry steps = StepRegistry::Filled();
    // The registry is built on the first call and shared by later ones. A code without a
    // descriptor, or a descriptor without CheckEntry, adds no rules. The check gets null instead
    // of a template lookup when asset names are not available.
    if (const StepDescriptor* step = steps.Find(std::string_view(entry.Code)); step && step->CheckEntry) {
        StepEntryFindings found;
        step->CheckEntry(entry, catalogue.Names ? &catalogue.Names->HasTemplate : nullptr, found);
        for (std::string& text : found.errors) error(std::move(text));
        for (const std::string& text : found.warnings)
            findings.Warning(doc, at, fmt::format("entry {} \"{}\": {}", index, entry.Text, text));
    }
}

void CheckSteps(const JsonDocument& doc, const Pointer& at, std::string_view stepStr, int cloth, const Catalogue& catalogue,
                Findings& findings) {
    // Stops here because the rules further down start from the first entry.
    if (stepStr.empty()) {
        findings.Error(doc, at, "the step list is empty");
        return;
    }
    std::vector<std::string> texts = SplitStepList(stepStr);
    std::vector<std::optional<StepEntry>> entries;
    // First pass: each entry is parsed on its own, so one bad entry does not hide problems in the
    // others. A bad entry still takes an empty slot, which keeps positions and the meaning of
    // "last" in line with the written list.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            StepEntry entry = ParseStepEntry(texts[i]);
            if (!entry.Info()) {
                findings.Error(doc, at, fmt::format("entry {} \"{}\": \"{}\" is not a step code (valid: 1 to 11, 13, 14)", i + 1,
                                                    entry.Text, entry.Code));
                entries.emplace_back();
                continue;
            }
            CheckStepFields(doc, at, static_cast<int>(i) + 1, entry, catalogue, findings);
            entries.push_back(std::move(entry));
        } catch (const StepListError& problem) {
            findings.Error(doc, at, fmt::format("entry {} {}", i + 1, problem.what()));
            entries.emplace_back();
        }
    }

    // The room is chosen by the first step and kept for the whole level.
    std::optional<int> room;
    // When the first entry could not be read the room stays unset, and the room rule below is
    // skipped rather than judged against a guess.
    if (entries.front()) room = StepCodeInfo::RoomOf(entries.front()->CodeNumber());
    int garment = cloth == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : cloth < 0 ? -cloth : cloth;
    // Second pass: rules that depend on an entry's position or on the garment, which need the
    // whole list and the room first.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const StepEntry& entry = *entries[i];
        const StepCodeInfo& info = *entry.Info();
        auto error = [&](std::string text) { findings.Error(doc, at, fmt::format("entry {} \"{}\": {}", i + 1, entry.Text, text)); };
        // A step that must come first but does not gets only that message, not a second one about
        // its room. Steps of room 1 fit in any level; another room must equal the one chosen by
        // the first step. With a first step in room 2, a later step of room 3 fails and one of
        // room 1 passes.
        if (info.Rules.Place == StepPlace::First && i > 0)
            error(std::string(info.Rules.Misplaced));
        else if (info.Room != 1 && i > 0 && room && *room != info.Room)
            error(fmt::format("{} needs room {}, but the level plays in room {} chosen by its first step; begin the level with it",
                              info.Name, info.Room, *room));
        // The count includes unreadable entries, so a final step followed by a broken entry is
        // still reported as misplaced.
        if (info.Rules.Place == StepPlace::Last && i + 1 != entries.size()) error(std::string(info.Rules.Misplaced));
        if (info.Rules.NeedsUnworkedGarment && cloth < 0)
            error(fmt::format("cutting needs a garment that arrives unworked, but ClothIndex {} is the finished version", cloth));
        // Garment 0 and those above 8000 are left out because CheckGarment already reports them.
        // Of the rest, 2500 and 4500 get the warning and 3500 does not.
        if (info.Rules.WorksPaintablePieces && garment != 0 && garment <= 8000 && !IsCombinedGarment(garment))
            findings.Warning(doc, at, fmt::format("entry {} \"{}\": {} works on the garment's paintable pieces, which only combined "
                                                  "garments (3001 to 4000, 5001 to 8000) have; garment {} is a separate one",
                                                  i + 1, entry.Text, info.Name, garment));
    }
}

// The templates and materials the model builder will load for the characters of one level: the
// customer, the finished garment a cutting step swaps in, and the two catwalk rivals (the second
// in the undone garment).
void CheckModelAssets(const JsonDocument& doc, const Pointer& at, const SingleLevel& level, const Catalogue& catalogue,
                      Findings& findings) {
    const AssetNames& names = *catalogue.Names;
    struct Wanted {
        std::string who;
        ModelIndex index;
    };
    auto indexOf = [&](const CharacterLooks& looks, int cloth, bool undone) {
        ModelIndex index;
        // A character has a single skin number, which is used for both body and face.
        index.m_BodySkinIndex = index.m_FaceSkinIndex = looks.Skin;
        index.m_HairIndex = looks.Hair;
        index.m_EyesIndex = looks.Eyes;
        index.m_ClothIndex = cloth;
        index.m_Undone = undone;
        return index;
    };
    std::vector<Wanted> wanted;
    if (auto looks = catalogue.Looks.find(level.CharacterIndex); looks != catalogue.Looks.end()) {
        wanted.push_back({"the customer", indexOf(looks->second, level.ClothIndex, false)});
    }
    std::vector<StepEntry> steps;
    try {
        // The list is parsed as a whole, so a single bad entry leaves steps empty. In that case
        // only the customer's own assets are checked.
        steps = ParseStepList(level.StepStr);
    } catch (const StepListError&) {
        // Reported with the step list; the characters of its steps cannot be known.
    }
    for (const StepEntry& entry : steps) {
        if (!entry.Info()) continue;
        const StepCodeInfo& info = *entry.Info();
        if (info.Rules.NeedsUnworkedGarment && level.ClothIndex > 0 && !wanted.empty())
            wanted.push_back({"the customer after cutting", indexOf(catalogue.Looks.at(level.CharacterIndex), -level.ClothIndex, false)});
        // At most two rivals are looked at. One without looks is passed over, because an unknown
        // key is reported with the step's fields and a malformed entry is reported under
        // Characters.
        if (info.Fields == StepFieldUse::Catwalk)
            for (std::size_t r = 0; r < entry.CatwalkRivals.size() && r < 2; ++r)
                if (auto looks = catalogue.Looks.find(entry.CatwalkRivals[r]); looks != catalogue.Looks.end())
                    wanted.push_back({fmt::format("catwalk rival {}", r + 1), indexOf(looks->second, level.ClothIndex, r == 1)});
    }
    // The painting and brushing steps load one material per offered colour or print.
    for (const StepEntry& entry : steps) {
        if (!entry.Info() || entry.Info()->Rules.NeedMaterial.empty()) continue;
        const StepRules& rules = entry.Info()->Rules;
        // NeedMaterial is a name prefix and the need's number completes it, so a need of 3 asks
        // for the material named by the prefix followed by "3".
        for (int n : entry.Needs)
            if (!names.HasMaterial(std::string(rules.NeedMaterial) + std::to_string(n)))
                findings.Error(doc, at / "StepStr", fmt::format("entry \"{}\": {} {} has no material \"{}{}\"", entry.Text,
                                                                rules.NeedNoun, n, rules.NeedMaterial, n));
    }
    // Shared by all characters of the level, so an asset that several of them lack is reported
    // once, under the first who needs it. The customer is added first and so takes precedence over
    // the rivals.
    std::set<std::string> reported;
    for (const Wanted& w : wanted) {
        auto report = [&](const char* kind, const std::string& name) {
            if (!reported.insert(name).second) return;
            findings.Error(doc, at, fmt::format("{} would be assembled with the {} \"{}\", which no asset provides", w.who, kind, name));
        };
        for (const std::string& name : ModelRecipe::TemplateNames(w.index))
            if (!names.HasTemplate(name)) report("template", name);
        for (const std::string& name : ModelRecipe::MaterialNames(w.index))
            if (!names.HasMaterial(name)) report("material", name);
    }
}

void CheckLevel(const JsonDocument& doc, const Pointer& at, const Catalogue& catalogue, Findings& findings) {
    if (!ObjectAt(doc, at, findings)) return;
    const json& object = doc.Root().at(at);
    WarnUnknownKeys(doc, at, {"CharacterIndex", "ClothIndex", "StepStr"}, findings);

    SingleLevel level;
    // These flags turn false only when a key is present but unreadable. An absent key leaves its
    // flag true, and the default from SingleLevel goes through the same checks as a written value.
    bool characterOk = true, clothOk = true, stepsOk = true;
    if (object.contains("CharacterIndex")) {
        std::optional<int> value = IntAt(doc, at / "CharacterIndex", findings);
        characterOk = value.has_value();
        if (value) level.CharacterIndex = *value;
    }
    // The default index is tested too, so a level without the key fails if that character does not
    // exist. The problem then points at the level, as there is no key to point at.
    if (characterOk && !catalogue.Characters.count(level.CharacterIndex))
        findings.Error(doc, object.contains("CharacterIndex") ? at / "CharacterIndex" : at,
                       fmt::format("CharacterIndex {} is not a key of Characters", level.CharacterIndex));

    if (object.contains("ClothIndex")) {
        std::optional<int> value = IntAt(doc, at / "ClothIndex", findings);
        clothOk = value.has_value();
        if (value) level.ClothIndex = *value;
    }
    if (clothOk) CheckGarment(doc, at, object.contains("ClothIndex"), level.ClothIndex, findings);

    if (object.contains("StepStr")) {
        std::optional<std::string> value = StringAt(doc, at / "StepStr", findings);
        stepsOk = value.has_value();
        if (value) level.StepStr = *value;
    } else {
        // Only a warning, because the level remains playable; the default list is still checked
        // below like a written one.
        findings.Warning(doc, at, fmt::format("no \"StepStr\": the level plays the default list \"{}\"", SingleLevel::DefaultStepStr));
    }
    if (stepsOk)
        CheckSteps(doc, object.contains("StepStr") ? at / "StepStr" : at, level.StepStr, clothOk ? level.ClothIndex : 1, catalogue,
                   findings);

    // Garments the builder refuses are reported above; their templates would only repeat it.
    const int garment = level.ClothIndex < 0 ? -level.ClothIndex : level.ClothIndex;
    // Repeats the limits of CheckGarment, so the two must change together. 4500 goes on to the
    // asset check, while 0, 8001 and -4500 stop here.
    const bool assembles = garment != 0 && garment <= 8000 && !(level.ClothIndex < 0 && garment >= 4001 && garment <= 5000);
    if (catalogue.Names && characterOk && clothOk && stepsOk && assembles) CheckModelAssets(doc, at, level, catalogue, findings);
}

// No result means the poses are unknown, which switches off the pose checks of the levels. An
// empty set means the table was examined but holds no usable pose, so every reference to one is an
// error.
std::optional<std::set<int>> CheckPoseConfig(std::string_view text, Findings& findings) {
    std::optional<JsonDocument> doc = ParseAsset(text, PoseConfigName, findings);
    if (!doc) return std::nullopt;
    const Pointer root;
    if (!ObjectAt(*doc, root, findings)) return std::nullopt;
    WarnUnknownKeys(*doc, root, {"m_PoseValue"}, findings);
    if (!doc->Root().contains("m_PoseValue")) {
        findings.Error(*doc, root, "missing key \"m_PoseValue\"");
        return std::nullopt;
    }
    std::set<int> poses;
    for (const auto& [pose, at] : IntKeyed(*doc, Pointer("/m_PoseValue"), findings)) {
        if (!ObjectAt(*doc, at, findings)) continue;
        WarnUnknownKeys(*doc, at, {"m_Min", "m_Max"}, findings);
        std::optional<int> range[2];
        const char* keys[2] = {"m_Min", "m_Max"};
        // Both bounds are examined before the entry is given up, so a missing m_Min and a mistyped
        // m_Max show up in the same run.
        for (int i = 0; i < 2; ++i) {
            if (!doc->Root().at(at).contains(keys[i])) findings.Error(*doc, at, fmt::format("missing key \"{}\"", keys[i]));
            else range[i] = IntAt(*doc, at / keys[i], findings);
        }
        if (!range[0] || !range[1]) continue;
        // Equal bounds are allowed: 5 and 5 pass, 6 and 5 do not. A pose with a bad range stays
        // out of the set, so the catwalk steps that use it are reported as well.
        if (*range[0] > *range[1]) {
            findings.Error(*doc, at, fmt::format("m_Min {} is above m_Max {}: the score has no range to be drawn from", *range[0], *range[1]));
            continue;
        }
        poses.insert(pose);
    }
    return poses;
}

void CheckGameConfig(std::string_view text, std::optional<std::set<int>> poses, const AssetNames* names, Findings& findings) {
    std::optional<JsonDocument> parsed = ParseAsset(text, GameConfigName, findings);
    if (!parsed) return;
    const JsonDocument& doc = *parsed;
    const Pointer root;
    if (!ObjectAt(doc, root, findings)) return;
    WarnUnknownKeys(doc, root, {"Characters", "Levels", "VipLevels", "Colors", "PuzzlePointTexts"}, findings);
    auto has = [&](const char* key) { return doc.Root().contains(key); };

    // Has to be filled completely before the levels are checked, since their characters, colours,
    // puzzles and poses are looked up in it.
    Catalogue catalogue;
    catalogue.Poses = std::move(poses);
    catalogue.Names = names;
    if (!has("Characters")) {
        findings.Error(doc, root, "missing key \"Characters\"");
    } else {
        for (const auto& [key, at] : IntKeyed(doc, Pointer("/Characters"), findings)) {
            // Added before the value is read: a malformed entry still exists as a key and only
            // lacks an entry in Looks.
            catalogue.Characters.insert(key);
            std::optional<std::string> looks = StringAt(doc, at, findings);
            std::optional<CharacterLooks> parsed = looks ? CharacterLooks::TryParse(*looks) : std::nullopt;
            if (parsed) catalogue.Looks.emplace(key, *parsed);
            else if (looks)
                findings.Error(doc, at, fmt::format("a character is three decimal integers joined by \"_\" (skin_hair_eyes), found \"{}\"", *looks));
        }
    }
    // Colors and PuzzlePointTexts may be missing without a problem of their own. Their sets then
    // stay empty, and each step that refers to one of their keys is reported.
    if (has("Colors"))
        for (const auto& [key, at] : IntKeyed(doc, Pointer("/Colors"), findings)) {
            catalogue.Colors.insert(key); // a malformed colour is reported here, not again at every use
            std::optional<std::string> color = StringAt(doc, at, findings);
            if (color && !IsHexColor(*color))
                findings.Error(doc, at, fmt::format("a colour is six hexadecimal digits without \"#\", found \"{}\"", *color));
        }
    if (has("PuzzlePointTexts"))
        for (const auto& [key, at] : IntKeyed(doc, Pointer("/PuzzlePointTexts"), findings)) {
            std::optional<std::string> title = StringAt(doc, at, findings);
            // A title that is no string does not count, so puzzle steps naming it are reported
            // too. An empty title only gets a warning and does count.
            if (!title) continue;
            if (title->empty()) findings.Warning(doc, at, "the puzzle title is empty");
            catalogue.PuzzleTitles.insert(key);
        }

    // Both lists follow the same rules, and a problem with one does not keep the other from being
    // checked.
    for (const char* key : {"Levels", "VipLevels"}) {
        Pointer at = Pointer(std::string("/") + key);
        if (!has(key)) {
            findings.Error(doc, root, fmt::format("missing key \"{}\"", key));
            continue;
        }
        if (!doc.Root().at(at).is_object()) {
            // Called only for its report. Going on would make CheckContiguous add a misleading "no
            // entries" error for the same value.
            ObjectAt(doc, at, findings);
            continue;
        }
        std::map<int, Pointer> levels = IntKeyed(doc, at, findings);
        CheckContiguous(doc, at, levels, key, findings);
        for (const auto& [number, entry] : levels) CheckLevel(doc, entry, catalogue, findings);
    }
}

// Problems read best in the order of the file they are in.
void SortByPlace(std::vector<ContentProblem>& problems) {
    // The stable sort keeps problems on the same line in the order they were found. Those without
    // a line carry 0 and lead their asset, and GameConfig sorts before PoseConfig.
    std::stable_sort(problems.begin(), problems.end(), [](const ContentProblem& a, const ContentProblem& b) {
        return a.Asset != b.Asset ? a.Asset < b.Asset : a.Line < b.Line;
    });
}
} // namespace

AssetNames AssetNames::Of(const AssetCache& cache) {
    // The lookups hold a plain pointer to the cache, so it must outlive the returned names. A name
    // counts when it has already been built, or when the cache knows the kind and the database
    // contains the name.
    const AssetCache* c = &cache;
    return AssetNames{
        [c](std::string_view name) {
            return c->HasBuilt<Prefab>(name) || (c->HasKind<Prefab>() && c->Database().Contains(name));
        },
        [c](std::string_view name) {
            return c->HasBuilt<Material>(name) || (c->HasKind<Material>() && c->Database().Contains(name));
        }};
}

std::vector<ContentProblem> CheckContentTexts(std::string_view gameConfigText, std::string_view poseConfigText,
                                              const AssetNames* names) {
    std::vector<ContentProblem> problems;
    Findings findings(problems);
    // Poses come first because the catwalk steps in the game configuration refer to them.
    std::optional<std::set<int>> poses = CheckPoseConfig(poseConfigText, findings);
    CheckGameConfig(gameConfigText, std::move(poses), names, findings);
    if (names && names->Cache) AppendResourceNameProblems(gameConfigText, *names->Cache, StepRegistry::Filled(), problems);
    SortByPlace(problems);
    return problems;
}

namespace {
// Problems found on the read configuration know their key path but not their line; the text does.
void FillLines(std::string_view gameConfigText, std::vector<ContentProblem>& problems) {
    std::optional<JsonDocument> doc;
    try {
        doc = JsonDocument::Parse(gameConfigText, std::string(GameConfigName));
    } catch (const AssetError&) {
        // The syntax error itself is reported by ParseAsset, so here the problems simply keep
        // their missing lines.
        return;
    }
    for (ContentProblem& p : problems) {
        // Only problems of the game configuration that still lack a line are touched; a position
        // found earlier is never overwritten.
        if (p.Asset != GameConfigName || p.Line != 0 || p.KeyPath.empty() || p.KeyPath == "(root)") continue;
        // Key paths are joined by dots and JSON pointers by slashes: "Levels.3.StepStr" becomes
        // "/Levels/3/StepStr".
        std::string pointer = "/" + p.KeyPath;
        std::replace(pointer.begin(), pointer.end(), '.', '/');
        try {
            if (auto at = doc->PositionOf(JsonDocument::Pointer(pointer))) {
                p.Line = at->line;
                p.Column = at->column;
            }
        } catch (const nlohmann::json::exception&) {
            // A key path that is no pointer keeps its problem without a line.
        }
    }
}
} // namespace

std::vector<ContentProblem> CheckContent(const AssetDatabase& assets, const AssetNames* assetNames) {
    std::vector<ContentProblem> problems;
    std::optional<std::string> texts[2];
    const std::string_view names[2] = {GameConfigName, PoseConfigName};
    // Each asset is read in its own try block, so one that cannot be read is reported and the
    // other is still checked.
    for (int i = 0; i < 2; ++i) {
        try {
            texts[i] = assets.ReadText(names[i]);
        } catch (const AssetError& error) {
            problems.push_back(ContentProblem{ProblemSeverity::Error, std::string(names[i]), "(root)", 0, 0, error.what()});
        }
    }
    // The unlock and furniture checks do not depend on the two texts, so they run even if neither
    // could be read.
    CheckUnlockObjContent(assets, problems);
    // Template names are looked up only by the whole game's check, which knows every built template.
    CheckFurnitureContent(assets, assetNames && assetNames->Cache ? &assetNames->HasTemplate : nullptr, problems);
    if (!texts[0] && !texts[1]) return problems;
    // A missing pose asset still lets the game configuration be checked, without its pose references.
    std::vector<ContentProblem> found;
    // Collected apart, so that the sort below leaves the problems already in the result in place,
    // ahead of these.
    Findings findings(found);
    std::optional<std::set<int>> poses = texts[1] ? CheckPoseConfig(*texts[1], findings) : std::nullopt;
    if (texts[0]) CheckGameConfig(*texts[0], std::move(poses), assetNames, findings);
    // Every timeline, template, atlas and sound a level's steps will load by name.
    if (texts[0] && assetNames && assetNames->Cache) AppendResourceNameProblems(*texts[0], *assetNames->Cache, StepRegistry::Filled(), found);
    if (texts[0]) FillLines(*texts[0], found);
    SortByPlace(found);
    problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

bool HasErrors(const std::vector<ContentProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return p.IsError(); });
}
} // namespace atelier
