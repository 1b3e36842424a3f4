/*
 * Binds settings to keys of the store: a factory method reads the stored number or text, converts
 * it to a usable value, and subscribes a writer that sends later values back to the same key. The
 * conversion comes before the subscription, so the writer starts from the converted value and not
 * the raw one. Each method that takes a key refuses an empty one with std::invalid_argument before
 * it touches the store. The writers hold the store by reference, so it must outlive the returned
 * values.
 */
#include "game/content/Module_PlayerPrefs.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace atelier {
namespace {
void RequireKey(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("Module_PlayerPrefs: a saved value needs a non-empty key");
}

// A stored integer out of int range (a hand-edited or foreign store) is clamped rather than wrapped.
int ToInt(std::int64_t stored) {
    return static_cast<int>(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}
} // namespace

std::unique_ptr<SavedValue<int>> Module_PlayerPrefs::Int(std::string_view key, int defaultValue) {
    RequireKey(key);
    auto value = std::make_unique<SavedValue<int>>(std::string(key), ToInt(m_store.GetInt(key, defaultValue)));
    // The writer owns a copy of the key, because the caller's view may be gone by the next change.
    value->m_writer = value->Subscribe([&store = m_store, k = value->Key()](const int& v) { store.SetInt(k, v); });
    return value;
}

std::unique_ptr<SavedValue<int>> Module_PlayerPrefs::Int(std::string_view key, int defaultValue, int min, int max,
                                                         Logger& log) {
    RequireKey(key);
    const std::int64_t stored = m_store.GetInt(key, defaultValue);
    // Clamping in 64 bits applies the range before the number is narrowed: with 0..10, a stored
    // 5000000000 becomes 10. std::clamp needs min to be no greater than max.
    const int valid = static_cast<int>(std::clamp<std::int64_t>(stored, min, max));
    if (valid != stored)
        log.Warning(fmt::format("save: {} {} is outside {}..{}; repaired to {}", key, stored, min, max, valid));
    auto value = std::make_unique<SavedValue<int>>(std::string(key), valid);
    value->m_writer = value->Subscribe([&store = m_store, k = value->Key()](const int& v) { store.SetInt(k, v); });
    return value;
}

std::unique_ptr<SavedValue<bool>> Module_PlayerPrefs::Bool(std::string_view key, bool defaultValue) {
    RequireKey(key);
    // A stored 2 reads as false, and the writer's first call then replaces it with 0.
    const bool stored = m_store.GetInt(key, defaultValue ? 1 : 0) == 1;
    auto value = std::make_unique<SavedValue<bool>>(std::string(key), stored);
    value->m_writer = value->Subscribe([&store = m_store, k = value->Key()](const bool& v) { store.SetInt(k, v ? 1 : 0); });
    return value;
}

std::unique_ptr<SavedValue<std::string>> Module_PlayerPrefs::String(std::string_view key,
                                                                    std::string_view defaultValue) {
    RequireKey(key);
    auto value = std::make_unique<SavedValue<std::string>>(std::string(key), m_store.GetString(key, defaultValue));
    value->m_writer =
        value->Subscribe([&store = m_store, k = value->Key()](const std::string& v) { store.SetString(k, v); });
    return value;
}

void Module_PlayerPrefs::WriteInt(std::string_view key, int value) {
    // A value already bound to this key is not told, and its next change overwrites what is
    // written here.
    RequireKey(key);
    m_store.SetInt(key, value);
}
} // namespace atelier
