/*
 * Sets the stage for the show when the step starts and undoes the music and panel changes when it
 * ends. The score and the turns live elsewhere; the link back is the step-complete flag, cleared
 * here and set by the panel's next button. The one timed piece is the sound coroutine, held in a
 * bag so that it can be cut short.
 */
#include "game/play/catwalk/PlayProcessState_Catwalk.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Panel.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/play/catwalk/UICatwalkPanel.hpp"

namespace atelier {
namespace {
constexpr std::string_view PlayingPanel = "UIPlayingPanel";
}

PlayProcessState_Catwalk::PlayProcessState_Catwalk(EventBus& bus, SequenceScheduler& scheduler, Random& random,
                                                   AudioPlayer& audio, PanelManager& panels, StageRigObjects& stage,
                                                   GameMainSettings& gameMainSettings, LevelFacade& levelFacade,
                                                   Module_DataInGame& dataInGame, Module_Effect& effect)
    : PlayProcessState(bus), m_scheduler(scheduler), m_random(random), m_audio(audio), m_panels(panels),
      m_characterParent(stage.modelAnchor), m_gameMainSettings(gameMainSettings), m_levelFacade(levelFacade),
      m_dataInGame(dataInGame), m_effect(effect) {}

PlayProcessState_Catwalk::~PlayProcessState_Catwalk() { m_sound.Clear(); }

void PlayProcessState_Catwalk::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Catwalk);
    // Cleared before the catwalk panel opens, so that a true left by the step before does not
    // count for this one.
    m_dataInGame.StepComplete() = false;
    Vec3 p = m_characterParent.LocalPosition();
    // Only the height changes; x and z stay as they were.
    m_characterParent.SetLocalPosition(Vec3(p.x, m_gameMainSettings.CatwalkBasePos_Y, p.z));
    if (!m_panels.IsOpen<UIBlackMaskPanel>()) m_panels.Open<UIBlackMaskPanel>(PanelLayer::Common).FlashEffect();
    M_showPlayingPanel(false);
    m_panels.Open<UICatwalkPanel>(PanelLayer::Common);
    m_sound += m_scheduler.Start(SoundIE());
}

Sequence PlayProcessState_Catwalk::SoundIE() {
    m_audio.PlayMusic(CatwalkMusic, true, true, MusicVolume);
    m_audio.PlaySound(AudienceSound);
    // The camera clicks join the audience after a random one to three seconds.
    co_await m_scheduler.Wait(m_random.Range(1.0f, 3.0f));
    m_audio.PlaySound(CamerasSound);
}

// Does nothing if the playing panel is missing or closed, so both callers can use it
// unconditionally.
void PlayProcessState_Catwalk::M_showPlayingPanel(bool show) {
    // Hidden, not closed: it still hands the completed step on.
    if (Panel* playing = m_panels.GetNamed(PlayingPanel); playing && playing->IsOpen()) playing->Root().SetActive(show);
}

void PlayProcessState_Catwalk::Dispose() {
    m_effect.Create(EffectType::Words, 0.0f);
    // Drops a camera sound that is still waiting, which would otherwise play over the background
    // music after the show.
    m_sound.Clear();
    m_audio.PlayMusic(BackgroundMusic, true, true, MusicVolume);
    M_showPlayingPanel(true);
}
} // namespace atelier
