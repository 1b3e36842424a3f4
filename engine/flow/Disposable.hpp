#pragma once
// RAII subscriptions: a Disposable runs its release action once, when disposed or destroyed.
#include <functional>
#include <utility>
#include <vector>

namespace atelier {
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> release) : m_release(std::move(release)) {}
    Disposable(Disposable&& o) noexcept : m_release(std::exchange(o.m_release, nullptr)) {}
    Disposable& operator=(Disposable&& o) noexcept {
        if (this != &o) {
            Dispose();
            m_release = std::exchange(o.m_release, nullptr);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    void Dispose() {
        if (auto r = std::exchange(m_release, nullptr)) r();
    }
    bool IsDisposed() const { return !m_release; }

private:
    std::function<void()> m_release;
};

// A holder of subscriptions owned by their subscriber; cleared when the owner is disposed.
class DisposableBag {
public:
    DisposableBag() = default;
    DisposableBag(DisposableBag&&) = default;
    DisposableBag& operator=(DisposableBag&&) = default;
    ~DisposableBag() { Clear(); }

    void Add(Disposable d) { m_items.push_back(std::move(d)); }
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
    std::vector<Disposable> m_items;
};
} // namespace atelier
