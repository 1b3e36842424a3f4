#pragma once
// The UI director: decides which panel is on screen as the game state changes and when a panel is
// asked for. Panels are addressed by name, so a panel that is not registered yet fails loudly in
// the log with its name instead of taking the game down. Collected coins fly into the coin counter.
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_SceneIndex.hpp"

#include <any>
#include <string_view>

namespace atelier {
class AudioPlayer;
class Module_DataSave;
class Node;
class Random;
class TweenManager;
class UIStartPanel;
struct Event_CollectCoin;
struct Event_GameStateChange;

class Module_UIActing : public IInitializable, public IDisposable {
public:
    // After Success the playing panel stays for these two stretches, then nothing is shown for the
    // third before the success panel.
    static constexpr float SuccessHold = 0.5f;
    static constexpr float SuccessHoldMore = 0.21f;
    static constexpr float SuccessGap = 0.2f;
    static constexpr float FlashDelay = 0.01f;
    static constexpr float MainSceneDelay = 0.2f;
    static constexpr float MusicVolume = 0.5f;
    static constexpr const char* BackgroundMusic = "背景_AudBb";
    static constexpr const char* CollectSound = "收集钞票_AudFre";
    // The coin flight: as many coins whatever the amount, the sound this long after they start.
    static constexpr int FlyingCoins = 20;
    static constexpr float CollectSoundDelay = 1.0f;
    static constexpr float CoinPopTime = 0.1f;
    static constexpr float CoinLandTime = 0.3f;
    static constexpr float CoinLandScale = 1.5f;

    Module_UIActing(EventBus& bus, PanelManager& panels, SequenceScheduler& scheduler, TweenManager& tweens,
                    Random& random, AudioPlayer& audio, Module_DataSave& dataSave, Module_SceneIndex& sceneIndex,
                    Module_DataInGame& dataInGame, Logger& log)
        : m_bus(bus), m_panels(panels), m_scheduler(scheduler), m_tweens(tweens), m_random(random),
          m_audio(audio), m_dataSave(dataSave), m_sceneIndex(sceneIndex), m_dataInGame(dataInGame), m_log(log) {}

    void Initialize() override;
    void Dispose() override { m_disposable.Clear(); }

private:
    void M_onGameStateChange(const Event_GameStateChange& e);
    Sequence SuccessIE();
    void CollectCoin(const Event_CollectCoin& e);
    Sequence CollectCoinIE(Vec3 start);
    // The copy of the counter's icon: its sprite, tint and size.
    struct CoinLook {
        Sprite sprite;
        Color color;
        Vec2 size;
    };
    Sequence CoinFlightIE(Node& panelRoot, CoinLook look, Vec3 start, Vec3 end);
    void M_showCoinGroup(bool show);
    // Opens a panel by name; an unregistered one is logged as an error naming it, and null returned.
    Panel* M_open(std::string_view name, PanelLayer layer, std::any data = {});
    // The start panel when it is open, else null.
    UIStartPanel* M_openStartPanel() const;

    EventBus& m_bus;
    PanelManager& m_panels;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    Random& m_random;
    AudioPlayer& m_audio;
    Module_DataSave& m_dataSave;
    Module_SceneIndex& m_sceneIndex;
    Module_DataInGame& m_dataInGame;
    Logger& m_log;
    DisposableBag m_disposable;
};
} // namespace atelier
