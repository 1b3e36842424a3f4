#pragma once
// Reads one object of the settings asset field by field. An absent key keeps the field's value; a
// value of the wrong type fails naming the asset, the key path and the line; Finish() fails on the
// first key no field asked for, so that typos surface.
#include "engine/assets/JsonDocument.hpp"
#include "engine/core/Math.hpp"
#include "engine/flow/AnimationCurve.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class SettingsReader {
public:
    using Pointer = JsonDocument::Pointer;

    // `at` must be an object when it exists; an absent object reads as all keys absent. Absent keys
    // are appended to `absentKeys` when it is given.
    SettingsReader(const JsonDocument& asset, Pointer at, std::vector<std::string>* absentKeys);

    void Read(std::string_view key, float& value);
    void Read(std::string_view key, int& value);
    void Read(std::string_view key, bool& value);
    void Read(std::string_view key, Vec3& value);
    void Read(std::string_view key, Quat& value);
    void Read(std::string_view key, AnimationCurve& value);

    // Reads a nested object with `readFields(SettingsReader&)`, then refuses its unknown keys.
    template <class F> void Object(std::string_view key, F&& readFields) {
        SettingsReader child(m_asset, M_child(key), m_absentKeys);
        readFields(child);
        child.Finish();
    }

    void Finish() const;
    [[noreturn]] void Fail(std::string_view key, std::string_view explanation) const;

private:
    // The value under the key, or nullptr when absent (then noted as absent). Marks the key as known.
    const nlohmann::json* M_find(std::string_view key);
    Pointer M_child(std::string_view key);
    float M_number(const nlohmann::json& v, const Pointer& at) const;

    const JsonDocument& m_asset;
    Pointer m_at;
    const nlohmann::json* m_object; // nullptr when the object is absent
    std::vector<std::string>* m_absentKeys;
    std::set<std::string, std::less<>> m_known;
};
} // namespace atelier
