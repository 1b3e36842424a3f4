#pragma once
// The built-in player of the catwalk: in every turn it presses the pose card that can earn the
// most points (the first of equals), and after the rank it presses Next. Real taps on the panel's
// controls, each once its group has slid into place.
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Input;
class Logger;
class PanelManager;
class PoseConfigRead;
class SequenceScheduler;

class CatwalkAutoplay {
public:
    // The best of the three pose numbers by the top of their score range.
    static int BestChoice(const PoseConfigRead& poses, int a, int b, int c);
    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, PanelManager& panels, const PoseConfigRead& poses,
                           Logger& log);
};
} // namespace atelier
