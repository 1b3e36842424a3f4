#pragma once
// Frame state that closes the machine; nothing in the flow enters it.
// It does nothing, and in particular leaves NowPlayProcessState at the value of the previous step.
#include "game/play/PlayProcessState.hpp"

namespace atelier {
class PlayProcessState_End final : public PlayProcessState {
public:
    explicit PlayProcessState_End(EventBus& bus) : PlayProcessState(bus) {}

    void Update() override {}
    void Start() override {}
    void Dispose() override {}
};
} // namespace atelier
