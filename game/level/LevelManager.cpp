/*
 * Moves the step counter held in LevelFacade and announces the level's milestones on the event
 * bus. Initialize has the level analysed a frame later, which puts the counter at 0; GameStart
 * sets it to 1 and each Event_GameProcessNext moves it on. StepAdd builds nothing itself:
 * CreateLevel builds whichever step the counter names at that moment.
 */
#include "game/level/LevelManager.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/types/ModelIndex.hpp"
#include "game/types/events/Event_AnalyseLevel.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"

namespace atelier {
LevelManager::LevelManager(EventBus& eventBus, SequenceScheduler& scheduler, LevelFacade& levelFacade,
                           LevelCreate& levelCreate)
    : m_eventBus(eventBus), m_scheduler(scheduler), m_levelFacade(levelFacade), m_levelCreate(levelCreate) {}

void LevelManager::Initialize() {
    m_disposables += m_eventBus.Subscribe<Event_GameProcessNext>([this](const Event_GameProcessNext&) { StepAdd(); });
    // A wait of 0 resumes on the next frame, when every service of the scene has started.
    m_disposables += m_scheduler.After(0.0f, [this] { m_eventBus.Publish(Event_AnalyseLevel{}); });
}

// Drops the subscription and also the delayed publish, should it still be waiting.
void LevelManager::Dispose() { m_disposables.Clear(); }

void LevelManager::InitLevelFirst() {
    const bool vip = m_levelFacade.m_IsVipLevel();
    const SingleLevel& level = m_levelFacade.M_LevelConfigUseLevelOffset(0, vip);
    // Offset 0 and the same vip flag go into both lookups, so the cloth and the looks belong to
    // the same level.
    const CharacterLooks looks = m_levelFacade.M_CharacterConfigUseLevelOffset(0, vip);
    ModelIndex index;
    index.m_ClothIndex = level.ClothIndex;
    index.m_BodySkinIndex = looks.Skin;
    index.m_FaceSkinIndex = looks.Skin;
    index.m_HairIndex = looks.Hair;
    index.m_EyesIndex = looks.Eyes;
    index.m_Target = 0;
    m_eventBus.Publish(Event_Res_CreateModel{index});
    // Published after the model request; LevelCreate answers it with the preliminary build of the
    // first step.
    m_eventBus.Publish(Event_Res_CreatePreModelEnter{});
}

void LevelManager::GameStart() { m_levelFacade.SetNowStep(1); }

void LevelManager::StepAdd() {
    // With three steps the counter goes from 1 to 2 and then 3; the next event finds 3 < 3 false
    // and publishes Success.
    if (m_levelFacade.NowStep() < m_levelFacade.AllStep()) {
        m_levelFacade.SetNowStep(m_levelFacade.NowStep() + 1);
        return;
    }
    m_eventBus.Publish(Event_GameStateChange{GameStateChange::Success});
}

void LevelManager::CreateLevel() { m_levelCreate.Create(); }
} // namespace atelier
