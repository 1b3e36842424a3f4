#include "game/direction/Module_StageActing.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/level/LevelManager.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/events/Event_CameraChange.hpp"

namespace atelier {
void Module_StageActing::Initialize() {
    m_sequences += _moduleDataInGame.SubscribeStep([this](const int& step) { StepChange(step); });
}

void Module_StageActing::StepChange(int step) { m_sequences += m_scheduler.Start(StepChangeIE(step)); }

Sequence Module_StageActing::StepChangeIE(int step) {
    _moduleController.ChangeState(PlayProcessStates::Changing);
    m_bus.Publish(Event_CameraChange{step != 0 ? CameraType::Game_FocusWomanDefault : CameraType::Idle_MainDefault,
                                     StepCameraBlend});
    co_await m_scheduler.Wait(StepBuildDelay);
    if (step != 0) _levelManager.CreateLevel();
}
} // namespace atelier
