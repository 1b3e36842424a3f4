#include "engine/audio/AudioTraceObserver.hpp"

#include <charconv>

namespace atelier {
namespace {
// 0.5, not 0.5000000298: the shortest decimal that reads back as the float, so scripts can match it.
double Shown(float v) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, v);
    double shown = v;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, shown);
    return shown;
}
} // namespace

AudioPlayer::PlayObserver MakeAudioTraceObserver(Trace& trace) {
    return [&trace](const AudioPlayRecord& r) {
        trace.Write(r.kind == AudioPlayKind::Sound ? "sound" : "music",
                    {{"name", r.name}, {"loop", r.loop}, {"volume", Shown(r.volume)}});
    };
}
} // namespace atelier
