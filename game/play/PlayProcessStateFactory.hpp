#pragma once
// Turns a PlayProcessStates value into a fresh state object with its services and its Settings
// record injected from the scene's container. It keeps nothing of what it made.
#include "game/play/PlayProcessState.hpp"
#include "game/types/PlayProcessStates.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

namespace atelier {
class Container;

class PlayProcessStateFactory {
public:
    using Creator = std::function<std::unique_ptr<PlayProcessState>()>;
    static constexpr int StateCount = 21;

    explicit PlayProcessStateFactory(Container& container);

    // A new object of the state's class. A value outside 0..20 throws NotImplementedError naming it;
    // so does a state whose step has no code yet (the message names the state).
    std::unique_ptr<PlayProcessState> CreateState(PlayProcessStates state) const;

    // Replaces the creator of one state (a probe, or a step built outside this folder).
    void SetCreator(PlayProcessStates state, Creator creator);

private:
    static std::size_t M_index(PlayProcessStates state);
    Creator M_notBuilt(PlayProcessStates state) const;
    template <class T> Creator M_make();

    Container& m_container;
    std::array<Creator, StateCount> m_creators;
};
} // namespace atelier
