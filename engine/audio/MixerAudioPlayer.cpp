#include "engine/audio/MixerAudioPlayer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace atelier {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// Scales a gain of 0 to 1 to the mixer's integer range, rounding to nearest: 0.5 gives 64 of 128.
int MixerVolume(float gain) { return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)); }
} // namespace

MixerAudioPlayer::MixerAudioPlayer(AssetCache& cache, const Time& time, Logger& log)
    : TrackedAudioPlayer(cache, time, log) {
    // The video subsystem is up before this (the platform comes first), so the two inits do not race.
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the device opens at the first poll, on the page's thread
    // (which is also after the first tap has unlocked the page's audio, when there was one).
    constexpr auto launch = std::launch::deferred;
#else
    constexpr auto launch = std::launch::async;
#endif
    m_opening = std::async(launch, [this]() -> std::string {
#ifndef __EMSCRIPTEN__
        // SDL keeps per-thread state (its error text) for a thread it did not start until that
        // thread lets it go; declared first, so it goes last.
        struct ThreadState {
            ~ThreadState() { SDL_TLSCleanup(); }
        } threadState;
#endif
        const auto started = std::chrono::steady_clock::now();
        struct Timed {
            const std::chrono::steady_clock::time_point from;
            double& out;
            ~Timed() { out = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }
        } timed{started, m_openMs};
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
            std::string error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return error;
        }
        Mix_AllocateChannels(kChannels);
        return {};
    });
}

MixerAudioPlayer::~MixerAudioPlayer() {
    WaitForDevice();
    if (!m_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [name, music] : m_musics)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioPlayer::M_takeDevice(std::string failure) {
    if (!failure.empty()) {
        M_log().Warning(fmt::format("audio: no sound device ({}); playing silently (found out in {:.0f} ms, off the main thread)",
                                    failure, m_openMs));
        m_pendingMusic = nullptr;
        return;
    }
    m_open = true;
    M_log().Info(fmt::format("audio: sound device open in {:.0f} ms, off the main thread", m_openMs));
    // What the game asked of the music meanwhile.
    if (m_pendingGain >= 0) Mix_VolumeMusic(MixerVolume(m_pendingGain));
    if (m_pendingMusic) M_outputMusic(m_pendingMusic, m_pendingLoop);
    m_pendingMusic = nullptr;
}

bool MixerAudioPlayer::M_ready() {
    // Ready, or deferred (no threads): either way get() does not wait for another thread.
    if (m_opening.valid() && m_opening.wait_for(std::chrono::seconds(0)) != std::future_status::timeout)
        M_takeDevice(m_opening.get());
    return m_open;
}

void MixerAudioPlayer::Poll() { (void)M_ready(); }

bool MixerAudioPlayer::DevicePlaysMusic() const { return m_open && Mix_PlayingMusic() != 0; }

void MixerAudioPlayer::WaitForDevice() {
    if (m_opening.valid()) M_takeDevice(m_opening.get());
}

Mix_Chunk* MixerAudioPlayer::M_chunk(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.name); it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
    // A failure is remembered as null so it is reported once.
    if (!chunk) M_log().Error(fmt::format("audio: cannot decode sound \"{}\": {}", clip.name, Mix_GetError()));
    m_chunks.emplace(clip.name, chunk);
    return chunk;
}

int MixerAudioPlayer::M_outputPlay(const AudioClip& clip, bool loop, float gain) {
    if (!M_ready()) return kNoVoice;
    Mix_Chunk* chunk = M_chunk(clip);
    if (!chunk) return kNoVoice;
    // Pick the channel first so its volume is set before the first sample is mixed.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        if (!m_reportedBusy)
            M_log().Warning(fmt::format("audio: all {} channels busy; \"{}\" is not heard", kChannels, clip.name));
        m_reportedBusy = true;
        return kNoVoice;
    }
    Mix_Volume(channel, MixerVolume(gain));
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0 ? kNoVoice : channel;
}

void MixerAudioPlayer::M_outputStop(int voice) {
    if (M_ready()) Mix_HaltChannel(voice);
}

void MixerAudioPlayer::M_outputGain(int voice, float gain) {
    if (M_ready()) Mix_Volume(voice, MixerVolume(gain));
}

void MixerAudioPlayer::M_outputMusic(const AudioClip* clip, bool loop) {
    if (!M_ready()) {
        if (m_opening.valid()) {
            m_pendingMusic = clip;
            m_pendingLoop = loop;
        }
        return;
    }
    if (!clip) {
        Mix_HaltMusic();
        return;
    }
    auto it = m_musics.find(clip->name);
    if (it == m_musics.end()) {
        Mix_Music* music = Mix_LoadMUS(clip->file.string().c_str());
        if (!music) M_log().Error(fmt::format("audio: cannot decode music \"{}\": {}", clip->name, Mix_GetError()));
        it = m_musics.emplace(clip->name, music).first;
    }
    // Musics stay loaded until the player goes: freeing the one that plays would cut it mid-mix.
    if (it->second) Mix_PlayMusic(it->second, loop ? -1 : 1);
    else Mix_HaltMusic();
}

void MixerAudioPlayer::M_outputMusicGain(float gain) {
    if (!M_ready()) {
        if (m_opening.valid()) m_pendingGain = gain;
        return;
    }
    Mix_VolumeMusic(MixerVolume(gain));
}
} // namespace atelier
