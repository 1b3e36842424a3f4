// The timed sequences of the cutting step: the enter sequence of a touch and the end of the cut.
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/cut/CutArc.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/PlayProcessState_Cut.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_CameraChange.hpp"

namespace atelier {
Sequence PlayProcessState_Cut::EnterIE() {
    m_objects.brain->SetDefaultBlendTime(0.5f);
    Node& temp = M_tempCameraNode();
    temp.SetActive(false);
    temp.SetActive(true);
    m_path.Clear();
    TimeLineObjIndex* cam = M_camera();
    if (cam && cam->ScissorsMoved) {
        const Quat rot(glm::radians(_tempScissorsRot));
        m_path += Run(m_arcs.MovePathEnterIE(m_arcs.Arc(*cam->ScissorsMoved, _tempScissorsPos, rot,
                                                        *m_objects.toolsParent, false, m_settings.EnterPathTime)));
    }
    m_path += Run(m_arcs.MovePathEnterIE(m_arcs.Arc(temp, _tempCameraPos, Quat(glm::radians(_tempCameraRot)),
                                                    *m_objects.cameraPivot, true, m_settings.EnterPathTime)));
    co_await m_scheduler.Wait(m_settings.EnterPathTime + 0.05f);
    cam = M_camera();
    if (!cam) co_return;
    m_timeLineFacade.SetTime(_handleOutTime);
    cam->BindCamera();
    cam->cutPlayableDirector->Play();
    co_await m_scheduler.NextFrame();
    needAddOneIndex = false;
    if (TimeLineObjIndex* c = M_camera(); c && c->ScissorsMoved) c->ScissorsMoved->SetActive(false);
    _startCut = true;
    // A nudge, so the speed rule runs now and not only when the finger's state next changes.
    _playSpeed = _playSpeed.Value() + 0.01f;
}

Sequence PlayProcessState_Cut::EndIE() {
    _success = true;
    TimeLineObjIndex* avatar = M_avatar();
    TimeLineObjIndex* cam = M_camera();
    if (cam && cam->ScissorsMoved) {
        if (Node* model = cam->ScissorsModel()) {
            cam->ScissorsMoved->SetPosition(model->Position());
            cam->ScissorsMoved->SetRotation(model->Rotation());
        }
        // The loose pair takes over from the timeline's, so the scissors do not vanish with it.
        cam->ScissorsMoved->SetActive(true);
    }
    _handleOutTime = m_timeLineFacade.Time();
    m_levelCreate.TimeLineDestroy();
    if (cam) cam->UnbindCamera();
    for (TimeLineObjIndex* t : {avatar, cam})
        if (t) t->cutPlayableDirector->Stop();
    co_await m_scheduler.NextFrame();
    for (TimeLineObjIndex* t : {M_avatar(), M_camera()})
        if (t) t->GetNode().GetScene().Destroy(t->GetNode());
    // Back to the resting view round her, as every lift goes: a straight blend from the last
    // segment's close-up at her side cut across her and showed the floor for most of a second.
    m_path.Clear();
    m_objects.brain->SetDefaultBlendTime(0);
    Node& temp = M_tempCameraNode();
    temp.SetActive(false);
    temp.SetActive(true);
    Node& rest = m_virtualCamera.GetCamera(CameraType::Game_FocusWomanDefault);
    m_path += Run(m_arcs.MovePathOutIE(
        m_arcs.Arc(temp, rest.Position(), rest.Rotation(), *m_objects.cameraPivot, true, m_settings.OutPathTime)));
    co_await m_scheduler.WaitUntil([this] { return !m_arcs.PathMoving(); });
    Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 1.0f});
    co_await m_scheduler.NextFrame();
    // The last act: completing may dispose and destroy this state before the call returns.
    m_dataInGame.StepComplete() = true;
}
} // namespace atelier
