#pragma once
// The audio player of headless runs: no device, no output, the same bookkeeping as the real one
// (sources end after their clip's length on the unscaled clock, the music rules, the trace records).
#include "engine/audio/TrackedAudioPlayer.hpp"

namespace atelier {
class SilentAudioPlayer final : public TrackedAudioPlayer {
public:
    SilentAudioPlayer(AssetCache& cache, const Time& time, Logger& log) : TrackedAudioPlayer(cache, time, log) {}

private:
    int M_outputPlay(const AudioClip&, bool, float) override { return kNoVoice; }
    void M_outputStop(int) override {}
    void M_outputGain(int, float) override {}
    void M_outputMusic(const AudioClip*, bool) override {}
    void M_outputMusicGain(float) override {}
};
} // namespace atelier
