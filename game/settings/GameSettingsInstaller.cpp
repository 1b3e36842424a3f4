/*
 * Builds the whole settings object from the JSON asset, starting from the defaults in the structs.
 * Both LoadGameSettings overloads check the ranges on the raw document first, then Load walks it
 * with one root reader, and ReadAll opens a nested reader for each record. Records with rules of
 * their own, namely layers, scenes and the starting purse, are filled from their field tables
 * first and checked afterwards, so the defaults of absent keys are checked as well.
 */
#include "game/settings/GameSettingsInstaller.hpp"

#include "game/settings/PlayProcessRecords.hpp"
#include "game/settings/SettingRanges.hpp"
#include "game/settings/SettingsReader.hpp"

#include <fmt/format.h>
#include <map>

namespace atelier {
namespace {
// The step records come from the shared table, so a row added there is read here without a change.
void ReadPlayProcess(SettingsReader& r, PlayProcessSettings& s) {
    for (const PlayProcessRecord& record : PlayProcessRecords())
        r.Object(record.Key, [&](SettingsReader& c) { record.Read(c, s); });
}

// Every named layer must be a real engine layer, its own, and not one whose objects would set off
// a step by accident (a model on the razor's layer would shave the hair it touches).
void ReadLayers(SettingsReader& r, Module_LayerIndex& s) {
    ReadSettingsRecord(r, s);
    std::map<int, std::string_view> owner;
    for (const auto& field : SettingsFields(s)) {
        const std::string_view key = field.Key;
        // The field table stores typed member pointers, and this std::get asks for an int one. A
        // field of another type in Module_LayerIndex would throw here, so the record must stay all
        // int.
        const int layer = s.*std::get<int Module_LayerIndex::*>(field.Member);
        if (layer < 0 || layer >= Module_LayerIndex::LayerCount)
            r.Fail(key, fmt::format("layer {} is outside 0..{}", layer, Module_LayerIndex::LayerCount - 1));
        if (layer == Module_LayerIndex::DefaultLayer)
            r.Fail(key, fmt::format("layer {} is the default layer of every node", layer));
        if (layer == Module_LayerIndex::UILayer) r.Fail(key, fmt::format("layer {} is the UI layer", layer));
        if (layer == Module_LayerIndex::RazorLayer)
            r.Fail(key,
                   fmt::format("layer {} is the razor's layer, which shaves the hair it touches", layer));
        // emplace keeps the first owner, so the later field gets the blame. With Background and
        // Model both 8, Background takes the layer and the error falls on Model, naming Background
        // as the user.
        auto [it, fresh] = owner.emplace(layer, key);
        if (!fresh) r.Fail(key, fmt::format("layer {} is already used by {}", layer, it->second));
    }
}

void ReadScenes(SettingsReader& r, Module_SceneIndex& s) {
    ReadSettingsRecord(r, s);
    if (s.InitScene < 0) r.Fail("InitScene", fmt::format("build index {} is negative", s.InitScene));
    if (s.MainScene < 0) r.Fail("MainScene", fmt::format("build index {} is negative", s.MainScene));
    // The main scene loads on top of the start-up scene, which is never unloaded: they cannot be one.
    if (s.MainScene == s.InitScene)
        r.Fail("MainScene", fmt::format("build index {} is also the start-up scene's", s.MainScene));
}

void ReadAll(SettingsReader& r, GameSettingsInstaller& s) {
    r.Object("PlayProcessSettings", [&](SettingsReader& c) { ReadPlayProcess(c, s.PlayProcessSettings); });
    r.Object("LayerAndTagSettings", [&](SettingsReader& c) {
        c.Object("Module_LayerIndex",
                 [&](SettingsReader& l) { ReadLayers(l, s.LayerAndTagSettings.Module_LayerIndex); });
        // The empty callback reads no key, yet the object itself must still be visited so that its
        // name counts as a known one.
        c.Object("Module_TagIndex", [](SettingsReader&) {});
    });
    r.Object("Module_SceneIndex", [&](SettingsReader& c) { ReadScenes(c, s.Module_SceneIndex); });
    r.Object("Module_DataReadOnly", [&](SettingsReader& c) {
        ReadSettingsRecord(c, s.Module_DataReadOnly);
        if (s.Module_DataReadOnly.InitialCoin < 0)
            c.Fail("InitialCoin",
                   fmt::format("a new player cannot start with {} coins", s.Module_DataReadOnly.InitialCoin));
    });
    r.Object("GameMainSettings", [&](SettingsReader& c) { ReadSettingsRecord(c, s.GameMainSettings); });
    r.Object("DebugSettings", [&](SettingsReader& c) { ReadSettingsRecord(c, s.DebugSettings); });
}

GameSettingsInstaller Load(const JsonDocument& asset, std::vector<std::string>* absentKeys) {
    GameSettingsInstaller settings;
    SettingsReader root(asset, JsonDocument::Pointer(), absentKeys);
    ReadAll(root, settings);
    // Must follow ReadAll, since only then has every key the game knows been asked for.
    root.Finish();
    return settings;
}
} // namespace

GameSettingsInstaller LoadGameSettings(const JsonDocument& asset) {
    CheckSettingRanges(asset);
    return Load(asset, nullptr);
}

GameSettingsInstaller LoadGameSettings(const JsonDocument& asset, std::vector<std::string>& absentKeys) {
    CheckSettingRanges(asset);
    return Load(asset, &absentKeys);
}
} // namespace atelier
