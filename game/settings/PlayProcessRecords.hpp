#pragma once
// The step records of the settings asset's "PlayProcessSettings" object as a table: each record's key,
// how it is read (by its field table) and how it is bound into a container (so that its state
// receives it by type). The settings installer and the step descriptors both use it.
#include <span>
#include <string_view>

namespace atelier {
class Container;
class SettingsReader;
struct PlayProcessSettings;

struct PlayProcessRecord {
    std::string_view Key; // also the record's name in PlayProcessSettings
    void (*Read)(SettingsReader& reader, PlayProcessSettings& settings);
    void (*Bind)(Container& c, PlayProcessSettings& settings);
};

// In the asset's order.
std::span<const PlayProcessRecord> PlayProcessRecords();
// nullptr for a key that names no record.
const PlayProcessRecord* FindPlayProcessRecord(std::string_view key);
} // namespace atelier
