/*
 * Turns the three unlockables texts into ordered maps of entries and hands them to the object that
 * holds them for the run. Initialize loads each text, gives it to its Parse method, then passes
 * the three results to Adopt. The Parse methods share the ReadList template and differ only in the
 * entry reader they plug in, with or without a placement. Checks run while reading and report
 * through the reader's Fail, so a list is either complete or not produced.
 */
#include "game/meta/UnlockObjConfigRead.hpp"

#include "engine/assets/JsonDocument.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "game/content/ConfigJsonReader.hpp"

#include <fmt/format.h>
#include <string>

namespace atelier {
namespace {
using Pointer = ConfigJsonReader::Pointer;

// The type check comes first because get<float> would quietly turn true or false into 1 or 0.
// Reading on after it relies on Fail not returning.
float Number(const ConfigJsonReader& reader, const Pointer& at) {
    const nlohmann::json& value = reader.At(at);
    if (!value.is_number()) reader.Fail(at, fmt::format("expected a number, found {} {}", value.type_name(), value.dump()));
    return value.get<float>();
}

// A missing axis is reported at the vector's own path, a wrong type at the axis below it. No axis
// has a default: the initial zeros are all overwritten.
Vec3 Vector(const ConfigJsonReader& reader, const Pointer& at) {
    const nlohmann::json& object = reader.Object(at);
    Vec3 v{0.0f};
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (!object.contains(axes[i])) reader.Fail(at, fmt::format("missing key \"{}\"", axes[i]));
        v[i] = Number(reader, at / axes[i]);
    }
    return v;
}

std::string Id(const ConfigJsonReader& reader, const Pointer& at) {
    const nlohmann::json& object = reader.Object(at);
    if (!object.contains("m_Id")) reader.Fail(at, "missing key \"m_Id\"");
    std::string id = reader.String(at / "m_Id");
    // An empty id is how a route says "nothing on offer"; as an entry it would stall the route.
    if (id.empty()) reader.Fail(at / "m_Id", "the object id is empty");
    return id;
}

SingleUnlockObjWithTransform ReadWithTransform(const ConfigJsonReader& reader, const Pointer& at) {
    SingleUnlockObjWithTransform entry;
    entry.m_Id = Id(reader, at);
    // Id has already established that this value is an object, so a plain At is enough. The three
    // keys are tested before any vector is read, which means a missing vector is reported ahead of
    // a bad number in another one.
    const nlohmann::json& object = reader.At(at);
    for (const char* key : {"m_PosOnUI", "m_RotOnUI", "m_ScaOnUI"})
        if (!object.contains(key)) reader.Fail(at, fmt::format("missing key \"{}\"", key));
    entry.m_PosOnUI = Vector(reader, at / "m_PosOnUI");
    entry.m_RotOnUI = Vector(reader, at / "m_RotOnUI");
    entry.m_ScaOnUI = Vector(reader, at / "m_ScaOnUI");
    return entry;
}

SingleUnlockObjWithOutTransform ReadWithOutTransform(const ConfigJsonReader& reader, const Pointer& at) {
    return SingleUnlockObjWithOutTransform{Id(reader, at)};
}

// The list under "m_SingleUnlockObjs", keyed 1..N without gaps.
template <class Entry>
std::map<int, Entry> ReadList(std::string_view text, std::string_view assetName,
                              Entry (*read)(const ConfigJsonReader&, const Pointer&)) {
    JsonDocument document = JsonDocument::Parse(text, std::string(assetName));
    ConfigJsonReader reader(document);
    const Pointer root;
    reader.Object(root);
    const Pointer list("/m_SingleUnlockObjs");
    if (!reader.Has(list)) reader.Fail(root, "missing key \"m_SingleUnlockObjs\"");
    // Entries hold their own strings and numbers, so the map can outlive the document it was read
    // from.
    std::map<int, Entry> entries =
        reader.IntKeyMap<Entry>(list, [&](int, const Pointer& value) { return read(reader, value); });
    std::vector<int> keys;
    for (const auto& [key, entry] : entries) keys.push_back(key);
    // The map yields its keys in ascending order. Keys 1, 2 and 4 are refused here: the facade
    // counts entries and uses positions as offsets, so a gap would shift every later object.
    reader.RequireContiguousKeys(list, keys);
    return entries;
}
} // namespace

UnlockObjConfigRead::UnlockObjConfigRead(AssetCache& cache, Logger& log) : m_cache(cache), m_log(log) {}

void UnlockObjConfigRead::Initialize() {
    ResourceLoader loader(m_cache);
    auto load = [&](std::string_view name) { return loader.LoadText(fmt::format("resources://{}", name)); };
    // The loaded asset is a temporary that lives until the end of the statement, so parsing has to
    // finish within it.
    UnlockObjConfigWithProgressBar progressBar = ParseWithProgressBar(load(ProgressBarAssetName)->text);
    UnlockObjConfigWithModelsTake modelsTake = ParseWithModelsTake(load(ModelsTakeAssetName)->text);
    UnlockObjConfigWith1Of3 oneOf3 = ParseWith1Of3(load(OneOf3AssetName)->text);
    loader.Release();
    // Adopting only after all three parses means a failure in any of them leaves the held lists
    // untouched.
    Adopt(std::move(progressBar), std::move(modelsTake), std::move(oneOf3));
    m_log.Infof("unlockables: {} progress-bar, {} models-take and {} one-of-three objects", m_progressBar.m_SingleUnlockObjs.size(),
                m_modelsTake.m_SingleUnlockObjs.size(), m_oneOf3.m_SingleUnlockObjs.size());
}

// Replaces all three lists at once. References to entries obtained earlier through the accessors
// do not survive this.
void UnlockObjConfigRead::Adopt(UnlockObjConfigWithProgressBar progressBar, UnlockObjConfigWithModelsTake modelsTake,
                                UnlockObjConfigWith1Of3 oneOf3) {
    m_progressBar = std::move(progressBar);
    m_modelsTake = std::move(modelsTake);
    m_oneOf3 = std::move(oneOf3);
}

UnlockObjConfigWithProgressBar UnlockObjConfigRead::ParseWithProgressBar(std::string_view text, std::string_view assetName) {
    return {ReadList<SingleUnlockObjWithTransform>(text, assetName, &ReadWithTransform)};
}

UnlockObjConfigWithModelsTake UnlockObjConfigRead::ParseWithModelsTake(std::string_view text, std::string_view assetName) {
    return {ReadList<SingleUnlockObjWithTransform>(text, assetName, &ReadWithTransform)};
}

UnlockObjConfigWith1Of3 UnlockObjConfigRead::ParseWith1Of3(std::string_view text, std::string_view assetName) {
    return {ReadList<SingleUnlockObjWithOutTransform>(text, assetName, &ReadWithOutTransform)};
}
} // namespace atelier
