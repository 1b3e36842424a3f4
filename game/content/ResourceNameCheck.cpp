/*
 * Finds asset names that the game's content refers to but that the lookups do not know, and
 * returns them as content problems. For levels, the names are first gathered in one Wanted table
 * with the places that ask, then each is tested through ResourceNames, so a missing asset shared
 * by many levels gives one problem. Tool templates are tested directly, entry by entry.
 * AppendResourceNameProblems runs both checks against a cache, the tools first.
 */
#include "game/content/ResourceNameCheck.hpp"

#include "engine/anim/TimelineAsset.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/DecimalInt.hpp"
#include "game/content/GameConfig.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/content/StepEntry.hpp"
#include "game/play/StepRegistry.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <exception>
#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace atelier {
namespace {
enum class NameKind { Template, Timeline, SpriteAtlas, Sound, Material };

std::string_view KindText(NameKind kind) {
    switch (kind) {
    case NameKind::Template: return "template";
    case NameKind::Timeline: return "timeline";
    case NameKind::SpriteAtlas: return "sprite atlas";
    case NameKind::Sound: return "sound";
    case NameKind::Material: return "material";
    }
    return "asset";
}

// Every name asked for, with the places that ask, in the order first met.
class Wanted {
public:
    // Kind and name together identify an entry, so a template and a timeline of the same name stay
    // apart. The name is copied into the map key first and moved into the order list only when the
    // entry is new.
    void Add(NameKind kind, std::string name, std::string who) {
        auto [it, fresh] = m_entries.try_emplace({kind, name});
        if (fresh) m_order.push_back({kind, std::move(name)});
        // A level that asks twice (two steps of one kind) is named once.
        if (std::find(it->second.begin(), it->second.end(), who) != it->second.end()) return;
        // Keeps the message short: four different places are listed, the fifth is replaced by an
        // ellipsis, and from then on the size is five, so later places are dropped.
        if (it->second.size() < 4) it->second.push_back(std::move(who));
        else if (it->second.size() == 4) it->second.push_back("…");
    }
    template <class Fn> void ForEach(Fn&& fn) const {
        for (const auto& key : m_order) fn(key.first, key.second, m_entries.at(key));
    }

private:
    using Key = std::pair<NameKind, std::string>;
    std::map<Key, std::vector<std::string>> m_entries;
    // The map sorts by kind and name; this list keeps the order of the first requests, so the
    // problems come out in the order of the content.
    std::vector<Key> m_order;
};

// Empty fields are kept so that positions stay meaningful: "3++5" gives "3", "" and "5". The
// result has at least one element even for an empty entry, which lets WantLevel call front() on
// it.
std::vector<std::string> SplitFields(std::string_view entry) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = entry.find('+', start)) != std::string_view::npos; start = end + 1)
        fields.emplace_back(entry.substr(start, end - start));
    fields.emplace_back(entry.substr(start));
    return fields;
}

// Adds the names one level needs, under the label in where: its room, then whatever its steps
// report. It works on the raw text of the entries instead of ParseStepEntry, so a malformed entry
// does not throw here and the remaining entries are still looked at.
void WantLevel(Wanted& wanted, const SingleLevel& level, const std::string& where, const StepRegistry& steps) {
    const std::vector<std::string> entries = SplitStepList(level.StepStr);
    if (entries.empty()) return;
    // The room of the first step; a malformed code is the grammar check's business.
    const std::string_view first = entries.front();
    // Takes the text before the first "+", or the whole entry when there is none: "3+1_2" gives
    // code 3. A code without a room adds no template.
    if (std::optional<int> code = ParseDecimalInt(first.substr(0, first.find('+'))))
        if (std::optional<int> room = StepCodeInfo::RoomOf(*code)) wanted.Add(NameKind::Template, fmt::format("Room_{}", *room), where);
    for (const std::string& entry : entries) {
        const std::vector<std::string> fields = SplitFields(entry);
        const StepDescriptor* step = steps.Find(std::string_view(fields.front()));
        // A step that is not registered, or that has no WantedNames hook, has no names to offer
        // and is passed over.
        if (!step || !step->WantedNames) continue;
        StepAssetNames names;
        // The hook gets the unparsed fields, with the step code at index 0.
        step->WantedNames(level, fields, names);
        for (std::string& name : names.Templates) wanted.Add(NameKind::Template, std::move(name), where);
        for (std::string& name : names.Timelines) wanted.Add(NameKind::Timeline, std::move(name), where);
        for (std::string& name : names.SpriteAtlases) wanted.Add(NameKind::SpriteAtlas, std::move(name), where);
        for (std::string& name : names.Sounds) wanted.Add(NameKind::Sound, std::move(name), where);
        for (std::string& name : names.Materials) wanted.Add(NameKind::Material, std::move(name), where);
    }
}

// Picks the lookup that belongs to the kind and asks it. A new NameKind needs a case here,
// otherwise its names all count as found.
bool Resolves(const ResourceNames& names, NameKind kind, std::string_view name) {
    const std::function<bool(std::string_view)>* has = nullptr;
    switch (kind) {
    case NameKind::Template: has = &names.HasTemplate; break;
    case NameKind::Timeline: has = &names.HasTimeline; break;
    case NameKind::SpriteAtlas: has = &names.HasSpriteAtlas; break;
    case NameKind::Sound: has = &names.HasSound; break;
    case NameKind::Material: has = &names.HasMaterial; break;
    }
    // A kind the caller cannot look up is not reported as missing.
    return !has || !*has || (*has)(name);
}
} // namespace

ResourceNames ResourceNames::Of(const AssetCache& cache) {
    // The lookups capture this pointer and not a copy of the cache, so they stay cheap to copy but
    // depend on the cache's lifetime.
    const AssetCache* c = &cache;
    // The lambdas are matched to the members by position, so their order must follow the
    // declaration in ResourceNames: template, timeline, atlas, sound, material. Where HasKind is
    // asked, a database file counts only if the cache has that kind registered; a built asset
    // counts either way.
    return ResourceNames{
        [c](std::string_view name) { return c->HasBuilt<Prefab>(name) || (c->HasKind<Prefab>() && c->Database().Contains(name)); },
        [c](std::string_view name) {
            return c->HasBuilt<TimelineAsset>(name) || (c->HasKind<TimelineAsset>() && c->Database().Contains(name));
        },
        // Atlases and sounds are read from files by kinds their users register on first use.
        [c](std::string_view name) { return c->HasBuilt<SpriteAtlas>(name) || c->Database().Contains(name); },
        [c](std::string_view name) { return c->Database().Contains(name); },
        [c](std::string_view name) { return c->HasBuilt<Material>(name) || (c->HasKind<Material>() && c->Database().Contains(name)); },
    };
}

std::vector<ContentProblem> CheckResourceNames(const GameConfig& config, const ResourceNames& names, const StepRegistry& steps) {
    Wanted wanted;
    // These fixed names go in before any level. If a level asks for one of them too, the first
    // place stays the general one, which decides below where the problem is reported.
    wanted.Add(NameKind::SpriteAtlas, "SpriteAtlas_UI", "every panel");
    wanted.Add(NameKind::Sound, "弹出_AudNor", "the tools' entrance");
    wanted.Add(NameKind::Template, "Catwalk", "the runway");
    for (const auto& [key, level] : config.Levels) WantLevel(wanted, level, fmt::format("Levels.{}", key), steps);
    for (const auto& [key, level] : config.VipLevels) WantLevel(wanted, level, fmt::format("VipLevels.{}", key), steps);

    std::vector<ContentProblem> problems;
    wanted.ForEach([&](NameKind kind, const std::string& name, const std::vector<std::string>& who) {
        if (Resolves(names, kind, name)) return;
        std::string users;
        // The search also matches "VipLevels.3", since it contains "Levels."; a label such as "the
        // runway" does not, and its problem goes to "(root)". Labels of fixed names must therefore
        // not contain that text.
        for (const std::string& w : who) users += (users.empty() ? "" : ", ") + w;
        // Names every level needs belong to the whole asset; the others to the first level asking.
        const bool levelWide = who.front().find("Levels.") == std::string::npos;
        problems.push_back(ContentProblem{ProblemSeverity::Error, "GameConfig", levelWide ? "(root)" : who.front(), 0, 0,
                                          fmt::format("{} \"{}\" does not exist (needed by {})", KindText(kind), name, users)});
    });
    return problems;
}

std::vector<ContentProblem> CheckToolTemplates(std::string_view listAssetName, std::string_view listText,
                                               const ResourceNames& names) {
    std::vector<ContentProblem> problems;
    // With exceptions switched off, a syntax error yields a discarded value, which the next check
    // turns into an empty result.
    const nlohmann::json doc = nlohmann::json::parse(listText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("m_SingleUnlockObjs") || !doc["m_SingleUnlockObjs"].is_object())
        return problems;
    for (const auto& [position, entry] : doc["m_SingleUnlockObjs"].items()) {
        // Entries of another shape are skipped one by one, so the rest of the list is still
        // checked.
        if (!entry.is_object() || !entry.contains("m_Id") || !entry["m_Id"].is_string()) continue;
        const std::string id = entry["m_Id"].get<std::string>();
        // "4_<kind>_<variant>": the template is the kind's prefix and the variant.
        const std::size_t a = id.find('_'), b = a == std::string::npos ? a : id.find('_', a + 1);
        // For "4_2_7" a is 1 and b is 3, so the kind is "2" and the variant "7". Without a second
        // "_" b is npos and the entry is skipped, which also keeps the substr calls below in
        // range.
        if (id.substr(0, a) != "4" || b == std::string::npos) continue;
        const std::optional<std::string_view> prefix = Module_IdConvertResName::ToolModelPrefix(std::string_view(id).substr(a + 1, b - a - 1));
        // A kind without a model prefix has no template name to test.
        if (!prefix) continue;
        const std::string name = fmt::format("{}{}", *prefix, id.substr(b + 1));
        if (Resolves(names, NameKind::Template, name)) continue;
        problems.push_back(ContentProblem{ProblemSeverity::Error, std::string(listAssetName),
                                          fmt::format("m_SingleUnlockObjs.{}.m_Id", position), 0, 0,
                                          fmt::format("template \"{}\" of tool {} does not exist (the unlock and store panels show it)",
                                                      name, id)});
    }
    return problems;
}

void AppendResourceNameProblems(std::string_view gameConfigText, const AssetCache& cache, const StepRegistry& steps,
                                std::vector<ContentProblem>& problems) {
    // The tool lists do not depend on the level configuration, so they are checked before it is
    // parsed; their problems remain in the result even when the parse below fails.
    for (const char* list : {"UnlockObjConfigWithProgressBar", "UnlockObjConfigWithModelsTake", "UnlockObjConfigWith1Of3"}) {
        if (!cache.Database().Contains(list)) continue;
        for (ContentProblem& problem : CheckToolTemplates(list, cache.Database().ReadText(list), ResourceNames::Of(cache)))
            problems.push_back(std::move(problem));
    }
    GameConfig config;
    try {
        config = GameConfigRead::Parse(gameConfigText);
    } catch (const std::exception&) {
        return;
    }
    for (ContentProblem& problem : CheckResourceNames(config, ResourceNames::Of(cache), steps)) problems.push_back(std::move(problem));
}
} // namespace atelier
