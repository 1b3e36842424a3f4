/*
 * Turns one JSON object of the settings asset into typed fields. Each Read goes through M_find,
 * which marks the key as known and yields its value, then checks type and range before it assigns.
 * A field is therefore either left alone or replaced by a checked value. Finish compares the
 * object's keys with the marked ones, so it must run after the last Read. Failures go through
 * JsonDocument::Fail, and the code behind each such call relies on it not returning.
 */
#include "game/settings/SettingsReader.hpp"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace atelier {
namespace {
std::string Found(const nlohmann::json& v) {
    return fmt::format("found {} {}", v.type_name(), v.dump());
}
} // namespace

// The reader keeps a reference to the document and a pointer into it, so the document must outlive
// the reader. A missing object leaves m_object null, and each lookup then counts as absent.
SettingsReader::SettingsReader(const JsonDocument& asset, Pointer at, std::vector<std::string>* absentKeys)
    : m_asset(asset), m_at(std::move(at)), m_object(nullptr), m_absentKeys(absentKeys) {
    const nlohmann::json& root = m_asset.Root();
    if (!root.contains(m_at)) return;
    const nlohmann::json& v = root.at(m_at);
    if (!v.is_object()) m_asset.Fail(m_at, fmt::format("expected an object, {}", Found(v)));
    m_object = &v;
}

const nlohmann::json* SettingsReader::M_find(std::string_view key) {
    // Marked before the lookup, so that Finish can also offer keys the object lacks when it lists
    // the known ones. A key holding JSON null counts as present and fails the caller's type check.
    m_known.emplace(key);
    if (m_object) {
        auto it = m_object->find(key);
        if (it != m_object->end()) return &*it;
    }
    if (m_absentKeys) m_absentKeys->push_back(JsonDocument::KeyPath(m_at / std::string(key)));
    return nullptr;
}

SettingsReader::Pointer SettingsReader::M_child(std::string_view key) {
    m_known.emplace(key);
    return m_at / std::string(key);
}

float SettingsReader::M_number(const nlohmann::json& v, const Pointer& at) const {
    if (!v.is_number()) m_asset.Fail(at, fmt::format("expected a number, {}", Found(v)));
    double d = v.get<double>();
    // Compared as double, before narrowing: 1e39 is finite as a double but lies above the largest
    // float, about 3.4e38.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        m_asset.Fail(at, fmt::format("number {} is out of range", v.dump()));
    return static_cast<float>(d);
}

void SettingsReader::Read(std::string_view key, float& value) {
    if (const auto* v = M_find(key)) value = M_number(*v, m_at / std::string(key));
}

void SettingsReader::Read(std::string_view key, int& value) {
    const auto* v = M_find(key);
    if (!v) return;
    Pointer at = m_at / std::string(key);
    // JSON 3.0 is stored as floating point, so it is refused here although its value is whole.
    if (v->is_number_integer()) {
        // Unsigned values above the signed range land here too; get<int64_t> keeps their sign honest.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            m_asset.Fail(at, fmt::format("number {} is out of range", v->dump()));
        auto n = v->get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX)
            m_asset.Fail(at, fmt::format("number {} is out of range", v->dump()));
        value = static_cast<int>(n);
        return;
    }
    m_asset.Fail(at, fmt::format("expected a whole number, {}", Found(*v)));
}

void SettingsReader::Read(std::string_view key, bool& value) {
    const auto* v = M_find(key);
    if (!v) return;
    if (!v->is_boolean())
        m_asset.Fail(m_at / std::string(key), fmt::format("expected true or false, {}", Found(*v)));
    value = v->get<bool>();
}

void SettingsReader::Read(std::string_view key, Vec3& value) {
    const auto* v = M_find(key);
    if (!v) return;
    Pointer at = m_at / std::string(key);
    if (!v->is_array() || v->size() != 3) m_asset.Fail(at, fmt::format("expected [x, y, z], {}", Found(*v)));
    // Filled aside first, so a bad third component cannot leave the field half overwritten.
    Vec3 read;
    for (std::size_t i = 0; i < 3; ++i)
        read[static_cast<int>(i)] = M_number((*v)[i], at / i);
    value = read;
}

void SettingsReader::Read(std::string_view key, Quat& value) {
    const auto* v = M_find(key);
    if (!v) return;
    Pointer at = m_at / std::string(key);
    if (!v->is_array() || v->size() != 4)
        m_asset.Fail(at, fmt::format("expected a rotation [x, y, z, w], {}", Found(*v)));
    float x = M_number((*v)[0], at / std::size_t{0});
    float y = M_number((*v)[1], at / std::size_t{1});
    float z = M_number((*v)[2], at / std::size_t{2});
    float w = M_number((*v)[3], at / std::size_t{3});
    // The asset writes w last, while the constructor takes it first: [0, 0, 0, 1] becomes Quat(1,
    // 0, 0, 0), the identity.
    Quat read(w, x, y, z);
    // For example [0, 0.7071, 0, 0.7071] has length 0.99999 and passes, while [0, 0.7, 0, 0.7] has
    // 0.98995 and fails. An all-zero rotation fails as well, so the normalize below never divides
    // by zero.
    float length = glm::length(read);
    // Hand-typed rotations are rounded; anything further off is not a rotation.
    if (std::abs(length - 1.0f) > 1e-3f)
        m_asset.Fail(at,
                     fmt::format("a rotation [x, y, z, w] must have length 1, this one has {:.4g}", length));
    value = glm::normalize(read);
}

void SettingsReader::Read(std::string_view key, AnimationCurve& value) {
    const auto* v = M_find(key);
    if (!v) return;
    Pointer at = m_at / std::string(key);
    if (!v->is_array()) m_asset.Fail(at, fmt::format("expected a list of curve keys, {}", Found(*v)));
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < v->size(); ++i) {
        Pointer keyAt = at / i;
        const nlohmann::json& entry = (*v)[i];
        SettingsReader keyReader(m_asset, keyAt, nullptr); // tangents left out are flat
        Keyframe k;
        keyReader.Read("time", k.time);
        keyReader.Read("value", k.value);
        keyReader.Read("inTangent", k.inTangent);
        keyReader.Read("outTangent", k.outTangent);
        keyReader.Finish();
        // The reads above keep the Keyframe defaults for absent keys, so leaving out either of
        // these would otherwise go unnoticed. Equal times are accepted below, since only a falling
        // time fails.
        if (!entry.contains("time") || !entry.contains("value"))
            m_asset.Fail(keyAt, "a curve key needs \"time\" and \"value\"");
        // The curve would sort them, but keys out of order are a slip of the designer's hand.
        if (!keys.empty() && k.time < keys.back().time)
            m_asset.Fail(keyAt / "time", fmt::format("curve key times must not fall, {} follows {}", k.time,
                                                     keys.back().time));
        keys.push_back(k);
    }
    value = AnimationCurve(std::move(keys));
}

void SettingsReader::Finish() const {
    // An absent object has no keys that could be unknown.
    if (!m_object) return;
    for (const auto& [key, v] : m_object->items()) {
        if (m_known.contains(key)) continue;
        std::string known;
        for (const auto& k : m_known)
            known += (known.empty() ? "" : ", ") + k;
        m_asset.Fail(m_at / key, known.empty() ? std::string("unknown key; this record has no fields")
                                               : fmt::format("unknown key; known keys: {}", known));
    }
}

void SettingsReader::Fail(std::string_view key, std::string_view explanation) const {
    m_asset.Fail(m_at / std::string(key), explanation);
}
} // namespace atelier
