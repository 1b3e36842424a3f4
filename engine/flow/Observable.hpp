/*
 * Keeps the value and its subscriber slots in a shared State. SetValue stores a changed value and
 * runs Notify; Subscribe adds a slot and returns a Disposable that removes it. Handlers may
 * subscribe, unsubscribe or destroy the observable during delivery, because Notify keeps the State
 * alive and slots are erased only when no delivery is running.
 */
#pragma once
// A value holder that notifies its subscribers synchronously when its value really changes, and
// delivers the current value to a new subscriber at once.
#include "engine/flow/Disposable.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace atelier {
template <class T> class Observable {
public:
    using Handler = std::function<void(const T&)>;

    explicit Observable(T initial = T{}) : m_state(std::make_shared<State>()) { m_state->value = std::move(initial); }
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return m_state->value; }
    operator const T&() const { return m_state->value; }

    void SetValue(T v) {
        if (v == m_state->value) return;
        m_state->value = std::move(v);
        Notify();
    }
    Observable& operator=(T v) {
        SetValue(std::move(v));
        return *this;
    }

    [[nodiscard]] Disposable Subscribe(Handler handler) {
        std::uint64_t id = m_state->nextId++;
        m_state->slots.push_back({id, handler});
        std::weak_ptr<State> weak = m_state;
        // Holds the State weakly, so disposing after the observable is gone does nothing. Created
        // before the first call, so a throwing handler is unsubscribed during unwinding.
        Disposable d([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
        // A copy, since the handler may call SetValue while it still reads its argument.
        T current = m_state->value;
        handler(current);
        return d;
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& s : m_state->slots) n += s.fn ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler fn;
    };
    struct State {
        T value{};
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
        int depth = 0;
        // Blanking keeps indices steady during delivery: if the first of three handlers removes
        // the second, the third is still at index 2.
        void Remove(std::uint64_t id) {
            for (auto& s : slots)
                if (s.id == id) s.fn = nullptr;
            if (depth == 0) std::erase_if(slots, [](const Slot& s) { return !s.fn; });
        }
    };

    void Notify() {
        auto state = m_state; // a subscriber may destroy this observable
        const std::size_t count = state->slots.size();
        ++state->depth;
        T current = state->value;
        for (std::size_t i = 0; i < count && i < state->slots.size(); ++i) {
            if (state->slots[i].fn) {
                // Copied because the running handler may blank its own slot or make the vector
                // reallocate.
                auto fn = state->slots[i].fn;
                fn(current);
            }
        }
        if (--state->depth == 0) std::erase_if(state->slots, [](const Slot& s) { return !s.fn; });
    }

    std::shared_ptr<State> m_state;
};
} // namespace atelier
