#pragma once
// RAII subscriptions: a Disposable runs its release action once, when disposed or destroyed.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace atelier {
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> release) : m_release(std::move(release)) {}
    // `live` says whether there is still something to release (a sequence that has not ended): a
    // bag lets go of what is spent instead of keeping it until it is cleared.
    Disposable(std::function<void()> release, std::function<bool()> live)
        : m_release(std::move(release)), m_live(std::move(live)) {}
    Disposable(Disposable&& o) noexcept
        : m_release(std::exchange(o.m_release, nullptr)), m_live(std::exchange(o.m_live, nullptr)) {}
    Disposable& operator=(Disposable&& o) noexcept {
        if (this != &o) {
            Dispose();
            m_release = std::exchange(o.m_release, nullptr);
            m_live = std::exchange(o.m_live, nullptr);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    void Dispose() {
        m_live = nullptr;
        if (auto r = std::exchange(m_release, nullptr)) r();
    }
    bool IsDisposed() const { return !m_release; }
    // Disposed, or what it would release has ended by itself.
    bool IsSpent() const { return !m_release || (m_live && !m_live()); }

private:
    std::function<void()> m_release;
    std::function<bool()> m_live;
};

// A holder of subscriptions owned by their subscriber; cleared when the owner is disposed.
class DisposableBag {
public:
    DisposableBag() = default;
    DisposableBag(DisposableBag&&) = default;
    DisposableBag& operator=(DisposableBag&&) = default;
    ~DisposableBag() { Clear(); }

    // A bag that lives as long as the game collects a handle for every sequence it ever started:
    // what is spent goes each time the bag has doubled, so it holds what still runs.
    void Add(Disposable d) {
        if (m_items.size() >= m_pruneAt) {
            std::erase_if(m_items, [](const Disposable& item) { return item.IsSpent(); });
            m_pruneAt = std::max(kFirstPrune, m_items.size() * 2);
        }
        m_items.push_back(std::move(d));
    }
    DisposableBag& operator+=(Disposable d) {
        Add(std::move(d));
        return *this;
    }
    // Disposes in reverse order of addition; items added while clearing are disposed too.
    void Clear() {
        while (!m_items.empty()) {
            auto items = std::move(m_items);
            m_items.clear();
            for (auto it = items.rbegin(); it != items.rend(); ++it) it->Dispose();
        }
    }
    std::size_t Count() const { return m_items.size(); }

private:
    static constexpr std::size_t kFirstPrune = 32;
    std::vector<Disposable> m_items;
    std::size_t m_pruneAt = kFirstPrune;
};
} // namespace atelier
