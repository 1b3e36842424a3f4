/*
 * Walks the furniture configuration text and gathers findings instead of stopping at the first
 * one. CheckFurnitureContent fetches the text and appends the result to the caller's list;
 * CheckFurnitureText parses it and hands the three lists to CheckList, which checks the level keys
 * and passes entries on to CheckEntry. Once the text is in hand, only a parse failure or a root
 * that isn't an object ends the walk early. A null hasTemplate travels down to CheckEntry and
 * switches off the template lookup there.
 */
#include "game/content/ConfigKeys.hpp"
#include "game/meta/furniture/FurnitureCheck.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "game/content/DecimalInt.hpp"
#include "game/meta/furniture/FurnitureConfigRead.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace atelier {
namespace {
using json = nlohmann::json;
using Pointer = JsonDocument::Pointer;

using Report = ContentFindings;

bool IsInt(const json& value) { return configkeys::AsInt(value).has_value(); }

void CheckEntry(const JsonDocument& doc, const Pointer& at, const std::function<bool(std::string_view)>* hasTemplate, Report& report) {
    const json& entry = doc.Root().at(at);
    if (!entry.is_object()) return report.Error(doc, at, "expected an entry object");
    static constexpr std::string_view Known[] = {"m_ResName", "m_Location", "m_Price"};
    configkeys::ForEachUnknownKey(entry, at, Known, [&](const Pointer& key, const std::string& name) {
        report.Warning(doc, key, fmt::format("unknown key \"{}\" is ignored by the game", name));
    });

    // Each known key has its own else-if chain, so one entry can yield a finding per key, while a
    // later test runs only when the earlier ones passed. The presence test comes first because
    // operator[] on a const json requires the key to exist.
    if (!entry.contains("m_ResName")) report.Error(doc, at, "missing key \"m_ResName\"");
    else if (!entry["m_ResName"].is_string()) report.Error(doc, at / "m_ResName", "the template name must be a string");
    else if (entry["m_ResName"].get<std::string>().empty()) report.Error(doc, at / "m_ResName", "the template name is empty");
    else if (hasTemplate && !(*hasTemplate)(entry["m_ResName"].get<std::string>()))
        report.Error(doc, at / "m_ResName", fmt::format("no template \"{}\": the room cannot place this level", entry["m_ResName"].get<std::string>()));

    // get<int> is reached only once IsInt has accepted the value. With SlotCount at 4, slots 0 and
    // 3 pass while -1 and 4 are reported.
    if (!entry.contains("m_Location")) report.Error(doc, at, "missing key \"m_Location\"");
    else if (!IsInt(entry["m_Location"])) report.Error(doc, at / "m_Location", fmt::format("the slot must be an integer, found {}", entry["m_Location"].dump()));
    else if (const int slot = entry["m_Location"].get<int>(); slot < 0 || slot >= FurnitureConfigRead::SlotCount)
        report.Error(doc, at / "m_Location", fmt::format("slot {} is not one of 0..3", slot));

    // Only the type is checked here: zero or a negative integer passes.
    if (!entry.contains("m_Price")) report.Error(doc, at, "missing key \"m_Price\"");
    else if (!IsInt(entry["m_Price"])) report.Error(doc, at / "m_Price", fmt::format("the price must be an integer, found {}", entry["m_Price"].dump()));
}

void CheckList(const JsonDocument& doc, const Pointer& list, const std::function<bool(std::string_view)>* hasTemplate, Report& report) {
    const json& object = doc.Root().at(list);
    if (!object.is_object()) return report.Error(doc, list, "expected an object of levels");
    if (object.empty()) report.Warning(doc, list, "the group has no levels: its card shows MAX from the start");
    // Keyed by number because the JSON object iterates its keys as text, with "10" ahead of "2";
    // findings then come out in level order.
    std::map<int, Pointer> levels;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<int> key = ParseDecimalInt(it.key());
        // Printing the number back rejects spellings such as "01", so two keys can't claim the
        // same level. A rejected key isn't counted below and its entry isn't checked.
        if (!key || std::to_string(*key) != it.key()) {
            report.Error(doc, list / it.key(), fmt::format("level \"{}\" is not a decimal integer", it.key()));
            continue;
        }
        levels.emplace(*key, list / it.key());
    }
    // N distinct levels without gaps are exactly 1 to N. Keys 1, 2 and 4 give a count of 3, so 3
    // is missing and 4 is unexpected.
    const int count = static_cast<int>(levels.size());
    std::vector<int> missing, extra;
    for (int level = 1; level <= count; ++level)
        if (!levels.count(level)) missing.push_back(level);
    for (const auto& [level, at] : levels)
        if (level < 1 || level > count) extra.push_back(level);
    if (!missing.empty() || !extra.empty())
        report.Error(doc, list, fmt::format("levels must run 1 to {} without gaps; missing {}, unexpected {}", count,
                                            missing.empty() ? "none" : fmt::format("{}", fmt::join(missing, ", ")),
                                            extra.empty() ? "none" : fmt::format("{}", fmt::join(extra, ", "))));
    // Entries at unexpected levels are checked too, so their own errors show in the same run.
    for (const auto& [level, at] : levels) CheckEntry(doc, at, hasTemplate, report);
}
} // namespace

std::vector<ContentProblem> CheckFurnitureText(std::string_view text, const std::function<bool(std::string_view)>* hasTemplate) {
    std::vector<ContentProblem> problems;
    Report report(problems);
    // Optional because the document is assigned inside the try block but read after it.
    std::optional<JsonDocument> doc;
    try {
        doc = JsonDocument::Parse(text, std::string(FurnitureConfigRead::AssetName));
    } catch (const AssetError& error) {
        report.Whole(ProblemSeverity::Error, FurnitureConfigRead::AssetName, error.what());
        return problems;
    }
    const Pointer root;
    if (!doc->Root().is_object()) {
        report.Error(*doc, root, "expected an object");
        return problems;
    }
    configkeys::ForEachUnknownKey(doc->Root(), root, FurnitureConfigRead::ListKeys, [&](const Pointer& key, const std::string& name) {
        report.Warning(*doc, key, fmt::format("unknown key \"{}\" is ignored by the game", name));
    });
    for (std::string_view key : FurnitureConfigRead::ListKeys) {
        // A missing list is reported on the root, since it has no node of its own; the remaining
        // lists are still checked.
        if (!doc->Root().contains(std::string(key))) {
            report.Error(*doc, root, fmt::format("missing key \"{}\"", key));
            continue;
        }
        CheckList(*doc, root / std::string(key), hasTemplate, report);
    }
    return problems;
}

void CheckFurnitureContent(const AssetDatabase& assets, const std::function<bool(std::string_view)>* hasTemplate,
                           std::vector<ContentProblem>& problems) {
    if (!assets.Contains(FurnitureConfigRead::AssetName)) {
        if (hasTemplate)
            problems.push_back(ContentProblem{ProblemSeverity::Error, std::string(FurnitureConfigRead::AssetName), "(root)", 0, 0,
                                              "asset not found: FurnitureConfig"});
        return;
    }
    std::vector<ContentProblem> found = CheckFurnitureText(assets.ReadText(FurnitureConfigRead::AssetName), hasTemplate);
    // Appending keeps the problems that the caller's list already holds.
    problems.insert(problems.end(), found.begin(), found.end());
}
} // namespace atelier
