#pragma once
// The persistent key-value store the game's saved progress lives in. Each key holds one value of one
// kind (integer, float or string); reading a key with the wrong kind, or a missing key, yields the
// caller's default. Every Set is durable when it returns.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace atelier {
using StoredValue = std::variant<std::int64_t, double, std::string>;

class KeyValueStore {
public:
    // Sees every write (the automation trace's "save" records): the key and the new value.
    using WriteObserver = std::function<void(std::string_view key, const StoredValue& value)>;

    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::int64_t GetInt(std::string_view key, std::int64_t fallback) const = 0;
    virtual double GetFloat(std::string_view key, double fallback) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;

    virtual void SetInt(std::string_view key, std::int64_t value) = 0;
    virtual void SetFloat(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every key with its value, ordered by key.
    virtual std::vector<std::pair<std::string, StoredValue>> Entries() const = 0;

    // Marks a moment whose progress is worth keeping as the fallback copy (a level's end): a store
    // on disk refreshes its verified backup; others ignore it.
    virtual void Checkpoint() {}
    // Writes between Begin and End are committed together (the first start's defaults); each Set is
    // still visible at once. Nested calls are counted.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    void SetWriteObserver(WriteObserver observer) { m_observer = std::move(observer); }

protected:
    void NotifyWrite(std::string_view key, const StoredValue& value) const {
        if (m_observer) m_observer(key, value);
    }

private:
    WriteObserver m_observer;
};

// The value as the trace and the automation snapshot show it (KeyValueStore.cpp).
nlohmann::json ToJson(const StoredValue& v);
} // namespace atelier
