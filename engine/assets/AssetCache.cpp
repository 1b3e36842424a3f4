#include "engine/assets/AssetCache.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace atelier {
AssetCache::AssetCache(const AssetDatabase& database, const Time* clock, std::size_t retainReleased)
    : m_database(database), m_clock(clock), m_retainReleased(retainReleased) {
    RegisterKind<TextAsset>([](const AssetDatabase& db, std::string_view name) {
        return std::make_shared<TextAsset>(TextAsset{std::string(name), db.ReadText(name)});
    });
}

std::shared_ptr<const void> AssetCache::AcquireErased(std::type_index kind, std::string_view name) {
    AssetDatabase::ValidateName(name);
    Key key{kind, std::string(name)};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.lastUse = ++m_useCounter;
        return it->second.asset;
    }
    if (auto built = m_built.find(key); built != m_built.end()) {
        std::shared_ptr<const void> made;
        try {
            made = built->second();
        } catch (const AssetError&) {
            throw;
        } catch (const std::exception& e) {
            throw AssetError(fmt::format("{}: cannot build: {}", name, e.what()));
        }
        if (!made) throw AssetError(fmt::format("{}: cannot build: the maker made nothing", name));
        ++m_decodes;
        const std::size_t bytes = M_sizeOf(kind, made.get());
        m_entries.emplace(std::move(key), Entry{made, ++m_useCounter, bytes});
        Trim();
        return made;
    }
    auto decoder = m_decoders.find(kind);
    if (decoder == m_decoders.end())
        throw AssetError(fmt::format("assets: no decoder registered for the kind of asset {}", name));
    std::shared_ptr<const void> asset;
    try {
        asset = decoder->second.decode(m_database, name);
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& e) {
        throw AssetError(fmt::format("{}: cannot decode as {}: {}", name, decoder->second.kindName, e.what()));
    }
    if (!asset) throw AssetError(fmt::format("{}: cannot decode as {}: the decoder made nothing", name,
                                             decoder->second.kindName));
    ++m_decodes;
    const std::size_t bytes = M_sizeOf(kind, asset.get());
    m_entries.emplace(std::move(key), Entry{asset, ++m_useCounter, bytes});
    Trim();
    return asset;
}

void AssetCache::Trim() {
    // Released = nobody but the cache holds it (everything runs on the main thread, so the count
    // is exact). Keep the most recently used of them, drop the rest.
    std::vector<std::map<Key, Entry>::iterator> released;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.asset.use_count() == 1) released.push_back(it);
    std::size_t bytes = 0;
    for (const auto& it : released) bytes += it->second.bytes;
    if (released.size() <= m_retainReleased && bytes <= m_retainBytes) return;
    std::sort(released.begin(), released.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse > b->second.lastUse; });
    // The most recent first, while both the count and the bytes allow; a big one that does not fit
    // goes, and smaller, older ones may still stay.
    std::size_t kept = 0, keptBytes = 0;
    for (const auto& it : released) {
        if (kept < m_retainReleased && keptBytes + it->second.bytes <= m_retainBytes) {
            ++kept;
            keptBytes += it->second.bytes;
        } else {
            m_entries.erase(it);
        }
    }
}

std::size_t AssetCache::M_sizeOf(std::type_index kind, const void* asset) const {
    auto it = m_sizers.find(kind);
    return it == m_sizers.end() ? 0 : it->second(asset);
}

std::int64_t AssetCache::Now() const { return m_clock ? m_clock->FrameCount() : m_pumps; }

void AssetCache::Enqueue(std::function<void()> job) {
    if (!job) throw AssetError("assets: empty job queued");
    m_queue.push_back(Job{Now(), std::move(job)});
}

void AssetCache::PumpAsync() {
    // Counting up first makes earlier requests due: a job stamped 0 runs in pump 1, while one
    // queued during that pump is stamped 1 and waits for pump 2.
    if (!m_clock) ++m_pumps;
    const std::int64_t now = Now();
    // Take the due jobs out first: a job may queue more (they wait for a later pump) or throw.
    std::vector<Job> due;
    auto firstWaiting = std::stable_partition(m_queue.begin(), m_queue.end(),
                                              [now](const Job& j) { return j.stamp < now; });
    std::move(m_queue.begin(), firstWaiting, std::back_inserter(due));
    m_queue.erase(m_queue.begin(), firstWaiting);
    for (std::size_t i = 0; i < due.size(); ++i) {
        try {
            // A job that throws is not retried: if B of A, B, C throws, only C goes back, with its
            // old stamp.
            due[i].run();
        } catch (...) {
            // The rest stay due and run at the next pump, ahead of later requests.
            m_queue.insert(m_queue.begin(), std::make_move_iterator(due.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                           std::make_move_iterator(due.end()));
            throw;
        }
    }
}
} // namespace atelier
