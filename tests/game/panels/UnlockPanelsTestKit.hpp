/*
 * Prepares a game world without files for the panel tests: a save held in memory, small unlock
 * lists built in code and a silent audio player. The constructor fills the lists and initialises
 * the facades over them, then registers a factory for each of the two panels. A test derived from
 * the fixture opens a panel through the inherited panel registry and reads back the save, the
 * facades or the names of the sounds played.
 */
#pragma once
// What the unlock and store panel tests share: the panel fixture with a saved progress in memory,
// the unlockables lists adopted ready-made, the facades over them, the tools' templates and the
// two panels registered as the game registers them.
#include "PanelTestKit.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/StoreFacade.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/panels/UIStorePanel.hpp"
#include "game/panels/UIUnlockPanel.hpp"
#include "game/presentation/tools/ToolAssets.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier::paneltest {
class UnlockPanelsFixture : public PanelFixture {
protected:
    // The progress bar offers a tool, a pearl and a paint colour, in that order.
    UnlockPanelsFixture() {
        // The save is initialised first, since the unlock facade and the show index set up below
        // are both built on it.
        save.Initialize();
        UnlockObjConfigWithProgressBar bar;
        bar.m_SingleUnlockObjs[1] = {"4_2_2", Vec3(0, -0.05f, 0), Vec3(10, -30, 0), Vec3(0.9f)};
        bar.m_SingleUnlockObjs[2] = {"7_3", Vec3(0), Vec3(0), Vec3(1)};
        bar.m_SingleUnlockObjs[3] = {"5_3", Vec3(0), Vec3(0), Vec3(1)};
        UnlockObjConfigWithModelsTake take;
        take.m_SingleUnlockObjs[1] = {"4_3_3", Vec3(0), Vec3(0), Vec3(1)};
        UnlockObjConfigWith1Of3 oneOf3;
        oneOf3.m_SingleUnlockObjs[1] = {"6_6"};
        // The lists are handed over before the facade that reads through unlockRead is
        // initialised.
        unlockRead.Adopt(bar, take, oneOf3);
        unlockFacade.Initialize();
        showIndex.Initialize();
        RegisterToolAssets(cache);
        // The observer keeps a copy of the name, so a test can compare sounds after the record is
        // gone.
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        // The factory builds its services afresh on each call, from members of this fixture and
        // its base, so a panel must not outlive the fixture.
        panels.Register<UIUnlockPanel>([this] {
            return std::make_unique<UIUnlockPanel>(UIUnlockPanel::Services{bus, scheduler, tweens, cache, audio, log, save, unlockFacade,
                                                                           showIndex, specialEvent});
        });
        panels.Register<UIStorePanel>([this] {
            return std::make_unique<UIStorePanel>(
                UIStorePanel::Services{bus, scheduler, tweens, cache, audio, log, storeFacade, names});
        });
    }

    // C++ builds members in the order they are declared, and the objects below take earlier ones
    // in their constructors. Keep each one after what it needs.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, log};
    LevelFacade levelFacade{save, inGame, configRead};
    UnlockObjConfigRead unlockRead{cache, log};
    Module_IdConvertResName names{random};
    UnlockObjFacade unlockFacade{save, unlockRead, names, log};
    StoreFacade storeFacade{save, unlockRead};
    Module_SpecialEvent specialEvent{levelFacade, unlockFacade};
    LevelShowIndex showIndex{save};
    SilentAudioPlayer audio{cache, time, log};
    std::vector<std::string> sounds;
};
} // namespace atelier::paneltest
