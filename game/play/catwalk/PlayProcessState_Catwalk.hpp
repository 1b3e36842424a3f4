#pragma once
// The catwalk step (step code "14"). The runway show itself is run by the catwalk facade and its
// panel; the state lowers the characters to the runway, flashes the screen, swaps the playing
// panel for the catwalk panel, and plays the show's music and audience while it lasts.
// The services' headers are included whole: the state factory injects them by type.
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"

namespace atelier {
class PlayProcessState_Catwalk final : public PlayProcessState {
public:
    static constexpr const char* CatwalkMusic = "走秀背景_AudBb";
    static constexpr const char* BackgroundMusic = "背景_AudBb";
    static constexpr const char* AudienceSound = "观众音效_AudNor";
    static constexpr const char* CamerasSound = "连续照相_AudNor";
    static constexpr float MusicVolume = 0.5f;

    PlayProcessState_Catwalk(EventBus& bus, SequenceScheduler& scheduler, Random& random, AudioPlayer& audio,
                             PanelManager& panels, StageRigObjects& stage, GameMainSettings& gameMainSettings,
                             LevelFacade& levelFacade, Module_DataInGame& dataInGame, Module_Effect& effect);
    ~PlayProcessState_Catwalk() override;

    void Start() override;
    void Update() override {}
    void Dispose() override;

private:
    Sequence SoundIE();
    void M_showPlayingPanel(bool show);

    SequenceScheduler& m_scheduler;
    Random& m_random;
    AudioPlayer& m_audio;
    PanelManager& m_panels;
    Node& m_characterParent;
    GameMainSettings& m_gameMainSettings;
    LevelFacade& m_levelFacade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    DisposableBag m_sound;
};
} // namespace atelier
