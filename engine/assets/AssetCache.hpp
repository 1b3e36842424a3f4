#pragma once
// The shared cache behind every ResourceLoader. An asset is decoded once per kind and name and
// shared by every loader that asks for it while any of them still holds it. Released assets (held
// by nobody but the cache) are kept in a small most-recently-used list so that an asset that comes
// and goes with every level is not decoded again each time; beyond that list they are dropped.
//
// Asynchronous loads are queued here and completed by PumpAsync, which the frame loop calls once a
// frame. A request made during frame N completes at the pump of frame N+1 at the earliest: with a
// frame clock (Time) the cache compares frame numbers; without one it counts pumps, and a request
// waits for the first pump that starts after it was queued.
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeName.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace atelier {
// The plain text of an asset file, as loaded by every loader's LoadText.
struct TextAsset {
    std::string name;
    std::string text;
};

class AssetCache {
public:
    template <class T>
    using Decoder = std::function<std::shared_ptr<T>(const AssetDatabase&, std::string_view name)>;

    static constexpr std::size_t DefaultRetainReleased = 16;
    static constexpr std::size_t DefaultRetainBytes = 4u << 20;

    // The database and the clock must outlive the cache, and the cache every loader that uses it.
    explicit AssetCache(const AssetDatabase& database, const Time* clock = nullptr,
                        std::size_t retainReleased = DefaultRetainReleased);
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    const AssetDatabase& Database() const { return m_database; }

    // Registers how assets of kind T are made from the database. TextAsset is built in; registering
    // a kind twice replaces its decoder for assets decoded from then on.
    template <class T> void RegisterKind(Decoder<T> decoder) {
        if (!decoder) throw AssetError(std::string("assets: empty decoder for kind ") + std::string(TypeName<T>()));
        m_decoders[std::type_index(typeid(T))] = ErasedDecoder{
            std::string(TypeName<T>()),
            [decoder = std::move(decoder)](const AssetDatabase& db, std::string_view name) -> std::shared_ptr<const void> {
                return std::shared_ptr<const T>(decoder(db, name));
            }};
    }
    template <class T> bool HasKind() const { return m_decoders.count(std::type_index(typeid(T))) != 0; }

    // How many bytes an asset of kind T keeps alive, for the retained list's byte budget (kinds
    // without it count only against the list's length). Applies to assets made from then on.
    template <class T> void SetSizeOf(std::function<std::size_t(const T&)> size) {
        m_sizers[std::type_index(typeid(T))] = [size = std::move(size)](const void* asset) {
            return size(*static_cast<const T*>(asset));
        };
    }
    void SetRetainBytes(std::size_t bytes) { m_retainBytes = bytes; }

    // An asset made by code rather than read from a file (procedural templates, controllers,
    // materials). A built name is looked up before the kind's decoder and needs no decoder at all;
    // registering a name again replaces its maker for assets made from then on.
    template <class T> using Maker = std::function<std::shared_ptr<T>()>;
    template <class T> void RegisterBuilt(std::string name, Maker<T> make) {
        if (!make) throw AssetError("assets: empty maker for built asset " + name);
        AssetDatabase::ValidateName(name);
        m_built[Key{std::type_index(typeid(T)), std::move(name)}] =
            [make = std::move(make)]() -> std::shared_ptr<const void> { return std::shared_ptr<const T>(make()); };
    }
    template <class T> bool HasBuilt(std::string_view name) const {
        return m_built.count(Key{std::type_index(typeid(T)), std::string(name)}) != 0;
    }
    // Every built name of kind T, sorted (the content checker walks them).
    template <class T> std::vector<std::string> BuiltNames() const {
        std::vector<std::string> names;
        for (const auto& [key, make] : m_built)
            if (key.first == std::type_index(typeid(T))) names.push_back(key.second);
        return names;
    }

    // The asset of kind T named `name`, decoded now unless it is cached. Throws AssetError naming the
    // asset when the name is refused, the kind is unknown, or decoding fails.
    template <class T> std::shared_ptr<const T> Acquire(std::string_view name) {
        return std::static_pointer_cast<const T>(AcquireErased(std::type_index(typeid(T)), name));
    }
    std::shared_ptr<const TextAsset> AcquireText(std::string_view name) { return Acquire<TextAsset>(name); }

    // Queues a job for a later pump (see the top of this file).
    void Enqueue(std::function<void()> job);
    // Runs the jobs that are due, in the order they were queued. Jobs queued while pumping wait for
    // a later pump. If a job throws, the jobs after it stay queued and run at the next pump.
    void PumpAsync();
    std::size_t PendingCount() const { return m_queue.size(); }

    // Drops released assets beyond the retained list. Loaders call it when they give assets back.
    void Trim();

    // Whether an asset of kind T with this name is in the cache (held or retained).
    template <class T> bool IsCached(std::string_view name) const {
        return m_entries.count(Key{std::type_index(typeid(T)), std::string(name)}) != 0;
    }
    std::size_t CachedCount() const { return m_entries.size(); }
    // How many assets were decoded so far: a cache hit does not count.
    std::uint64_t DecodeCount() const { return m_decodes; }

private:
    struct ErasedDecoder {
        std::string kindName;
        std::function<std::shared_ptr<const void>(const AssetDatabase&, std::string_view)> decode;
    };
    using Key = std::pair<std::type_index, std::string>;
    struct Entry {
        std::shared_ptr<const void> asset;
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0; // as its kind's sizer says (0: unknown)
    };
    struct Job {
        std::int64_t stamp;
        std::function<void()> run;
    };

    std::shared_ptr<const void> AcquireErased(std::type_index kind, std::string_view name);
    std::size_t M_sizeOf(std::type_index kind, const void* asset) const;
    std::int64_t Now() const;

    const AssetDatabase& m_database;
    const Time* m_clock;
    std::size_t m_retainReleased;
    std::size_t m_retainBytes = DefaultRetainBytes;
    std::map<std::type_index, std::function<std::size_t(const void*)>> m_sizers;
    std::map<std::type_index, ErasedDecoder> m_decoders;
    std::map<Key, Entry> m_entries;
    std::map<Key, std::function<std::shared_ptr<const void>()>> m_built;
    std::vector<Job> m_queue;
    std::uint64_t m_useCounter = 0;
    std::uint64_t m_decodes = 0;
    std::int64_t m_pumps = 0;
};
} // namespace atelier
