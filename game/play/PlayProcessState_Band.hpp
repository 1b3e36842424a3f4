#pragma once
// Reserved state: it has its place in the factory but no behaviour, and no step code selects it.
#include "game/play/PlayProcessState.hpp"

namespace atelier {
class PlayProcessState_Band final : public PlayProcessState {
public:
    explicit PlayProcessState_Band(EventBus& bus) : PlayProcessState(bus) {}

    void Update() override {}
    void Start() override {}
    void Dispose() override {}
};
} // namespace atelier
