#pragma once
// The source that plays one sound, as handed out by AudioPlayer::PlaySound. Whoever keeps the handle
// of a looping sound stops it with Stop() (what destroying the source does); a one-shot simply ends
// after its clip. Dropping the handle does not stop the sound, so a fire-and-forget one-shot needs no
// owner. Every operation stays safe after the sound ended or the player is gone.
#include <memory>
#include <string>

namespace atelier {
class TrackedAudioPlayer;

class AudioSource {
public:
    // Made by the player; a source that never played (sound off, missing clip) starts stopped.
    AudioSource(std::string name, bool loop) : m_name(std::move(name)), m_loop(loop) {}
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& Name() const { return m_name; }
    bool IsLooping() const { return m_loop; }
    // True until Stop(), StopAllSounds(), the master switch going off, or, for a one-shot, the end
    // of its clip.
    bool IsPlaying() const;
    // Ends the sound at once. Idempotent.
    void Stop();
    float Volume() const { return m_volume; }
    // 0 to 1; anything else (NaN included) throws std::invalid_argument naming the sound.
    void SetVolume(float volume);

private:
    friend class TrackedAudioPlayer;

    TrackedAudioPlayer* m_player = nullptr; // set while the sound plays
    std::string m_name;
    bool m_loop;
    float m_volume = 1.0f;
    double m_startedAt = 0; // unscaled seconds
    double m_duration = 0;  // of the clip
    int m_voice = -1;       // the back end's channel, -1 for none
};
} // namespace atelier
