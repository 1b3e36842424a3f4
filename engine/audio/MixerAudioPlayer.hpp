#pragma once
// The audio player over the sound device (SDL_mixer). It opens the device when constructed; when no
// device can be opened (a build machine without sound) it says so once in the log and carries on
// as the silent player would, trace records included.
#include "engine/audio/TrackedAudioPlayer.hpp"

#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace atelier {
class MixerAudioPlayer final : public TrackedAudioPlayer {
public:
    static constexpr int kChannels = 32;

    MixerAudioPlayer(AssetCache& cache, const Time& time, Logger& log);
    ~MixerAudioPlayer() override;

    // Whether a device is open (false: playing silently).
    bool HasDevice() const { return m_open; }

private:
    int M_outputPlay(const AudioClip& clip, bool loop, float gain) override;
    void M_outputStop(int voice) override;
    void M_outputGain(int voice, float gain) override;
    void M_outputMusic(const AudioClip* clip, bool loop) override;
    void M_outputMusicGain(float gain) override;

    Mix_Chunk* M_chunk(const AudioClip& clip);

    bool m_open = false;
    bool m_reportedBusy = false;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, Mix_Music*> m_musics;
};
} // namespace atelier
