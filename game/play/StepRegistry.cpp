/*
 * Holds the step descriptors in the order they were added and finds one by code, kind or state
 * with a walk from the front. Add does all its checks before the descriptor is stored, so a
 * refused step leaves the registry as it was. The lookups return pointers into the vector, and a
 * later Add may move its elements, so filling has to be finished before such a pointer is kept.
 */
#include "game/play/StepRegistry.hpp"

#include "game/settings/PlayProcessRecords.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace atelier {
void StepRegistry::Add(StepDescriptor descriptor) {
    // Comes first because the later checks and their messages call Code() on the descriptor.
    if (!descriptor.Info) throw std::invalid_argument("steps: a step descriptor without its step-code row");
    if (Find(descriptor.Code()))
        throw std::invalid_argument(fmt::format("steps: step code {} is registered twice", descriptor.Code()));
    if (descriptor.Light.config < 0 || descriptor.Light.config > 3)
        throw std::invalid_argument(fmt::format("steps: step code {} asks for light {}; the stage has lights 0 to 3",
                                                descriptor.Code(), descriptor.Light.config));
    // A step that names its settings record is read and bound by that record's table entry unless
    // it brings hooks of its own.
    if (!descriptor.SettingsKey.empty()) {
        const PlayProcessRecord* record = FindPlayProcessRecord(descriptor.SettingsKey);
        if (!record)
            throw std::invalid_argument(fmt::format("steps: step code {} names settings record \"{}\", which PlayProcessSettings has not",
                                                    descriptor.Code(), descriptor.SettingsKey));
        // Each hook is filled in separately, so a step may bring its own reader and still take the
        // record's binder.
        if (!descriptor.ReadSettings) descriptor.ReadSettings = record->Read;
        if (!descriptor.BindSettings) descriptor.BindSettings = record->Bind;
    }
    m_steps.push_back(descriptor);
}

const StepDescriptor* StepRegistry::Find(std::string_view code) const {
    for (const StepDescriptor& d : m_steps)
        if (d.Code() == code) return &d;
    return nullptr;
}

// Compares decimal text: 7 finds a step coded "7" but not one coded "07".
const StepDescriptor* StepRegistry::Find(int code) const { return Find(std::string_view(std::to_string(code))); }

// Add refuses only duplicate codes; if two steps share a kind, the one added first is returned.
const StepDescriptor* StepRegistry::Find(StepKind kind) const {
    for (const StepDescriptor& d : m_steps)
        if (d.Kind() == kind) return &d;
    return nullptr;
}

const StepDescriptor* StepRegistry::Find(PlayProcessStates state) const {
    for (const StepDescriptor& d : m_steps)
        if (d.State() == state) return &d;
    return nullptr;
}
} // namespace atelier
