/*
 * Keeps a table with one creator per state value and makes a state by calling the creator in its
 * slot. The constructor fills the table in passes, refusals first, then the frame states, then the
 * registered steps, and a later pass overwrites an earlier one. Creators reach the container
 * through the factory's own pointer, so both must outlive every call.
 */
#include "game/play/PlayProcessStateFactory.hpp"

#include "engine/di/Container.hpp"
#include "game/play/PlayProcessState_Band.hpp"
#include "game/play/PlayProcessState_Changing.hpp"
#include "game/play/PlayProcessState_End.hpp"
#include "game/play/PlayProcessState_Show.hpp"
#include "game/play/PlayProcessState_Start.hpp"
#include "game/play/StepRegistry.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace atelier {
template <class T> PlayProcessStateFactory::Creator PlayProcessStateFactory::M_make() {
    return [this]() -> std::unique_ptr<PlayProcessState> { return m_container.Instantiate<T>(); };
}

PlayProcessStateFactory::PlayProcessStateFactory(Container& container) : m_container(container) {
    using S = PlayProcessStates;
    // Every slot starts as a loud refusal, so a step that is not built yet can never be entered
    // silently; each built state takes its slot below.
    for (int i = 0; i < StateCount; ++i) m_creators[M_index(static_cast<S>(i))] = M_notBuilt(static_cast<S>(i));

    m_creators[M_index(S::Start)] = M_make<PlayProcessState_Start>();
    m_creators[M_index(S::Changing)] = M_make<PlayProcessState_Changing>();
    m_creators[M_index(S::Show)] = M_make<PlayProcessState_Show>();
    m_creators[M_index(S::End)] = M_make<PlayProcessState_End>();
    m_creators[M_index(S::Band)] = M_make<PlayProcessState_Band>();
    // The crafting steps come from the registry: whatever is registered can be entered.
    const StepRegistry* bound = m_container.TryResolve<StepRegistry>();
    // Filled only when the container has no registry bound; this local one dies with the
    // constructor.
    const StepRegistry filled = bound ? StepRegistry{} : StepRegistry::Filled();
    for (const StepDescriptor& step : (bound ? *bound : filled).All()) {
        // Without a hook the slot keeps what the earlier passes put there.
        if (!step.CreateState) continue;
        // Copying the function pointer frees the creator from the descriptor, which may belong to
        // the local registry.
        auto create = step.CreateState;
        m_creators[M_index(step.State())] = [this, create] { return create(m_container); };
    }
}

std::unique_ptr<PlayProcessState> PlayProcessStateFactory::CreateState(PlayProcessStates state) const {
    const int i = static_cast<int>(state);
    // Tested while still signed: -1 cast to size_t would become a huge index. 20 is the last value
    // accepted.
    if (i < 0 || i >= StateCount)
        throw NotImplementedError(fmt::format("play: no state for PlayProcessStates value {}", i));
    return m_creators[static_cast<std::size_t>(i)]();
}

void PlayProcessStateFactory::SetCreator(PlayProcessStates state, Creator creator) {
    const int i = static_cast<int>(state);
    if (i < 0 || i >= StateCount)
        throw NotImplementedError(fmt::format("play: no state for PlayProcessStates value {}", i));
    // Together with the constructor's full table this keeps every slot callable; a refused call
    // leaves the old creator in place.
    if (!creator) throw std::invalid_argument(fmt::format("play: empty creator for state {}", ToString(state)));
    m_creators[static_cast<std::size_t>(i)] = std::move(creator);
}

std::size_t PlayProcessStateFactory::M_index(PlayProcessStates state) { return static_cast<std::size_t>(state); }

PlayProcessStateFactory::Creator PlayProcessStateFactory::M_notBuilt(PlayProcessStates state) const {
    // The throw waits until the state is requested, so the factory can be constructed with steps
    // missing. The return type is spelled out because a body that only throws would deduce void.
    return [name = std::string(ToString(state))]() -> std::unique_ptr<PlayProcessState> {
        throw NotImplementedError(fmt::format("play: state {} is not built yet", name));
    };
}
} // namespace atelier
