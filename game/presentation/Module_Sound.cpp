/*
 * Forwards two saved switches to the audio player through subscriptions kept in one bag, so
 * clearing it ends both.
 */
#include "game/presentation/Module_Sound.hpp"

namespace atelier {
Module_Sound::Module_Sound(Module_DataSave& moduleDataSave, AudioPlayer& audioPlayer)
    : m_moduleDataSave(moduleDataSave), m_audioPlayer(audioPlayer) {}

void Module_Sound::Initialize() {
    m_disposables += m_moduleDataSave.SoundOn().Subscribe([this](bool on) { M_setSoundOn(on); });
    m_disposables += m_moduleDataSave.MusicOn().Subscribe([this](bool on) { m_audioPlayer.SetMusicOn(on); });
}

void Module_Sound::M_setSoundOn(bool on) {
    // Switching on only opens the master switch; sounds stopped earlier are not restarted here.
    if (on) {
        m_audioPlayer.SetMasterSwitch(true);
        return;
    }
    m_audioPlayer.StopAllSounds();
    m_audioPlayer.SetMasterSwitch(false);
}
} // namespace atelier
