// The content checker: walks both configuration assets leniently, collecting every problem with its
// key path and line, then applies the cross-references and the level designer's rules.
#include "game/content/ContentChecker.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/content/CharacterLooks.hpp"
#include "game/content/DecimalInt.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/content/StepCodeInfo.hpp"
#include "game/content/StepEntry.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/meta/UnlockObjCheck.hpp"
#include "game/meta/furniture/FurnitureCheck.hpp"
#include "game/presentation/characters/ModelRecipe.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>
#include <optional>
#include <cstdio>
#include <set>

namespace atelier {
namespace {
using json = nlohmann::json;
using Pointer = JsonDocument::Pointer;

// These names serve both to read the assets in CheckContent and to fill ContentProblem::Asset,
// where SortByPlace compares them as text, so GameConfig problems come before PoseConfig ones.
constexpr std::string_view GameConfigName = "GameConfig";
constexpr std::string_view PoseConfigName = "PoseConfig";

// Collects problems instead of throwing, so one mistake does not end the check. It holds a
// reference to the caller's vector, which must outlive it; CheckContentTexts and CheckContent sort
// that vector once the checks are done.
class Findings {
public:
    explicit Findings(std::vector<ContentProblem>& out) : m_out(out) {}

    void Error(const JsonDocument& doc, const Pointer& at, std::string text) { Add(ProblemSeverity::Error, doc, at, std::move(text)); }
    void Warning(const JsonDocument& doc, const Pointer& at, std::string text) { Add(ProblemSeverity::Warning, doc, at, std::move(text)); }
    // Takes a ready-made place for problems that have no JsonDocument to ask, such as a syntax
    // error. The private overload ends here too, once it has worked out the position.
    void Add(ProblemSeverity severity, std::string_view asset, std::string keyPath, std::string text, int line = 0, int column = 0) {
        m_out.push_back(ContentProblem{severity, std::string(asset), std::move(keyPath), line, column, std::move(text)});
    }

private:
    void Add(ProblemSeverity severity, const JsonDocument& doc, const Pointer& at, std::string text) {
        // The value's own position, else the nearest parent's (a missing key points at its object).
        Pointer where = at;
        // The climb towards the root works on a copy, because the reported key path must still
        // name the original value even when its line and column are borrowed from a parent.
        std::optional<JsonPosition> position = doc.PositionOf(where);
        while (!position && !where.empty()) {
            where = where.parent_pointer();
            position = doc.PositionOf(where);
        }
        // The path may name a key that does not exist, which tells the designer what was looked
        // for. Line and column are 0 when not even the root has a position.
        Add(severity, doc.AssetName(), JsonDocument::KeyPath(at), std::move(text), position ? position->line : 0,
            position ? position->column : 0);
    }
    std::vector<ContentProblem>& m_out;
};

// A syntax error becomes a problem; its message already carries the line and column.
std::optional<JsonDocument> ParseAsset(std::string_view text, std::string_view asset, Findings& findings) {
    // Only AssetError is turned into a problem; another exception type would pass through to the
    // caller.
    try {
        return JsonDocument::Parse(text, std::string(asset));
    } catch (const AssetError& error) {
        std::string message = error.what();
        int line = 0, column = 0;
        // The parser writes "line L, column C" into its message.
        if (auto at = message.find("line "); at != std::string::npos)
            std::sscanf(message.c_str() + at, "line %d, column %d", &line, &column);
        // The text is passed on whole, and the line and column are repeated as fields so that
        // sorting works. They stay 0 if the message holds no "line ".
        findings.Add(ProblemSeverity::Error, asset, "(root)", message, line, column);
        return std::nullopt;
    }
}

// The JSON library calls both integers and fractions "number", so a value such as 1.5 would
// otherwise be refused as "expected an integer, found number".
const char* TypeOf(const json& value) { return value.is_number_float() ? "a decimal fraction" : value.type_name(); }

// Returns the value, or reports and returns nullopt, so callers can tell an unusable value from a
// real 0. The path must exist, since at() throws on a missing one; callers test contains first.
std::optional<int> IntAt(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    const json& value = doc.Root().at(at);
    if (value.is_number_integer()) {
        // The range is tested in 64 bits before narrowing to int. The parser stores non-negative
        // numbers as unsigned, so 2147483648 takes the first branch and fails, while -2147483648
        // takes the second and just fits.
        bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 0x7fffffffULL
                                               : value.get<std::int64_t>() >= -0x7fffffffLL - 1 && value.get<std::int64_t>() <= 0x7fffffffLL;
        if (fits) return static_cast<int>(value.get<std::int64_t>());
        findings.Error(doc, at, fmt::format("integer {} is out of range", value.dump()));
        return std::nullopt;
    }
    findings.Error(doc, at, fmt::format("expected an integer, found {} {}", TypeOf(value), value.dump()));
    return std::nullopt;
}

// Checks the type alone: an empty string is returned as a value, and callers decide whether empty
// is acceptable. As with IntAt, the path must exist.
std::optional<std::string> StringAt(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    const json& value = doc.Root().at(at);
    if (value.is_string()) return value.get<std::string>();
    findings.Error(doc, at, fmt::format("expected a string, found {} {}", TypeOf(value), value.dump()));
    return std::nullopt;
}

// The guard to call before looking up or iterating keys. Its message names the type without
// printing the value, which could be a long array.
bool ObjectAt(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    const json& value = doc.Root().at(at);
    if (value.is_object()) return true;
    findings.Error(doc, at, fmt::format("expected an object, found {}", TypeOf(value)));
    return false;
}

// The value must already be known to be an object, because asking an iterator for its key throws
// on other JSON types. Unknown keys are warnings since the rest of the content is still usable;
// the comparison is case-sensitive.
void WarnUnknownKeys(const JsonDocument& doc, const Pointer& at, std::initializer_list<std::string_view> known, Findings& findings) {
    for (auto it = doc.Root().at(at).begin(); it != doc.Root().at(at).end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            findings.Warning(doc, at / it.key(), fmt::format("unknown key \"{}\" is ignored by the game (expected one of {})", it.key(),
                                                             fmt::join(known, ", ")));
}

// The entries of an object keyed by integers written as strings; bad keys are reported and skipped.
std::map<int, Pointer> IntKeyed(const JsonDocument& doc, const Pointer& at, Findings& findings) {
    // Ordered by number, so callers visit 2 before 10 although the text order is the reverse. The
    // pointers keep the spelling used in the file, which is needed to find the value again. A
    // non-object is reported and gives an empty map.
    std::map<int, Pointer> entries;
    if (!ObjectAt(doc, at, findings)) return entries;
    std::map<int, std::string> spelling;
    for (auto it = doc.Root().at(at).begin(); it != doc.Root().at(at).end(); ++it) {
        // The operator appends the key as one unescaped token, so a key that contains "/" is still
        // a single step of the path.
        Pointer pointer = at / it.key();
        std::optional<int> key = ParseDecimalInt(it.key());
        if (!key) {
            findings.Error(doc, pointer, fmt::format("key \"{}\" is not an integer", it.key()));
            continue;
        }
        // Two spellings can mean the same integer. The JSON object iterates in text order, so with
        // "01" and "1" the entry "01" is kept and "1" is reported as repeating it.
        auto [previous, inserted] = spelling.emplace(*key, it.key());
        if (!inserted) {
            findings.Error(doc, pointer, fmt::format("key \"{}\" repeats key \"{}\"", it.key(), previous->second));
            continue;
        }
        entries.emplace(*key, pointer);
    }
    return entries;
}

// Compares the keys with the range 1 to the number of entries. Keys 1, 2 and 4 give a count of 3,
// so 3 is missing and 4 is unexpected; keys 0 and 1 give a count of 2, so 2 is missing and 0 is
// unexpected.
void CheckContiguous(const JsonDocument& doc, const Pointer& at, const std::map<int, Pointer>& entries, std::string_view what,
                     Findings& findings) {
    // Without this exit an empty map would pass, because a range of 1 to 0 has neither gaps nor
    // extras.
    if (entries.empty()) {
        findings.Error(doc, at, fmt::format("no {} entries; at least one is needed", what));
        return;
    }
    int count = static_cast<int>(entries.size());
    std::vector<int> missing, extra;
    for (int key = 1; key <= count; ++key)
        if (!entries.count(key)) missing.push_back(key);
    for (const auto& [key, pointer] : entries)
        if (key < 1 || key > count) extra.push_back(key);
    if (!missing.empty() || !extra.empty())
        findings.Error(doc, at, fmt::format("{} keys must run 1 to {} without gaps; missing {}, unexpected {}", what, count,
                                            missing.empty() ? "none" : fmt::format("{}", fmt::join(missing, ", ")),
                                            extra.empty() ? "none" : fmt::format("{}", fmt::join(extra, ", "))));
}

// Accepts either letter case: "ff00AA" passes, while "#ff00aa" fails on its seven characters. The
// cast matters because isxdigit is undefined for negative char values, which bytes outside ASCII
// can be.
bool IsHexColor(std::string_view text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// What the level entries are checked against.
struct Catalogue {
    // Holds each accepted key, even when its looks string is malformed, so a level that uses such
    // a character does not get a second error for the same mistake.
    std::set<int> Characters;
    std::map<int, CharacterLooks> Looks; // the characters whose entry parses
    const AssetNames* Names = nullptr;   // null: asset references are not checked
    std::set<int> Colors;
    // A key whose title is not a string is left out, so puzzle steps that name it are reported as
    // well. An empty title still counts.
    std::set<int> PuzzleTitles;
    std::optional<std::set<int>> Poses; // empty when PoseConfig could not be read: no pose checks then
};

// Garment bands of the model builder: combined garments carry the paintable pieces.
bool IsCombinedGarment(int number) { return (number >= 3001 && number <= 4000) || (number >= 5001 && number <= 8000); }

// The sign of ClothIndex selects the version and its absolute value the garment: 4500 passes, but
// -4500 is refused as a finished version that does not exist. When the key is absent the problem
// is placed on the level object. CheckLevel repeats these refusals as one condition, so change
// both together.
void CheckGarment(const JsonDocument& doc, const Pointer& at, bool present, int cloth, Findings& findings) {
    int number = cloth < 0 ? -cloth : cloth;
    Pointer where = present ? at / "ClothIndex" : at;
    if (number == 0)
        findings.Error(doc, where, present ? "ClothIndex 0 names no garment"
                                           : "no \"ClothIndex\": the customer would get garment 0, which does not exist");
    else if (number > 8000)
        findings.Error(doc, where, fmt::format("ClothIndex {}: garments above 8000 are not assembled, the customer would not appear", cloth));
    else if (cloth < 0 && number >= 4001 && number <= 5000)
        findings.Error(doc, where, fmt::format("ClothIndex {}: garments 4001 to 5000 exist only in their initial version", cloth));
}

// Checks the fields that depend on the step code, one entry at a time; rules about the order of
// steps belong to CheckSteps. Codes without a branch here have no further field rules and pass.
void CheckStepFields(const JsonDocument& doc, const Pointer& at, int index, const StepEntry& entry, const Catalogue& catalogue,
                     Findings& findings) {
    // The whole step list is one JSON string with one position, so the entry's number and text in
    // the message are what lead the designer to the right step.
    auto error = [&](std::string text) { findings.Error(doc, at, fmt::format("entry {} \"{}\": {}", index, entry.Text, text)); };
    const std::string& code = entry.Code;
    if (code == "2" || code == "3" || code == "4" || code == "8") {
        static const std::map<std::string, std::string_view> what{
            {"2", "colours"}, {"3", "patterns"}, {"4", "accessories"}, {"8", "nail polishes"}};
        // The outer condition admits exactly the four codes in the map, so at() cannot throw; a
        // code added to one must be added to the other. Only colours are looked up further, as the
        // palette is the one list of these kinds in the catalogue.
        if (entry.Needs.empty()) error(fmt::format("the step offers its {} from the needs (field 2), which are empty", what.at(code)));
        if (code == "2")
            for (int color : entry.Needs)
                if (!catalogue.Colors.count(color)) error(fmt::format("colour {} is not a key of Colors", color));
    } else if (code == "6") {
        // Two independent tests, so an entry that lacks both fields gets both messages.
        if (entry.Targets.empty()) error("the number of targets (field 1) is how many gems the necklace needs; there are none");
        if (entry.Needs.empty()) error("the needs (field 2) give the gem kind of each spawn point; there are none");
    } else if (code == "7") {
        // The emptiness test must come first, because the next branch reads the first target.
        if (entry.Targets.empty()) error("the first target (field 1) picks the puzzle set; there is none");
        else if (!catalogue.PuzzleTitles.count(entry.Targets[0]))
            error(fmt::format("puzzle {} has no title: it is not a key of PuzzlePointTexts", entry.Targets[0]));
    } else if (code == "9" || code == "10") {
        // The chain makes sure both targets exist and the body part is in range before a template
        // name is built. FurTemplateName takes them in the opposite order: targets 3 and 2 ask for
        // hair kind 2 on body part 3.
        if (entry.Targets.size() < 2) error("a fur step needs two targets (field 1): the body part (1 to 7) and the hair kind");
        else if (entry.Targets[0] < 1 || entry.Targets[0] > 7)
            error(fmt::format("body part {} is outside 1 to 7", entry.Targets[0]));
        else if (catalogue.Names) {
            // The hair patch the customer is given, and the shaving step's tools.
            std::vector<std::string> wanted = {Index2FurConfig::FurTemplateName(entry.Targets[1], entry.Targets[0])};
            if (code == "10") wanted.insert(wanted.end(), {"FoamKit_Base", "FoamKit_1", "Shave_Base", "Shave_1"});
            for (const std::string& name : wanted)
                if (!catalogue.Names->HasTemplate(name)) error(fmt::format("the step loads the template \"{}\", which no asset provides", name));
        }
    } else if (code == "14") {
        // Rivals are looked up among all character keys, including those whose looks do not parse,
        // since that fault is reported at the character.
        for (int rival : entry.CatwalkRivals)
            if (!catalogue.Characters.count(rival)) error(fmt::format("rival character {} is not a key of Characters", rival));
        // Without a readable PoseConfig each pose would look unknown, so the test is skipped. A
        // pose whose range was rejected is missing from the set, which is why the message mentions
        // a valid range.
        if (catalogue.Poses)
            for (const std::vector<int>& round : entry.CatwalkRounds)
                for (int pose : round)
                    if (!catalogue.Poses->count(pose))
                        error(fmt::format("pose {} is not a key of PoseConfig's m_PoseValue (with a valid range)", pose));
    }
}

// Works in two passes. The first parses each entry and checks its own fields; the second applies
// rules that depend on position, on the neighbouring steps or on the garment. Both passes report
// under the same key path, with entries numbered from 1.
void CheckSteps(const JsonDocument& doc, const Pointer& at, std::string_view stepStr, int cloth, const Catalogue& catalogue,
                Findings& findings) {
    if (stepStr.empty()) {
        findings.Error(doc, at, "the step list is empty");
        return;
    }
    std::vector<std::string> texts = SplitStepList(stepStr);
    std::vector<std::optional<StepEntry>> entries;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The try sits inside the loop so that a malformed entry is reported and the following
        // ones are still checked.
        try {
            StepEntry entry = ParseStepEntry(texts[i]);
            if (!entry.Info()) {
                findings.Error(doc, at, fmt::format("entry {} \"{}\": \"{}\" is not a step code (valid: 1 to 11, 13, 14)", i + 1,
                                                    entry.Text, entry.Code));
                // An empty placeholder keeps the index equal to the position in the list. The
                // second pass relies on this for its first-step and last-step tests and for the
                // numbers in its messages.
                entries.emplace_back();
                continue;
            }
            // Must run before the next line, which moves the entry's contents away.
            CheckStepFields(doc, at, static_cast<int>(i) + 1, entry, catalogue, findings);
            entries.push_back(std::move(entry));
        } catch (const StepListError& problem) {
            findings.Error(doc, at, fmt::format("entry {} {}", i + 1, problem.what()));
            entries.emplace_back();
        }
    }

    // The room is chosen by the first step and kept for the whole level.
    std::optional<int> room;
    // If the first entry is unusable the room stays unset and the room rule below is skipped,
    // since nothing is known to compare with.
    if (entries.front()) room = StepCodeInfo::RoomOf(entries.front()->CodeNumber());
    int garment = cloth < 0 ? -cloth : cloth;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const StepEntry& entry = *entries[i];
        const StepCodeInfo& info = *entry.Info();
        auto error = [&](std::string text) { findings.Error(doc, at, fmt::format("entry {} \"{}\": {}", i + 1, entry.Text, text)); };
        bool fur = info.Kind == StepKind::Sticky || info.Kind == StepKind::Shave;
        // The fur rule comes before the room rule in one chain, so a misplaced fur step gets a
        // single message. Steps of room 1 are accepted in whatever room the level plays: with room
        // 2 chosen, a later step of room 3 is an error and one of room 1 is not.
        if (fur && i > 0)
            error("a fur step must be the first step: its hair patch is put on the customer before she walks in");
        else if (info.Room != 1 && i > 0 && room && *room != info.Room)
            error(fmt::format("{} needs room {}, but the level plays in room {} chosen by its first step; begin the level with it",
                              info.Name, info.Room, *room));
        // The size counts unusable entries too: in a list of three, a catwalk in second place
        // gives 2 against 3 and is reported even if the third entry did not parse.
        if (info.Kind == StepKind::Catwalk && i + 1 != entries.size()) error("the catwalk must be the last step of its level");
        // A negative ClothIndex is the finished garment, which leaves nothing to cut.
        if ((info.Kind == StepKind::Cut || info.Kind == StepKind::NewCut) && cloth < 0)
            error(fmt::format("cutting needs a garment that arrives unworked, but ClothIndex {} is the finished version", cloth));
        bool colours = info.Kind == StepKind::Paint || info.Kind == StepKind::Brush || info.Kind == StepKind::Erase ||
                       info.Kind == StepKind::Iron;
        // Garment 0 and those above 8000 are left out because CheckGarment has already reported
        // them as errors. This one is a warning: the level can still be played.
        if (colours && garment != 0 && garment <= 8000 && !IsCombinedGarment(garment))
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
    // The caller must have made sure that Names is not null; CheckLevel does so before calling.
    const AssetNames& names = *catalogue.Names;
    struct Wanted {
        std::string who;
        ModelIndex index;
    };
    // A character has one skin value, which is used for both body and face, so looks "2_5_1" give
    // skin 2 twice, hair 5 and eyes 1.
    auto indexOf = [&](const CharacterLooks& looks, int cloth, bool undone) {
        ModelIndex index;
        index.m_BodySkinIndex = index.m_FaceSkinIndex = looks.Skin;
        index.m_HairIndex = looks.Hair;
        index.m_EyesIndex = looks.Eyes;
        index.m_ClothIndex = cloth;
        index.m_Undone = undone;
        return index;
    };
    std::vector<Wanted> wanted;
    // Characters whose looks did not parse are passed over, as no model can be described for them
    // and the bad string is already reported.
    if (auto looks = catalogue.Looks.find(level.CharacterIndex); looks != catalogue.Looks.end()) {
        wanted.push_back({"the customer", indexOf(looks->second, level.ClothIndex, false)});
    }
    std::vector<StepEntry> steps;
    try {
        // This parses the whole list at once, so a single bad entry throws before the assignment
        // and leaves steps empty. Then only the customer's own model is checked.
        steps = ParseStepList(level.StepStr);
    } catch (const StepListError&) {
        // Reported with the step list; the characters of its steps cannot be known.
    }
    for (const StepEntry& entry : steps) {
        // An entry can parse and still carry an unknown code, in which case Info() is null and
        // must not be dereferenced.
        if (!entry.Info()) continue;
        const StepKind kind = entry.Info()->Kind;
        if ((kind == StepKind::Cut || kind == StepKind::NewCut) && level.ClothIndex > 0 && !wanted.empty())
            wanted.push_back({"the customer after cutting", indexOf(catalogue.Looks.at(level.CharacterIndex), -level.ClothIndex, false)});
        // Rivals wear the level's garment, not one of their own. Index 1, the second rival, gets
        // it undone, and further rivals are ignored.
        if (kind == StepKind::Catwalk)
            for (std::size_t r = 0; r < entry.CatwalkRivals.size() && r < 2; ++r)
                if (auto looks = catalogue.Looks.find(entry.CatwalkRivals[r]); looks != catalogue.Looks.end())
                    wanted.push_back({fmt::format("catwalk rival {}", r + 1), indexOf(looks->second, level.ClothIndex, r == 1)});
    }
    // The models of one level often share templates. A missing name is reported once for the
    // level, under the first character in the list that needs it.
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

// Starts from a default SingleLevel and overwrites the fields that are present, so defaults are
// checked like written values. Each flag turns false when a key is present but has the wrong type,
// which keeps later checks from judging a value nobody wrote.
void CheckLevel(const JsonDocument& doc, const Pointer& at, const Catalogue& catalogue, Findings& findings) {
    if (!ObjectAt(doc, at, findings)) return;
    const json& object = doc.Root().at(at);
    WarnUnknownKeys(doc, at, {"CharacterIndex", "ClothIndex", "StepStr"}, findings);

    SingleLevel level;
    bool characterOk = true, clothOk = true, stepsOk = true;
    if (object.contains("CharacterIndex")) {
        std::optional<int> value = IntAt(doc, at / "CharacterIndex", findings);
        characterOk = value.has_value();
        if (value) level.CharacterIndex = *value;
    }
    // An absent key leaves the flag true, so the default character is looked up as well; the
    // problem is then placed on the level object because there is no value to point at.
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
        // Leaving the list out is legal and so only a warning; the default still goes through
        // CheckSteps below.
        findings.Warning(doc, at, fmt::format("no \"StepStr\": the level plays the default list \"{}\"", SingleLevel::DefaultStepStr));
    }
    if (stepsOk)
        CheckSteps(doc, object.contains("StepStr") ? at / "StepStr" : at, level.StepStr, clothOk ? level.ClothIndex : 1, catalogue,
                   findings);

    // Garments the builder refuses are reported above; their templates would only repeat it.
    const int garment = level.ClothIndex < 0 ? -level.ClothIndex : level.ClothIndex;
    // Mirrors the three refusals in CheckGarment: 3500 and -3500 assemble, while 0, 8001 and -4500
    // do not.
    const bool assembles = garment != 0 && garment <= 8000 && !(level.ClothIndex < 0 && garment >= 4001 && garment <= 5000);
    if (catalogue.Names && characterOk && clothOk && stepsOk && assembles) CheckModelAssets(doc, at, level, catalogue, findings);
}

// Returns the poses with a usable score range. It returns nullopt when the text does not parse,
// the root is not an object or m_PoseValue is missing, which turns off the pose checks in the
// levels.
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
        // Both bounds are read before giving up on the entry, so a pose with two bad bounds gets
        // two messages in one run.
        std::optional<int> range[2];
        const char* keys[2] = {"m_Min", "m_Max"};
        for (int i = 0; i < 2; ++i) {
            if (!doc->Root().at(at).contains(keys[i])) findings.Error(*doc, at, fmt::format("missing key \"{}\"", keys[i]));
            else range[i] = IntAt(*doc, at / keys[i], findings);
        }
        if (!range[0] || !range[1]) continue;
        // Equal bounds are allowed: 5 and 5 pass, 6 and 5 do not.
        if (*range[0] > *range[1]) {
            findings.Error(*doc, at, fmt::format("m_Min {} is above m_Max {}: the score has no range to be drawn from", *range[0], *range[1]));
            continue;
        }
        poses.insert(pose);
    }
    return poses;
}

// The characters, colours and puzzle titles are gathered first because CheckLevel looks its
// references up in the catalogue; moving the level loop ahead would report valid references as
// unknown.
void CheckGameConfig(std::string_view text, std::optional<std::set<int>> poses, const AssetNames* names, Findings& findings) {
    std::optional<JsonDocument> parsed = ParseAsset(text, GameConfigName, findings);
    if (!parsed) return;
    const JsonDocument& doc = *parsed;
    const Pointer root;
    if (!ObjectAt(doc, root, findings)) return;
    WarnUnknownKeys(doc, root, {"Characters", "Levels", "VipLevels", "Colors", "PuzzlePointTexts"}, findings);
    auto has = [&](const char* key) { return doc.Root().contains(key); };

    Catalogue catalogue;
    catalogue.Poses = std::move(poses);
    catalogue.Names = names;
    if (!has("Characters")) {
        findings.Error(doc, root, "missing key \"Characters\"");
    } else {
        for (const auto& [key, at] : IntKeyed(doc, Pointer("/Characters"), findings)) {
            // Inserted before the looks are read, so that a malformed string is reported once here
            // and not again by the levels.
            catalogue.Characters.insert(key);
            std::optional<std::string> looks = StringAt(doc, at, findings);
            // A value that is not a string was reported by StringAt, so the format error below is
            // limited to strings that fail to parse.
            std::optional<CharacterLooks> parsed = looks ? CharacterLooks::TryParse(*looks) : std::nullopt;
            if (parsed) catalogue.Looks.emplace(key, *parsed);
            else if (looks)
                findings.Error(doc, at, fmt::format("a character is three decimal integers joined by \"_\" (skin_hair_eyes), found \"{}\"", *looks));
        }
    }
    // Colors and PuzzlePointTexts may be absent without an error of their own. Their sets are then
    // empty, and each step that refers to one is reported at its level.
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
            if (!title) continue;
            if (title->empty()) findings.Warning(doc, at, "the puzzle title is empty");
            catalogue.PuzzleTitles.insert(key);
        }

    // Both lists follow the same rules, and each has its own numbering from 1. A missing list is
    // an error but does not stop the other from being checked.
    for (const char* key : {"Levels", "VipLevels"}) {
        Pointer at = Pointer(std::string("/") + key);
        if (!has(key)) {
            findings.Error(doc, root, fmt::format("missing key \"{}\"", key));
            continue;
        }
        // Leaving here gives a wrong type one message. Going on would hand an empty map to
        // CheckContiguous, which would add that there are no entries.
        if (!doc.Root().at(at).is_object()) {
            ObjectAt(doc, at, findings);
            continue;
        }
        std::map<int, Pointer> levels = IntKeyed(doc, at, findings);
        // Rejected keys are not in the map and do not count: "1", "2" and "x" are checked as a
        // list of two, which has no gap.
        CheckContiguous(doc, at, levels, key, findings);
        for (const auto& [number, entry] : levels) CheckLevel(doc, entry, catalogue, findings);
    }
}

// Problems read best in the order of the file they are in.
void SortByPlace(std::vector<ContentProblem>& problems) {
    // Several problems often share one line, as those of a step list do, and the stable sort keeps
    // them in the order they were found. Problems without a line have 0 and come first within
    // their asset.
    std::stable_sort(problems.begin(), problems.end(), [](const ContentProblem& a, const ContentProblem& b) {
        return a.Asset != b.Asset ? a.Asset < b.Asset : a.Line < b.Line;
    });
}
} // namespace

// The two lookups keep a pointer to the cache, so the cache must outlive the returned AssetNames.
AssetNames AssetNames::Of(const AssetCache& cache) {
    const AssetCache* c = &cache;
    return AssetNames{
        [c](std::string_view name) {
            // An already built prefab counts even if the database does not list it. Otherwise the
            // cache must have the Prefab kind and the database must contain the name; this does
            // not ask for the prefab itself.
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
    // The poses come first because the catwalk steps of the game configuration are checked against
    // them.
    std::optional<std::set<int>> poses = CheckPoseConfig(poseConfigText, findings);
    CheckGameConfig(gameConfigText, std::move(poses), names, findings);
    // Appended before the sort, so these problems are merged with the others by asset and line.
    if (names && names->Cache) AppendResourceNameProblems(gameConfigText, *names->Cache, problems);
    SortByPlace(problems);
    return problems;
}

std::vector<ContentProblem> CheckContent(const AssetDatabase& assets, const AssetNames* assetNames) {
    std::vector<ContentProblem> problems;
    std::optional<std::string> texts[2];
    const std::string_view names[2] = {GameConfigName, PoseConfigName};
    for (int i = 0; i < 2; ++i) {
        // Each asset is read in its own try, so a failure on one still leaves the other to be
        // checked.
        try {
            texts[i] = assets.ReadText(names[i]);
        } catch (const AssetError& error) {
            problems.push_back(ContentProblem{ProblemSeverity::Error, std::string(names[i]), "(root)", 0, 0, error.what()});
        }
    }
    // This check and the furniture check write straight into the result, after read failures and
    // ahead of the sorted configuration problems.
    CheckUnlockObjContent(assets, problems);
    // Template names are looked up only by the whole game's check, which knows every built template.
    CheckFurnitureContent(assets, assetNames && assetNames->Cache ? &assetNames->HasTemplate : nullptr, problems);
    // With neither text readable nothing is left to check, and both failures are already in the
    // list.
    if (!texts[0] && !texts[1]) return problems;
    // A missing pose asset still lets the game configuration be checked, without its pose references.
    std::vector<ContentProblem> found;
    // A separate vector limits the sort to the problems of the two configurations and leaves the
    // order of those collected above untouched.
    Findings findings(found);
    std::optional<std::set<int>> poses = texts[1] ? CheckPoseConfig(*texts[1], findings) : std::nullopt;
    if (texts[0]) CheckGameConfig(*texts[0], std::move(poses), assetNames, findings);
    SortByPlace(found);
    problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

// Warnings alone give false, and so does an empty list.
bool HasErrors(const std::vector<ContentProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return p.IsError(); });
}
} // namespace atelier
