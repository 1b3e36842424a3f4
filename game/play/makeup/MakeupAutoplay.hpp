#pragma once
// Plays a makeup step as a player would: once the row of accessories has slid up, tap the first
// one and wait for the step to take it.
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Input;
class Module_DataInGame;
class PanelManager;
class SequenceScheduler;

class MakeupAutoplay {
public:
    static constexpr int Finger = 0;
    static constexpr float Timeout = 10.0f;
    // The row moves into view over 0.21 + 0.7 s after it is asked for.
    static constexpr float RowSettle = 1.0f;

    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, PanelManager& panels, Module_DataInGame& dataInGame);
};
} // namespace atelier
