#include "engine/ui/SpriteAtlasRequests.hpp"

#include "engine/ui/SpriteAtlas.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace atelier {
Disposable SpriteAtlasRequests::SetHandler(Handler handler) {
    if (!handler) throw std::logic_error("ui: an empty sprite-atlas request handler");
    if (m_state->handler) throw std::logic_error("ui: a sprite-atlas request handler is already registered");
    m_state->handler = std::move(handler);
    const std::uint64_t generation = ++m_state->generation;
    // Weak: the release may outlive this object (it is held by the handler's owner).
    std::weak_ptr<State> weak = m_state;
    return Disposable([weak, generation] {
        if (auto state = weak.lock(); state && state->generation == generation) state->handler = nullptr;
    });
}

void SpriteAtlasRequests::Request(std::string_view tag, Deliver deliver) {
    if (!deliver) throw std::logic_error(fmt::format("ui: sprite atlas '{}' requested without a receiver", tag));
    if (!m_state->handler)
        throw std::logic_error(fmt::format("ui: sprite atlas '{}' requested but no atlas handler is registered", tag));
    // A copy, so that a handler unregistering itself while it answers stays alive for the call.
    Handler handler = m_state->handler;
    handler(tag, deliver);
}

std::shared_ptr<const SpriteAtlas> SpriteAtlasRequests::RequestNow(std::string_view tag) {
    // Shared, not on this frame: a handler that keeps the receiver and answers later must not write
    // into a call that has returned.
    auto box = std::make_shared<std::shared_ptr<const SpriteAtlas>>();
    Request(tag, [box](std::shared_ptr<const SpriteAtlas> atlas) { *box = std::move(atlas); });
    if (!*box) throw std::logic_error(fmt::format("ui: sprite atlas '{}' was not delivered by its handler", tag));
    return *box;
}
} // namespace atelier
