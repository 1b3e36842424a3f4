#pragma once
// Couples the audio player to the player's saved settings: "SoundOn" drives the master switch
// (switching it off first stops every sound, so a looping tool sound ends at once), and "MusicOn"
// is the player's music setting that background music obeys. Both are followed from the current
// value on.
#include "engine/audio/AudioPlayer.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "game/content/Module_DataSave.hpp"

namespace atelier {
class Module_Sound final : public IInitializable, public IDisposable {
public:
    Module_Sound(Module_DataSave& moduleDataSave, AudioPlayer& audioPlayer);

    void Initialize() override;
    void Dispose() override { m_disposables.Clear(); }

private:
    void M_setSoundOn(bool on);

    Module_DataSave& m_moduleDataSave;
    AudioPlayer& m_audioPlayer;
    DisposableBag m_disposables;
};
} // namespace atelier
