/*
 * Keeps the values in a sorted map for as long as the object lives. The three setters go through
 * Set, which stores, counts and then notifies the write observer; the typed getters go through
 * Get, which asks for the exact kind.
 */
#pragma once
// An in-memory store for tests and tools: same semantics as the SQLite store, nothing on disk.
#include "engine/storage/KeyValueStore.hpp"

#include <map>

namespace atelier {
class MemoryKeyValueStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return m_values.count(std::string(key)) != 0; }
    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const override {
        return Get<std::int64_t>(key, fallback);
    }
    double GetFloat(std::string_view key, double fallback) const override { return Get<double>(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return Get<std::string>(key, std::string(fallback));
    }
    void SetInt(std::string_view key, std::int64_t value) override { Set(key, value); }
    void SetFloat(std::string_view key, double value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    // Deletes bypass Set, so they neither raise the write count nor reach the observer.
    void DeleteKey(std::string_view key) override { m_values.erase(std::string(key)); }
    void DeleteAll() override { m_values.clear(); }
    std::vector<std::pair<std::string, StoredValue>> Entries() const override {
        return {m_values.begin(), m_values.end()};
    }
    // Writes seen so far, for tests that check what was (not) written.
    int WriteCount() const { return m_writes; }

private:
    // No conversion between kinds: after SetInt("a", 3), GetFloat("a", 1.5) returns 1.5, not 3.
    template <class T> T Get(std::string_view key, T fallback) const {
        auto it = m_values.find(std::string(key));
        if (it == m_values.end()) return fallback;
        if (auto p = std::get_if<T>(&it->second)) return *p;
        return fallback;
    }
    void Set(std::string_view key, StoredValue v) {
        // Stored before the observer runs, so an observer that reads the key back gets the new
        // value. Writing an unchanged value still counts and notifies.
        m_values[std::string(key)] = v;
        ++m_writes;
        NotifyWrite(key, v);
    }
    std::map<std::string, StoredValue, std::less<>> m_values;
    int m_writes = 0;
};
} // namespace atelier
