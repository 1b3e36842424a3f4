#pragma once
// The factory of key-bound saved values. Each value starts with what the store holds under its key
// (the default when the key is absent) and writes every new value back at once; since an observable
// hands its current value to a new subscriber, binding a value also writes it once.
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/storage/KeyValueStore.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace atelier {
class Logger;

// An observable bound to one key; the writer subscription lives exactly as long as the value.
template <class T> class SavedValue : public Observable<T> {
public:
    SavedValue(std::string key, T initial) : Observable<T>(std::move(initial)), m_key(std::move(key)) {}
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;
    using Observable<T>::operator=;

    const std::string& Key() const { return m_key; }

private:
    friend class Module_PlayerPrefs;
    std::string m_key;
    Disposable m_writer;
};

class Module_PlayerPrefs {
public:
    explicit Module_PlayerPrefs(KeyValueStore& store) : m_store(store) {}

    std::unique_ptr<SavedValue<int>> Int(std::string_view key, int defaultValue);
    // The same through the key's schema: a stored value outside min..max (a damaged or hand-edited
    // save) is logged and repaired to the nearest valid value, which is written back at once.
    std::unique_ptr<SavedValue<int>> Int(std::string_view key, int defaultValue, int min, int max, Logger& log);
    // Stored as 1 or 0; only a stored 1 reads as true.
    std::unique_ptr<SavedValue<bool>> Bool(std::string_view key, bool defaultValue);
    std::unique_ptr<SavedValue<std::string>> String(std::string_view key, std::string_view defaultValue);

    // Writes made while the guard lives are committed together (one sync for the first start's
    // defaults instead of one per key).
    class BatchGuard {
    public:
        explicit BatchGuard(KeyValueStore& store) : m_store(store) { m_store.BeginBatch(); }
        ~BatchGuard() { m_store.EndBatch(); }
        BatchGuard(const BatchGuard&) = delete;
        BatchGuard& operator=(const BatchGuard&) = delete;

    private:
        KeyValueStore& m_store;
    };
    [[nodiscard]] BatchGuard Batch() { return BatchGuard(m_store); }

    // Writes straight to the store, bypassing any bound value (the level written ahead of a VIP level).
    void WriteInt(std::string_view key, int value);

private:
    KeyValueStore& m_store;
};
} // namespace atelier
