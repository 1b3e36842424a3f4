/*
 * Adapts play notifications to the trace: the returned callback keeps only a reference to the
 * trace and writes one record per call.
 */
#include "engine/audio/AudioTraceObserver.hpp"

#include "engine/core/ShortestDecimal.hpp"

namespace atelier {
AudioPlayer::PlayObserver MakeAudioTraceObserver(Trace& trace) {
    return [&trace](const AudioPlayRecord& r) {
        trace.Write(r.kind == AudioPlayKind::Sound ? "sound" : "music",
                    {{"name", r.name}, {"loop", r.loop}, {"volume", ShortestDecimal(r.volume)}});
    };
}
} // namespace atelier
