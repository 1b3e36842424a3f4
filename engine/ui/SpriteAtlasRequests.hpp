#pragma once
// Where sprite atlases come from when the engine is asked for one by its tag: one handler (the
// game's atlas loader) answers every request, synchronously or later, by handing the atlas to the
// requester's callback. Without a handler a request cannot be served and is refused loudly, so a
// missing atlas never passes for an empty one.
#include "engine/flow/Disposable.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace atelier {
class SpriteAtlas;

class SpriteAtlasRequests {
public:
    using Deliver = std::function<void(std::shared_ptr<const SpriteAtlas>)>;
    using Handler = std::function<void(std::string_view tag, const Deliver& deliver)>;

    SpriteAtlasRequests() = default;
    SpriteAtlasRequests(const SpriteAtlasRequests&) = delete;
    SpriteAtlasRequests& operator=(const SpriteAtlasRequests&) = delete;

    // Registers the one handler; disposing the result unregisters it. A second handler while one
    // is registered, or an empty one, throws std::logic_error.
    [[nodiscard]] Disposable SetHandler(Handler handler);
    bool HasHandler() const { return static_cast<bool>(m_state->handler); }

    // Asks the handler for the atlas `tag`. Throws std::logic_error naming the tag when no handler
    // is registered; what the handler throws (a missing atlas) reaches the requester.
    void Request(std::string_view tag, Deliver deliver);
    // The same, for a handler that answers at once: the atlas, or std::logic_error naming the tag
    // when the handler did not deliver during the call.
    std::shared_ptr<const SpriteAtlas> RequestNow(std::string_view tag);

private:
    struct State {
        Handler handler;
        std::uint64_t generation = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
} // namespace atelier
