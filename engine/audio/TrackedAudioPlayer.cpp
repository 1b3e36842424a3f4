/*
 * Decides from the clock, not from the output device, which sounds and which music count as
 * playing, and passes starts, stops and gains on to the output hooks. PlaySound finds the clip,
 * starts a voice and adds the source to m_active. A source's m_player is its link back; it is
 * cleared when the source is stopped, swept, displaced by a reused voice, or outlives the player.
 * Music is one optional slot beside that list, and its gain is worked out afresh whenever a switch
 * or volume changes.
 */
#include "engine/audio/TrackedAudioPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
void RequireUnit(float volume, std::string_view what) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well; 0
    // and 1 themselves pass.
    if (!(volume >= 0.0f && volume <= 1.0f))
        throw std::invalid_argument(fmt::format("audio: {} volume {} is outside 0..1", what, volume));
}
} // namespace

// ---- AudioSource -------------------------------------------------------------------------------

bool AudioSource::IsPlaying() const { return m_player && m_player->M_isPlaying(*this); }

void AudioSource::Stop() {
    if (m_player) m_player->M_stop(*this);
}

void AudioSource::SetVolume(float volume) {
    RequireUnit(volume, fmt::format("sound \"{}\"", m_name));
    m_volume = volume;
    if (IsPlaying()) m_player->M_setGain(*this);
}

// ---- TrackedAudioPlayer ------------------------------------------------------------------------

TrackedAudioPlayer::TrackedAudioPlayer(AssetCache& cache, const Time& time, Logger& log)
    : m_time(time), m_log(log), m_loader(cache) {
    if (!cache.HasKind<AudioClip>()) cache.RegisterKind<AudioClip>(&AudioClip::Load);
}

TrackedAudioPlayer::~TrackedAudioPlayer() {
    // Handles may outlive the player; from now on they only report that nothing plays.
    for (auto& source : m_active) source->m_player = nullptr;
}

std::shared_ptr<const AudioClip> TrackedAudioPlayer::M_clip(std::string_view name, std::string_view what) {
    // Only successes are cached. A name that failed is looked up again on the next call, while
    // m_reported keeps its error to one log line, whether it was asked for as sound or as music.
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    try {
        auto clip = m_loader.Load<AudioClip>(std::string(AssetDatabase::Scheme) + std::string(name));
        m_clips.emplace(std::string(name), clip);
        return clip;
    } catch (const AssetError& e) {
        // Logged once: a looping flag that flips every frame would otherwise flood the log.
        if (m_reported.insert(std::string(name)).second)
            m_log.Error(fmt::format("audio: cannot play {} \"{}\": {}", what, name, e.what()));
        return nullptr;
    }
}

bool TrackedAudioPlayer::M_isPlaying(const AudioSource& source) const {
    // A 2 s sound started at 10.0 plays at 11.9 and has ended at 12.0. A loop ends only when
    // something stops it.
    return source.m_loop || M_now() - source.m_startedAt < source.m_duration;
}

// Runs only when PlaySound starts a sound, so m_active may hold finished sources in between.
// PlayingSoundCount therefore tests each entry instead of taking the size.
void TrackedAudioPlayer::M_sweep() {
    std::erase_if(m_active, [this](const std::shared_ptr<AudioSource>& s) {
        if (M_isPlaying(*s)) return false;
        s->m_player = nullptr;
        return true;
    });
}

void TrackedAudioPlayer::M_stop(AudioSource& source) {
    if (source.m_voice != kNoVoice) M_outputStop(source.m_voice);
    source.m_player = nullptr;
    // The list may hold the last reference to the source, so this comes after the last write to
    // it.
    std::erase_if(m_active, [&source](const std::shared_ptr<AudioSource>& s) { return s.get() == &source; });
}

void TrackedAudioPlayer::M_setGain(AudioSource& source) {
    if (source.m_voice != kNoVoice) M_outputGain(source.m_voice, source.m_volume);
}

std::shared_ptr<AudioSource> TrackedAudioPlayer::PlaySound(std::string_view name, bool loop) {
    auto source = std::make_shared<AudioSource>(std::string(name), loop);
    // The caller gets a handle even when nothing starts, but then it is neither tracked nor
    // reported to the observer.
    if (!m_master) return source;
    auto clip = M_clip(name, "sound");
    if (!clip) return source;
    M_sweep();
    source->m_player = this;
    source->m_startedAt = M_now();
    source->m_duration = clip->Duration();
    source->m_voice = M_outputPlay(*clip, loop, source->m_volume);
    // Silent sources all share kNoVoice, so they must not be matched by voice: a new one would
    // push out the others. They are still tracked below and end by clip length.
    if (source->m_voice != kNoVoice) {
        // The back end only hands out a channel whose sound has ended.
        std::erase_if(m_active, [&source](const std::shared_ptr<AudioSource>& s) {
            if (s->m_voice != source->m_voice) return false;
            s->m_player = nullptr;
            return true;
        });
    }
    m_active.push_back(source);
    if (m_observer) m_observer(AudioPlayRecord{AudioPlayKind::Sound, source->Name(), loop, source->m_volume});
    return source;
}

void TrackedAudioPlayer::StopAllSounds() {
    // A moved-from vector has no promised content, hence the clear. The local list keeps the
    // sources alive until each one is unlinked.
    auto active = std::move(m_active);
    m_active.clear();
    for (auto& source : active) {
        if (source->m_voice != kNoVoice && M_isPlaying(*source)) M_outputStop(source->m_voice);
        source->m_player = nullptr;
    }
}

std::size_t TrackedAudioPlayer::PlayingSoundCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_active.begin(), m_active.end(), [this](const auto& s) { return M_isPlaying(*s); }));
}

void TrackedAudioPlayer::SetMasterSwitch(bool on) {
    // Sounds are stopped for good, but the music keeps its slot and its start time and only drops
    // to gain 0, so switching back on makes it audible again.
    if (!on) StopAllSounds();
    m_master = on;
    M_applyMusicGain();
}

// ---- music -------------------------------------------------------------------------------------

bool TrackedAudioPlayer::M_musicPlaying() const {
    return m_music && (m_music->loop || M_now() - m_music->startedAt < m_music->clip->Duration());
}

float TrackedAudioPlayer::MusicGain() const {
    if (!M_musicPlaying() || !m_master) return 0.0f;
    if (m_music->allowMusicOff && !m_musicOn) return 0.0f;
    // A track at 0.5 under a music volume of 0.4 gives 0.2. Music with allowMusicOff false ignores
    // the music switch, but not the master switch.
    return m_music->volume * m_musicVolume;
}

void TrackedAudioPlayer::M_applyMusicGain() { M_outputMusicGain(MusicGain()); }

void TrackedAudioPlayer::PlayMusic(std::string_view name, bool loop, bool allowMusicOff, float volume) {
    RequireUnit(volume, fmt::format("music \"{}\"", name));
    auto clip = M_clip(name, "music");
    // A missing clip leaves the current music playing.
    if (!clip) return;
    // Asking again for the music that is already looping must not restart it; only its volume and
    // switch rule change. If either the old or the new request is not a loop, the clip starts
    // over.
    const bool keep = M_musicPlaying() && m_music->clip->name == name && m_music->loop && loop;
    if (!keep) {
        m_music = Music{clip, loop, allowMusicOff, volume, M_now()};
        // The gain goes first so that the new music never starts at the old one's volume.
        M_applyMusicGain();
        M_outputMusic(clip.get(), loop);
    } else {
        m_music->allowMusicOff = allowMusicOff;
        m_music->volume = volume;
        M_applyMusicGain();
    }
    if (m_observer) m_observer(AudioPlayRecord{AudioPlayKind::Music, clip->name, loop, volume});
}

void TrackedAudioPlayer::StopMusic() {
    if (!m_music) return;
    m_music.reset();
    M_outputMusic(nullptr, false);
}

void TrackedAudioPlayer::SetMusicOn(bool on) {
    m_musicOn = on;
    M_applyMusicGain();
}

void TrackedAudioPlayer::SetMusicVolume(float volume) {
    RequireUnit(volume, "music");
    m_musicVolume = volume;
    M_applyMusicGain();
}

std::string TrackedAudioPlayer::CurrentMusic() const { return M_musicPlaying() ? m_music->clip->name : std::string(); }
} // namespace atelier
