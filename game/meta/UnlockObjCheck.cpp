/*
 * Checks the unlockables lists and gathers findings instead of stopping at the first bad entry.
 * The texts come from the asset database or from the caller; both ways end in CheckLists, which
 * runs one ListChecker over them. For each list the checker tests the outer shape, collects the
 * positions, then goes through the entries: the id with its sprites first, the placement after. A
 * broken outer shape ends that list only, while an unreadable sprite index ends the whole check
 * before a list is parsed.
 */
#include "game/content/ConfigKeys.hpp"
#include "game/meta/UnlockObjCheck.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "engine/core/Random.hpp"
#include "game/content/DecimalInt.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/types/UnlockCategory.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>
#include <optional>

namespace atelier {
namespace {
using json = nlohmann::json;
using Pointer = JsonDocument::Pointer;

constexpr std::string_view AtlasName = "SpriteAtlas_UI";

struct ListKind {
    std::string_view asset;
    bool placed;     // entries carry the 3D placement
    bool withDecoys; // the salesman's panel shows two random pictures of the same category
};
constexpr ListKind ProgressBarKind{UnlockObjConfigRead::ProgressBarAssetName, true, false};
constexpr ListKind ModelsTakeKind{UnlockObjConfigRead::ModelsTakeAssetName, true, true};
// With placed false the vectors are not required, and one that is present is reported as an
// unknown key.
constexpr ListKind OneOf3Kind{UnlockObjConfigRead::OneOf3AssetName, false, false};

using Report = ContentFindings;

// Empty parts are kept, so a stray separator stays visible: "4__2" gives "4", "" and "2", and an
// empty text gives one empty part.
std::vector<std::string> SplitParts(std::string_view id) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = id.find('_', start);
        parts.emplace_back(id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Stricter than the parse alone: "3" passes, "03" and "0" do not. Ids are compared as text, so two
// spellings of one number would pass for two objects.
bool IsPositiveDecimal(std::string_view text) {
    std::optional<int> value = ParseDecimalInt(text);
    return value && *value > 0 && text.front() != '-' && text.front() != '0';
}

// One instance serves all the lists of a run, because the ids it has seen must outlive a single
// call of Check. It holds references to the sprite names and the report, so both must outlive it.
class ListChecker {
public:
    ListChecker(const std::set<std::string>& sprites, Report& report) : m_sprites(sprites), m_report(report) {}

    void Check(const ListKind& kind, std::string_view text) {
        std::optional<JsonDocument> doc = Parse(kind.asset, text);
        if (!doc) return;
        const Pointer root;
        if (!doc->Root().is_object()) return m_report.Error(*doc, root, "expected an object");
        if (!doc->Root().contains("m_SingleUnlockObjs")) return m_report.Error(*doc, root, "missing key \"m_SingleUnlockObjs\"");
        const Pointer list("/m_SingleUnlockObjs");
        if (!doc->Root().at(list).is_object()) return m_report.Error(*doc, list, "expected an object of positions");

        std::map<int, Pointer> entries = Positions(*doc, list);
        if (doc->Root().at(list).empty()) m_report.Warning(*doc, list, "the list is empty: this route never offers anything");
        CheckContiguous(*doc, list, entries);
        for (const auto& [position, at] : entries) CheckEntry(kind, *doc, at);
    }

private:
    std::optional<JsonDocument> Parse(std::string_view asset, std::string_view text) {
        try {
            return JsonDocument::Parse(text, std::string(asset));
        } catch (const AssetError& error) {
            m_report.Whole(ProblemSeverity::Error, asset, error.what());
            return std::nullopt;
        }
    }

    // Keyed by number, so that 10 comes after 9; as text, "10" would sort before "2". A key that
    // is refused here is left out, and its entry is not checked further.
    std::map<int, Pointer> Positions(const JsonDocument& doc, const Pointer& list) {
        std::map<int, Pointer> entries;
        for (auto it = doc.Root().at(list).begin(); it != doc.Root().at(list).end(); ++it) {
            std::optional<int> key = ParseDecimalInt(it.key());
            // "01" would be the same position as "1" to the reader; only the plain spelling is one.
            if (!key || std::to_string(*key) != it.key()) {
                m_report.Error(doc, list / it.key(), fmt::format("position \"{}\" is not a decimal integer", it.key()));
                continue;
            }
            entries.emplace(*key, list / it.key());
        }
        return entries;
    }

    void CheckContiguous(const JsonDocument& doc, const Pointer& list, const std::map<int, Pointer>& entries) {
        // The finding is filed at the list, since a missing position has no node of its own to
        // point at.
        if (const std::optional<std::string> gaps = configkeys::GapsIn(entries, "positions")) m_report.Error(doc, list, *gaps);
    }

    void CheckEntry(const ListKind& kind, const JsonDocument& doc, const Pointer& at) {
        const json& entry = doc.Root().at(at);
        if (!entry.is_object()) return m_report.Error(doc, at, "expected an entry object");
        std::vector<std::string_view> known = {"m_Id"};
        if (kind.placed) known.insert(known.end(), {"m_PosOnUI", "m_RotOnUI", "m_ScaOnUI"});
        configkeys::ForEachUnknownKey(entry, at, known, [&](const Pointer& key, const std::string& name) {
            m_report.Warning(doc, key, fmt::format("unknown key \"{}\" is ignored by the game", name));
        });

        std::optional<std::string> id;
        if (!entry.contains("m_Id")) m_report.Error(doc, at, "missing key \"m_Id\"");
        else if (!entry["m_Id"].is_string()) m_report.Error(doc, at / "m_Id", "the object id must be a string");
        else id = entry["m_Id"].get<std::string>();

        std::optional<UnlockCategory> category;
        if (id) category = CheckId(kind, doc, at / "m_Id", *id);
        // An empty category compares unequal to Tools, so an entry without a usable id still has
        // its vectors checked but gets no zero-scale warning.
        if (kind.placed) CheckPlacement(doc, at, category == UnlockCategory::Tools);
    }

    // The id's shape and category, its sprites, and whether another entry already gives it.
    std::optional<UnlockCategory> CheckId(const ListKind& kind, const JsonDocument& doc, const Pointer& at, const std::string& id) {
        if (id.empty()) {
            m_report.Error(doc, at, "the object id is empty");
            return std::nullopt;
        }
        // emplace leaves an earlier entry alone, so a third occurrence is still traced to the
        // first. Doing this before the category check means that repeated ids of an unknown
        // category are noticed too.
        auto [first, inserted] = m_seen.emplace(id, fmt::format("{} {}", doc.AssetName(), JsonDocument::KeyPath(at.parent_pointer())));
        if (!inserted)
            m_report.Warning(doc, at, fmt::format("\"{}\" is also given by {}: unlocking both would own it twice", id, first->second));

        std::optional<UnlockCategory> category = CategoryOf(id);
        if (!category) {
            m_report.Error(doc, at, fmt::format("\"{}\": category \"{}\" is unknown (4 tools, 5 paint colours, 6 brush textures, "
                                                "7 pearls, 8 nail textures)", id, CategoryPartOf(id)));
            return std::nullopt;
        }
        const std::vector<std::string> parts = SplitParts(id);
        const bool tool = *category == UnlockCategory::Tools;
        const std::size_t expected = tool ? 3 : 2;
        // The size is tested first, which keeps parts[1] and parts[2] in range. "4_3_2" passes
        // here as a tool and "5_12" as a paint colour; "4_3" and "5_12_1" fail on the number of
        // parts.
        if (parts.size() != expected || !IsPositiveDecimal(parts[1]) || (tool && !IsPositiveDecimal(parts[2]))) {
            m_report.Error(doc, at, fmt::format("\"{}\": {} ids are {}", id, ToString(*category),
                                                tool ? "\"4_KIND_VARIANT\" with kind 1 to 9" : "the category and an item number"));
            // The category is known even though the rest of the id is wrong; returning it keeps
            // the scale check for tools.
            return category;
        }
        if (tool && !Module_IdConvertResName::ToolSpritePrefix(parts[1])) {
            m_report.Error(doc, at, fmt::format("\"{}\": tool kind {} is unknown (1 to 9)", id, parts[1]));
            return category;
        }
        CheckSprites(doc, at, id, "");
        // Only the second part varies: "4_3_2" gives "4_1_2" to "4_9_2", and "7_5" gives "7_1" to
        // "7_9".
        if (kind.withDecoys)
            for (int item = 1; item <= 9; ++item) {
                std::vector<std::string> decoy = parts;
                decoy[1] = std::to_string(item);
                CheckSprites(doc, at, fmt::format("{}", fmt::join(decoy, "_")), fmt::format(" (a decoy of \"{}\")", id));
            }
        return category;
    }

    // `why` is empty for an entry's own id; otherwise it is the note added to the message, and its
    // presence is what marks a decoy.
    void CheckSprites(const JsonDocument& doc, const Pointer& at, const std::string& id, const std::string& why) {
        std::optional<ResSpriteName> names = m_names.M_GetSpriteName(id);
        if (!names) return m_report.Error(doc, at, fmt::format("\"{}\"{} names no sprite", id, why));
        const bool decoy = !why.empty();
        for (const std::string* name : {&names->Picture, &names->Shadow}) {
            // Decoys show only the picture.
            if (decoy && name == &names->Shadow) continue;
            if (!m_sprites.count(*name))
                m_report.Error(doc, at, fmt::format("\"{}\"{}: sprite \"{}\" is not in {}", id, why, *name, AtlasName));
        }
    }

    void CheckPlacement(const JsonDocument& doc, const Pointer& at, bool shownIn3d) {
        const json& entry = doc.Root().at(at);
        for (const char* key : {"m_PosOnUI", "m_RotOnUI", "m_ScaOnUI"}) {
            if (!entry.contains(key)) {
                m_report.Error(doc, at, fmt::format("missing key \"{}\"", key));
                continue;
            }
            const json& v = entry[key];
            if (!v.is_object()) {
                m_report.Error(doc, at / key, "expected an object with numbers \"x\", \"y\", \"z\"");
                continue;
            }
            bool complete = true;
            for (const char* axis : {"x", "y", "z"})
                if (!v.contains(axis) || !v[axis].is_number()) {
                    m_report.Error(doc, at / key / axis, fmt::format("\"{}\" must be a number", axis));
                    complete = false;
                }
            // `complete` must come first: the three values can be read as numbers only when the
            // loop above found them all. One zero axis is enough, so (1, 0, 1) is warned about
            // just like (0, 0, 0).
            if (complete && shownIn3d && std::string_view(key) == "m_ScaOnUI" &&
                (v["x"].get<double>() == 0 || v["y"].get<double>() == 0 || v["z"].get<double>() == 0))
                m_report.Warning(doc, at / key, "a zero scale makes the tool's 3D model invisible");
        }
    }

    const std::set<std::string>& m_sprites;
    Report& m_report;
    // Must stay declared before m_names, which is constructed from it: members are initialised in
    // declaration order.
    Random m_random;
    Module_IdConvertResName m_names{m_random};
    std::map<std::string, std::string> m_seen; // id → where it was first given
};

// An empty optional is a list whose text could not be read; it is skipped because the caller has
// already reported it. The texts must come in the order of `kinds`, which also decides which list
// counts as the first giver of a repeated id.
void CheckLists(const std::optional<std::string> (&texts)[3], const std::set<std::string>& sprites, Report& report) {
    ListChecker checker(sprites, report);
    const ListKind* kinds[3] = {&ProgressBarKind, &ModelsTakeKind, &OneOf3Kind};
    for (int i = 0; i < 3; ++i)
        if (texts[i]) checker.Check(*kinds[i], *texts[i]);
}
} // namespace

std::vector<ContentProblem> CheckUnlockObjTexts(const UnlockObjTexts& texts, const std::set<std::string>& spriteNames) {
    std::vector<ContentProblem> problems;
    Report report(problems);
    const std::optional<std::string> lists[3] = {std::string(texts.ProgressBar), std::string(texts.ModelsTake),
                                                 std::string(texts.OneOf3)};
    CheckLists(lists, spriteNames, report);
    return problems;
}

void CheckUnlockObjContent(const AssetDatabase& assets, std::vector<ContentProblem>& problems) {
    const std::string_view names[3] = {ProgressBarKind.asset, ModelsTakeKind.asset, OneOf3Kind.asset};
    if (!assets.Contains(names[0]) && !assets.Contains(names[1]) && !assets.Contains(names[2])) return;
    Report report(problems);
    std::optional<std::string> lists[3];
    // Each read has its own try, so one missing list is reported and the others are still checked.
    for (int i = 0; i < 3; ++i) {
        try {
            lists[i] = assets.ReadText(names[i]);
        } catch (const AssetError& error) {
            report.Whole(ProblemSeverity::Error, names[i], error.what());
        }
    }
    std::set<std::string> sprites;
    // Only the keys under "sprites" matter, not their values. Bad syntax or a missing "sprites"
    // key raises a json exception rather than an AssetError, hence the wider catch.
    try {
        const json atlas = json::parse(assets.ReadText(AtlasName));
        for (auto it = atlas.at("sprites").begin(); it != atlas.at("sprites").end(); ++it) sprites.insert(it.key());
    } catch (const std::exception& error) {
        // Without the index every sprite would be reported missing; one problem says why.
        report.Whole(ProblemSeverity::Error, AtlasName, fmt::format("the sprite index cannot be read: {}", error.what()));
        return;
    }
    CheckLists(lists, sprites, report);
}
} // namespace atelier
