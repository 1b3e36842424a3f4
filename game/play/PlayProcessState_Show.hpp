#pragma once
// Frame state that marks the outfit being shown: it sets NowPlayProcessState to Show on entry and
// otherwise does nothing. Nothing in the flow enters it yet.
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/settings/PlayProcessState_ShowSettings.hpp"

namespace atelier {
class PlayProcessState_Show final : public PlayProcessState {
public:
    using Settings = PlayProcessState_ShowSettings;

    PlayProcessState_Show(EventBus& bus, Settings& settings, LevelFacade& levelFacade)
        : PlayProcessState(bus), m_settings(settings), m_levelFacade(levelFacade) {}

    void Update() override {}
    void Start() override { m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Show); }
    void Dispose() override {}

    const Settings& GetSettings() const { return m_settings; }

private:
    Settings& m_settings;
    LevelFacade& m_levelFacade;
};
} // namespace atelier
