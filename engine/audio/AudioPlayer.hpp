#pragma once
// The audio player: named sounds played once or looping (each with a handle to its source), one
// named music at a time, stop all, a master switch and the music settings. Clips are assets found by
// name ("resources://" + name). Back ends: MixerAudioPlayer (the sound device) and SilentAudioPlayer
// (headless runs); both keep the same bookkeeping, so the game behaves the same with either.
//
// Rules every back end keeps:
//   - A sound or music whose clip is missing or unreadable is an error, not a crash: it is logged as
//     an error naming the clip (once per name) and the call returns a stopped source / changes
//     nothing.
//   - Master switch off stops every sound at once, silences the music and refuses new sounds (they
//     come back stopped and are not reported). The music stays chosen and is heard again when the
//     switch goes back on.
//   - The music is heard at volume × music volume, and not at all while the switch is off, or while
//     the music setting is off for a music played with allowMusicOff.
//   - Time is the unscaled clock: a paused game (time scale 0) does not pause sound.
//   - The play observer hears every sound that starts and every music that is chosen (the trace's
//     `sound` and `music` records).
#include "engine/audio/AudioSource.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace atelier {
enum class AudioPlayKind { Sound, Music };

struct AudioPlayRecord {
    AudioPlayKind kind;
    std::string_view name;
    bool loop;
    float volume;
};

class AudioPlayer {
public:
    using PlayObserver = std::function<void(const AudioPlayRecord&)>;

    virtual ~AudioPlayer() = default;

    // Plays the clip once or looping at volume 1. Never null.
    virtual std::shared_ptr<AudioSource> PlaySound(std::string_view name, bool loop = false) = 0;
    // Replaces the current music; the same name while it plays keeps playing and takes the new
    // settings. Volume 0 to 1, else std::invalid_argument.
    virtual void PlayMusic(std::string_view name, bool loop = true, bool allowMusicOff = true,
                           float volume = 0.5f) = 0;
    virtual void StopMusic() = 0;
    // Stops every sound source; the music is left alone.
    virtual void StopAllSounds() = 0;

    virtual void SetMasterSwitch(bool on) = 0;
    virtual bool MasterSwitch() const = 0;
    // The player's music setting, read by music played with allowMusicOff.
    virtual void SetMusicOn(bool on) = 0;
    virtual bool MusicOn() const = 0;
    // A factor on the music's own volume (0 while an advertisement plays). 0 to 1.
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;

    // The music chosen and still playing; empty when none.
    virtual std::string CurrentMusic() const = 0;
    // The music's volume as heard now: 0 when there is none or it is silenced.
    virtual float MusicGain() const = 0;
    virtual std::size_t PlayingSoundCount() const = 0;

    virtual void SetPlayObserver(PlayObserver observer) = 0;
};
} // namespace atelier
