// The timed sequences of the cutting step: the enter sequence of a touch, the two arc moves and
// the end of the cut.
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
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/events/Event_CameraChange.hpp"

namespace atelier {
PlayProcessState_Cut::ArcMove PlayProcessState_Cut::M_arc(Node& object, const Vec3& endWorld, const Quat& endRotation,
                                                          Node& pivot, bool isCamera, float changeTime) const {
    ArcMove m;
    m.object = &object;
    // The pivot turns about its own origin, unrotated: its space is the world moved to its origin.
    m.endLocal = endWorld - pivot.Position();
    m.endRotation = endRotation;
    m.pivot = &pivot;
    m.tempParent = m_objects.tempParent;
    m.isCamera = isCamera;
    m.changeTime = changeTime;
    return m;
}

void PlayProcessState_Cut::M_startArcTweens(const ArcMove& move, float yaw, const Vec3& target, float fov) {
    Node& obj = *move.object;
    const auto easeMove = [this](Tween t) {
        if (!m_settings.OutCurveMove.Empty()) t.SetEase(m_settings.OutCurveMove);
        else t.SetEase(Ease::Linear);
    };
    easeMove(m_tweens.LocalMoveX(obj, target.x, move.changeTime));
    easeMove(m_tweens.LocalMoveZ(obj, target.z, move.changeTime));
    easeMove(m_tweens.LocalMoveY(obj, move.endLocal.y, move.changeTime));
    Tween turn = m_tweens.LocalRotate(*move.pivot, Vec3(0, yaw, 0), move.changeTime, RotateMode::FastBeyond360);
    if (!m_settings.OutCurveRotate.Empty()) turn.SetEase(m_settings.OutCurveRotate);
    else turn.SetEase(Ease::Linear);
    m_tweens.Rotate(obj, move.endRotation, move.changeTime + 0.01f);
    if (move.isCamera) {
        _fovTween.Kill();
        VirtualCamera* cam = m_objects.tempCamera;
        std::weak_ptr<const void> life = cam->LifeToken();
        _fovTween = m_tweens
                        .To([cam] { return cam->FieldOfView(); }, [cam](float f) { cam->SetFieldOfView(f); }, fov,
                            move.changeTime)
                        .SetLifeToken(life);
    }
}

Sequence PlayProcessState_Cut::EnterIE() {
    m_objects.brain->SetDefaultBlendTime(0.5f);
    Node& temp = M_tempCameraNode();
    temp.SetActive(false);
    temp.SetActive(true);
    m_path.Clear();
    TimeLineObjIndex* cam = M_camera();
    if (cam && cam->ScissorsMoved) {
        const Quat rot(glm::radians(_tempScissorsRot));
        m_path += Run(MovePathEnterIE(
            M_arc(*cam->ScissorsMoved, _tempScissorsPos, rot, *m_objects.toolsParent, false, m_settings.EnterPathTime)));
    }
    m_path += Run(MovePathEnterIE(M_arc(temp, _tempCameraPos, Quat(glm::radians(_tempCameraRot)), *m_objects.cameraPivot,
                                        true, m_settings.EnterPathTime)));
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

Sequence PlayProcessState_Cut::MovePathEnterIE(ArcMove move) {
    Node& obj = *move.object;
    Node& pivot = *move.pivot;
    pathMoving = true;
    m_tweens.Kill(&obj);
    m_tweens.Kill(&pivot);
    if (!move.isCamera) obj.SetActive(true);
    obj.SetParent(move.tempParent, true);
    co_await m_scheduler.NextFrame();
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    co_await m_scheduler.NextFrame();
    obj.SetParent(&pivot, true);
    co_await m_scheduler.NextFrame();
    const Vec3 local = obj.LocalPosition();
    const Vec3 target = CutArc::TargetPoint(local, move.endLocal);
    const float yaw = CutArc::EnterYaw(local, move.endLocal);
    M_startArcTweens(move, yaw, target, _tempCameraFov);
    co_await m_scheduler.Wait(move.changeTime);
    obj.SetParent(move.tempParent, true);
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    co_await m_scheduler.Wait(0.02f);
    obj.SetParent(&pivot, true);
    pathMoving = false;
}

Sequence PlayProcessState_Cut::MovePathOutIE(ArcMove move) {
    Node& obj = *move.object;
    Node& pivot = *move.pivot;
    pathMoving = true;
    m_tweens.Kill(&obj);
    m_tweens.Kill(&pivot);
    if (!move.isCamera) obj.SetActive(true);
    obj.SetParent(move.tempParent, true);
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    obj.SetParent(&pivot, true);
    co_await m_scheduler.NextFrame();
    const Vec3 local = obj.LocalPosition();
    const Vec3 target = CutArc::TargetPoint(local, move.endLocal);
    const float angle = CutArc::HorizontalAngle(local, move.endLocal);
    float yaw = 0;
    float fov = _tempCameraFov;
    if (move.isCamera) {
        const CutArc::CameraTurn turn = CutArc::OutCameraYaw(target, angle);
        rotateDir = turn.rotateDir;
        yaw = turn.yaw;
        if (Node* rest = m_objects.virtualCameras->Child(1))
            if (auto* v = rest->GetComponent<VirtualCamera>()) fov = v->FieldOfView();
    } else {
        // The scissors follow the camera's turn, decided one frame earlier.
        co_await m_scheduler.NextFrame();
        yaw = CutArc::OutScissorsYaw(target, angle, rotateDir);
    }
    M_startArcTweens(move, yaw, target, fov);
    co_await m_scheduler.Wait(move.changeTime);
    obj.SetParent(move.tempParent, true);
    co_await m_scheduler.NextFrame();
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    co_await m_scheduler.Wait(0.02f);
    obj.SetParent(&pivot, true);
    if (move.isCamera) Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 0.0f});
    pathMoving = false;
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
    Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 1.0f});
    co_await m_scheduler.NextFrame();
    // The last act: completing may dispose and destroy this state before the call returns.
    m_dataInGame.StepComplete() = true;
}
} // namespace atelier
