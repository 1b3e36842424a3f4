#pragma once
// Typed, synchronous, re-entrant event bus. Subscribers run in subscription order before Publish
// returns; unsubscribing (or subscribing) during a delivery is safe, and a subscriber added during a
// delivery first hears the next record. A record nobody listens to is lost.
//
// The trace sees each record's fields as JSON through the record's own to_json, declared beside the
// record; the conversion runs in EventBus.cpp, only while an observer listens, so a file that
// publishes needs no JSON header.
#include "engine/core/TypeName.hpp"
#include "engine/flow/Disposable.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace atelier {
class EventBus {
public:
    // Sees every published record with its type name and fields (the automation trace).
    using PublishObserver = std::function<void(std::string_view type, const nlohmann::json& fields)>;

    EventBus() : m_state(std::make_shared<State>()) {}
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    template <class T> [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> handler) {
        auto& channel = m_state->channels[std::type_index(typeid(T))];
        std::uint64_t id = m_state->nextId++;
        channel.slots.push_back(Slot{id, [h = std::move(handler)](const void* e) {
                                         h(*static_cast<const T*>(e));
                                     }});
        std::weak_ptr<State> weak = m_state;
        return Disposable([weak, id, key = std::type_index(typeid(T))] {
            if (auto state = weak.lock()) state->Remove(key, id);
        });
    }

    template <class T> void Publish(const T& record) {
        if (m_state->observer) M_observe(TypeName<T>(), &record, M_fields<T>());
        auto it = m_state->channels.find(std::type_index(typeid(T)));
        if (it == m_state->channels.end()) return;
        Channel& channel = it->second;
        // Index loop over the size at entry: later subscribers wait for the next record, and
        // removed slots are only blanked until no delivery of this channel is running.
        const std::size_t count = channel.slots.size();
        ++channel.depth;
        struct Leave {
            Channel& c;
            ~Leave() {
                if (--c.depth == 0 && c.dirty) c.Compact();
            }
        } leave{channel};
        for (std::size_t i = 0; i < count && i < channel.slots.size(); ++i) {
            if (channel.slots[i].fn) {
                auto fn = channel.slots[i].fn; // the slot may be removed by its own handler
                fn(&record);
            }
        }
    }

    template <class T> std::size_t SubscriberCount() const {
        auto it = m_state->channels.find(std::type_index(typeid(T)));
        if (it == m_state->channels.end()) return 0;
        std::size_t n = 0;
        for (auto& s : it->second.slots) n += s.fn ? 1 : 0;
        return n;
    }

    void SetPublishObserver(PublishObserver observer) { m_state->observer = std::move(observer); }

private:
    // Writes a record's fields into an empty object; nullptr for a record without to_json.
    using FieldsFn = void (*)(const void* record, nlohmann::json& fields);
    template <class T> static FieldsFn M_fields() {
        if constexpr (requires(nlohmann::json& j, const T& r) { to_json(j, r); })
            return [](const void* r, nlohmann::json& j) { to_json(j, *static_cast<const T*>(r)); };
        else
            return nullptr;
    }
    void M_observe(std::string_view type, const void* record, FieldsFn fields);

    struct Slot {
        std::uint64_t id;
        std::function<void(const void*)> fn;
    };
    struct Channel {
        std::vector<Slot> slots;
        int depth = 0;
        bool dirty = false;
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.fn; });
            dirty = false;
        }
    };
    struct State {
        std::unordered_map<std::type_index, Channel> channels;
        PublishObserver observer;
        std::uint64_t nextId = 1;
        void Remove(std::type_index key, std::uint64_t id) {
            auto it = channels.find(key);
            if (it == channels.end()) return;
            Channel& c = it->second;
            for (auto& s : c.slots) {
                if (s.id == id) {
                    s.fn = nullptr;
                    c.dirty = true;
                }
            }
            if (c.depth == 0) c.Compact();
        }
    };
    std::shared_ptr<State> m_state;
};
} // namespace atelier
