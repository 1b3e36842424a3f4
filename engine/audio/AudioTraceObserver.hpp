#pragma once
// The play observer that writes the trace's `sound` and `music` records (name, loop, volume).
#include "engine/audio/AudioPlayer.hpp"
#include "engine/automation/Trace.hpp"

namespace atelier {
// The trace must outlive the player the observer is given to.
AudioPlayer::PlayObserver MakeAudioTraceObserver(Trace& trace);
} // namespace atelier
