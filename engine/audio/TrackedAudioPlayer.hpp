#pragma once
// The bookkeeping shared by every audio back end: clip loading, sources and their end by clip
// length, the master switch, the music and its volume rules, the play observer. A back end only
// supplies the output hooks; the silent player supplies none, so whatever the game can observe
// (handles, is-playing, the current music, the trace) is the same with or without a sound device.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace atelier {
class TrackedAudioPlayer : public AudioPlayer {
public:
    ~TrackedAudioPlayer() override;
    TrackedAudioPlayer(const TrackedAudioPlayer&) = delete;
    TrackedAudioPlayer& operator=(const TrackedAudioPlayer&) = delete;

    std::shared_ptr<AudioSource> PlaySound(std::string_view name, bool loop = false) final;
    void PlayMusic(std::string_view name, bool loop = true, bool allowMusicOff = true, float volume = 0.5f) final;
    void StopMusic() final;
    void StopAllSounds() final;
    void SetMasterSwitch(bool on) final;
    bool MasterSwitch() const final { return m_master; }
    void SetMusicOn(bool on) final;
    bool MusicOn() const final { return m_musicOn; }
    void SetMusicVolume(float volume) final;
    float MusicVolume() const final { return m_musicVolume; }
    std::string CurrentMusic() const final;
    float MusicGain() const final;
    std::size_t PlayingSoundCount() const final;
    void SetPlayObserver(PlayObserver observer) final { m_observer = std::move(observer); }

protected:
    static constexpr int kNoVoice = -1;

    // The cache and the clock must outlive the player.
    TrackedAudioPlayer(AssetCache& cache, const Time& time, Logger& log);

    // Output hooks. M_outputPlay returns the channel now playing the clip, or kNoVoice; a channel
    // handed out again means its previous sound has ended.
    virtual int M_outputPlay(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void M_outputStop(int voice) = 0;
    virtual void M_outputGain(int voice, float gain) = 0;
    // Starts the clip as the music (null: stop the music).
    virtual void M_outputMusic(const AudioClip* clip, bool loop) = 0;
    virtual void M_outputMusicGain(float gain) = 0;

    Logger& M_log() { return m_log; }

private:
    friend class AudioSource;

    struct Music {
        std::shared_ptr<const AudioClip> clip;
        bool loop = true;
        bool allowMusicOff = true;
        float volume = 0.5f;
        double startedAt = 0;
    };

    double M_now() const { return m_time.UnscaledTime(); }
    bool M_isPlaying(const AudioSource& source) const;
    bool M_musicPlaying() const;
    void M_stop(AudioSource& source);
    void M_setGain(AudioSource& source);
    void M_sweep();
    void M_applyMusicGain();
    // Null (after logging the first failure for this name) when the clip cannot be had.
    std::shared_ptr<const AudioClip> M_clip(std::string_view name, std::string_view what);

    const Time& m_time;
    Logger& m_log;
    ResourceLoader m_loader;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;
    std::set<std::string, std::less<>> m_reported;
    std::vector<std::shared_ptr<AudioSource>> m_active;
    std::optional<Music> m_music;
    bool m_master = true;
    bool m_musicOn = true;
    float m_musicVolume = 1.0f;
    PlayObserver m_observer;
};
} // namespace atelier
