#pragma once
// Frame state held from the scene's start until the first step is built.
// It does nothing, and in particular leaves NowPlayProcessState at the value of the previous step.
#include "game/play/PlayProcessState.hpp"

namespace atelier {
class PlayProcessState_Start final : public PlayProcessState {
public:
    explicit PlayProcessState_Start(EventBus& bus) : PlayProcessState(bus) {}

    void Update() override {}
    void Start() override {}
    void Dispose() override {}
};
} // namespace atelier
