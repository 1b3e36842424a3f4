#pragma once
// The audio player over the sound device (SDL_mixer). It starts opening the device when constructed,
// on a thread of its own (probing the sound system can take a tenth of a second, which the first
// frame should not wait for); sounds asked for before the device is open are not heard, the music
// asked for starts once it is. When no device can be opened (a build machine without sound) it says
// so once in the log and carries on as the silent player would, trace records included.
#include "engine/audio/TrackedAudioPlayer.hpp"

#include <future>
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

    // Whether a device is open (false: playing silently, or still opening).
    bool HasDevice() const { return m_open; }
    // Takes the device once it is open and starts the music waiting for it; called every frame.
    void Poll();
    // Waits for the device to be open (or found missing).
    void WaitForDevice();
    // Whether the device is playing a music now.
    bool DevicePlaysMusic() const;

private:
    int M_outputPlay(const AudioClip& clip, bool loop, float gain) override;
    void M_outputStop(int voice) override;
    void M_outputGain(int voice, float gain) override;
    void M_outputMusic(const AudioClip* clip, bool loop) override;
    void M_outputMusicGain(float gain) override;

    Mix_Chunk* M_chunk(const AudioClip& clip);
    // True when the device is open; false while it is opening or when there is none.
    bool M_ready();
    void M_takeDevice(std::string failure);

    std::future<std::string> m_opening; // what went wrong, empty when the device opened
    bool m_open = false;
    double m_openMs = 0; // how long opening took (written by the opening thread before it ends)
    // The music asked for while the device was opening.
    const AudioClip* m_pendingMusic = nullptr;
    bool m_pendingLoop = true;
    float m_pendingGain = -1;
    bool m_reportedBusy = false;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, Mix_Music*> m_musics;
};
} // namespace atelier
