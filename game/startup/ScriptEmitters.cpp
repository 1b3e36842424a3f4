/*
 * Turns one script command into one published event. Emit looks up the record name in a static
 * table, checks each FIELD=VALUE argument against that record's field list, and collects the
 * parsed values in a map. The table entry's publish function then builds the record through the
 * typed readers (PointOf, StateOf, IntOf, BoolOf), which reject values of the wrong type. Since
 * the record is built before Publish is called, a bad value throws without anything reaching the
 * bus.
 */
#include "game/startup/ScriptEmitters.hpp"

#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_CloseTutorialsPanel.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_OpenTutorialsPanel.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_DisuseModelView.hpp"
#include "game/types/events/Event_SalesmanEnter.hpp"
#include "game/types/events/EventJson.hpp"

#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <functional>
#include <map>
#include <stdexcept>

namespace atelier {
namespace {
using Fields = std::map<std::string, nlohmann::json>;

// A missing point is the origin; a given one must have exactly three numbers, so [1,2] is refused.
Vec3 PointOf(const Fields& f, const std::string& key) {
    auto it = f.find(key);
    if (it == f.end()) return Vec3(0);
    const auto& v = it->second;
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw std::invalid_argument(fmt::format("emit: {} must be [x,y,z], got {}", key, v.dump()));
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// The state has no default and must be given. Names are found by trying every value from 0 to
// Restart, so Restart has to stay the last enumerator and the values contiguous.
GameStateChange StateOf(const Fields& f) {
    auto it = f.find("_GameStateChange");
    if (it == f.end()) throw std::invalid_argument("emit: Event_GameStateChange needs _GameStateChange=NAME");
    for (int i = 0; i <= static_cast<int>(GameStateChange::Restart); ++i) {
        auto s = static_cast<GameStateChange>(i);
        if (it->second == ToString(s)) return s;
    }
    throw std::invalid_argument(fmt::format("emit: no game state named {}", it->second.dump()));
}

// Only JSON integers pass: 5 is accepted, 5.0 is not. The parser stores non-negative integers as
// unsigned and negative ones as signed, so each kind gets its own range test; 3000000000 is above
// 2147483647 and throws.
int IntOf(const Fields& f, const std::string& key, int fallback) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    if (!it->second.is_number_integer()) throw std::invalid_argument(fmt::format("emit: {} must be an integer, got {}", key, it->second.dump()));
    // A value past the int range would be cut to another number silently.
    const bool fits = it->second.is_number_unsigned()
                          ? it->second.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : it->second.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                it->second.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw std::invalid_argument(fmt::format("emit: {} is out of range, got {}", key, it->second.dump()));
    return it->second.get<int>();
}

// A missing field reads as false. Numbers are not converted, so 1 is refused.
bool BoolOf(const Fields& f, const std::string& key) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    if (!it->second.is_boolean()) throw std::invalid_argument(fmt::format("emit: {} must be true or false, got {}", key, it->second.dump()));
    return it->second.get<bool>();
}

// The character's fields are given flat (m_ClothIndex=3001 m_Target=0 ...); the unset ones keep
// the record's defaults.
ModelIndex ModelIndexOf(const Fields& f) {
    // The default-constructed record supplies the fallback for each integer field.
    ModelIndex i;
    i.m_KindIndex = IntOf(f, "m_KindIndex", i.m_KindIndex);
    i.m_HeadIndex = IntOf(f, "m_HeadIndex", i.m_HeadIndex);
    i.m_BodySkinIndex = IntOf(f, "m_BodySkinIndex", i.m_BodySkinIndex);
    i.m_FaceSkinIndex = IntOf(f, "m_FaceSkinIndex", i.m_FaceSkinIndex);
    i.m_HairIndex = IntOf(f, "m_HairIndex", i.m_HairIndex);
    i.m_EyesIndex = IntOf(f, "m_EyesIndex", i.m_EyesIndex);
    i.m_ClothIndex = IntOf(f, "m_ClothIndex", i.m_ClothIndex);
    i.m_Target = IntOf(f, "m_Target", i.m_Target);
    i.m_Undone = BoolOf(f, "m_Undone");
    return i;
}

// The field list decides which keys Emit accepts, and publish reads them by the same names. A key
// read by publish but absent from the list could never be given, so keep both in step.
struct Emitter {
    std::vector<std::string> fields;
    std::function<void(EventBus&, const Fields&)> publish;
};

const std::map<std::string, Emitter>& Emitters() {
    // Built once, on the first call, and shared by reference afterwards. The map is sorted, so the
    // error message in Emit lists the known names alphabetically.
    static const std::map<std::string, Emitter> table = {
        {"Event_GameStateChange",
         {{"_GameStateChange"}, [](EventBus& b, const Fields& f) { b.Publish(Event_GameStateChange{StateOf(f)}); }}},
        {"Event_OpenTutorialsPanel",
         {{"m_StartPointWorld", "m_EndPointWorld"},
          [](EventBus& b, const Fields& f) {
              b.Publish(Event_OpenTutorialsPanel{PointOf(f, "m_StartPointWorld"), PointOf(f, "m_EndPointWorld")});
          }}},
        {"Event_CloseTutorialsPanel", {{}, [](EventBus& b, const Fields&) { b.Publish(Event_CloseTutorialsPanel{}); }}},
        {"Event_1Of3", {{}, [](EventBus& b, const Fields&) { b.Publish(Event_1Of3{}); }}},
        {"Event_SalesmanEnter", {{}, [](EventBus& b, const Fields&) { b.Publish(Event_SalesmanEnter{}); }}},
        {"Event_BigLevelEnd",
         {{"m_BigLevel"}, [](EventBus& b, const Fields& f) { b.Publish(Event_BigLevelEnd{IntOf(f, "m_BigLevel", 0)}); }}},
        {"Event_Res_CreateModel",
         {{"m_KindIndex", "m_HeadIndex", "m_BodySkinIndex", "m_FaceSkinIndex", "m_HairIndex", "m_EyesIndex", "m_ClothIndex",
           "m_Target", "m_Undone"},
          [](EventBus& b, const Fields& f) { b.Publish(Event_Res_CreateModel{ModelIndexOf(f)}); }}},
        {"Event_Res_DisuseModelView",
         {{"m_ViewIndex"}, [](EventBus& b, const Fields& f) { b.Publish(Event_Res_DisuseModelView{IntOf(f, "m_ViewIndex", 0)}); }}},
    };
    return table;
}
} // namespace

void ScriptEmitters::Emit(EventBus& bus, const ScriptCommand& command) {
    const auto& table = Emitters();
    // The first argument is the record name; with no arguments at all, at() throws
    // std::out_of_range.
    auto it = table.find(command.args.at(0));
    if (it == table.end()) {
        std::string known;
        for (auto& [name, e] : table) known += (known.empty() ? "" : ", ") + name;
        throw std::invalid_argument(fmt::format("emit: {} cannot be emitted from a script (known: {})", command.args[0], known));
    }
    Fields fields;
    for (std::size_t i = 1; i < command.args.size(); ++i) {
        const auto& a = command.args[i];
        // Splits at the first equals sign, so the value itself may contain more of them.
        auto eq = a.find('=');
        if (eq == std::string::npos) throw std::invalid_argument(fmt::format("emit: expected FIELD=VALUE, got '{}'", a));
        std::string key = a.substr(0, eq);
        bool known = false;
        for (auto& f : it->second.fields) known = known || f == key;
        if (!known) throw std::invalid_argument(fmt::format("emit: {} has no field {}", command.args[0], key));
        std::string text = a.substr(eq + 1);
        // Text that is not valid JSON is kept as a string instead of failing here. So -3001
        // becomes a number, while InitMainScene becomes the string that StateOf compares with the
        // state names. If a field is given twice, the last value wins.
        auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        fields[key] = value.is_discarded() ? nlohmann::json(text) : value;
    }
    it->second.publish(bus, fields);
}
} // namespace atelier
