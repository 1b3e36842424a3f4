#pragma once
// Frame state held between two steps, and after a level's success until the next level begins.
// It does nothing, and in particular leaves NowPlayProcessState at the value of the previous step.
#include "game/play/PlayProcessState.hpp"

namespace atelier {
class PlayProcessState_Changing final : public PlayProcessState {
public:
    explicit PlayProcessState_Changing(EventBus& bus) : PlayProcessState(bus) {}

    void Update() override {}
    void Start() override {}
    void Dispose() override {}
};
} // namespace atelier
