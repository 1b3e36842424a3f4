/*
 * Flies the camera or the scissors round a pivot by hanging the object on it, then turning the
 * pivot while the object slides in or out along its own direction. Arc packs the request,
 * MovePathEnterIE or MovePathOutIE runs it over several frames, and both hand the motion to
 * M_startTweens. A camera's arc out leaves its turning direction in m_rotateDir for the scissors'
 * arc out, so those two have to start together or camera first.
 */
#include "game/play/cut/CutArcMoves.hpp"

#include "engine/flow/AnimationCurve.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/cut/CutArc.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/types/events/Event_CameraChange.hpp"

#include <utility>

namespace atelier {
CutArcMoves::CutArcMoves(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                         const AnimationCurve& outCurveMove, const AnimationCurve& outCurveRotate,
                         CutStageObjects& objects, std::function<float()> cameraFov)
    : m_bus(bus), m_scheduler(scheduler), m_tweens(tweens), m_outCurveMove(outCurveMove),
      m_outCurveRotate(outCurveRotate), m_objects(objects), m_cameraFov(std::move(cameraFov)) {}

CutArcMoves::~CutArcMoves() { m_fovTween.Kill(); }

// Moves nothing yet. The subtraction holds only while nothing above the pivot rotates or scales
// it: with the pivot at (0, 1, 0), an end at (2, 1.5, 0) becomes (2, 0.5, 0).
CutArcMoves::Move CutArcMoves::Arc(Node& object, const Vec3& endWorld, const Quat& endRotation, Node& pivot,
                                   bool isCamera, float changeTime) const {
    Move m;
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

// Position and pivot yaw run for the same time, so they land together. From local (0, 0, -3) to an
// end at (2, 1, 0), the target is (0, 1, -2), and a yaw of -90 carries that onto the end. The yaw
// may pass 360 degrees, hence the FastBeyond360 mode.
void CutArcMoves::M_startTweens(const Move& move, float yaw, const Vec3& target, float fov) {
    Node& obj = *move.object;
    const auto easeMove = [this](Tween t) {
        if (!m_outCurveMove.Empty()) t.SetEase(m_outCurveMove);
        else t.SetEase(Ease::Linear);
    };
    easeMove(m_tweens.LocalMoveX(obj, target.x, move.changeTime));
    easeMove(m_tweens.LocalMoveZ(obj, target.z, move.changeTime));
    easeMove(m_tweens.LocalMoveY(obj, move.endLocal.y, move.changeTime));
    const auto easeTurn = [this](Tween t) {
        if (!m_outCurveRotate.Empty()) t.SetEase(m_outCurveRotate);
        else t.SetEase(Ease::Linear);
    };
    easeTurn(m_tweens.LocalRotate(*move.pivot, Vec3(0, yaw, 0), move.changeTime, RotateMode::FastBeyond360));
    // The object's own facing turns at the pace of its travel round her: a facing that ran ahead
    // (the tween's default ease-out) swung the camera off her for most of the move.
    easeTurn(m_tweens.Rotate(obj, move.endRotation, move.changeTime + 0.01f));
    if (move.isCamera) {
        m_fovTween.Kill();
        VirtualCamera* cam = m_objects.tempCamera;
        // The two lambdas hold a bare camera pointer, so the tween is tied to the camera's life.
        std::weak_ptr<const void> life = cam->LifeToken();
        m_fovTween = m_tweens
                         .To([cam] { return cam->FieldOfView(); }, [cam](float f) { cam->SetFieldOfView(f); }, fov,
                             move.changeTime)
                         .SetLifeToken(life);
    }
}

// The move is taken by value because the sequence still reads it after its caller has gone on.
Sequence CutArcMoves::MovePathEnterIE(Move move) {
    Node& obj = *move.object;
    Node& pivot = *move.pivot;
    m_pathMoving = true;
    m_tweens.Kill(&obj);
    m_tweens.Kill(&pivot);
    if (!move.isCamera) obj.SetActive(true);
    // Parked outside the pivot, the object keeps its place in the world while the pivot's rotation
    // is reset.
    obj.SetParent(move.tempParent, true);
    co_await m_scheduler.NextFrame();
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    co_await m_scheduler.NextFrame();
    obj.SetParent(&pivot, true);
    co_await m_scheduler.NextFrame();
    // Read only now: target and yaw make sense only in the space of the unrotated pivot, the one
    // endLocal was reckoned in.
    const Vec3 local = obj.LocalPosition();
    const Vec3 target = CutArc::TargetPoint(local, move.endLocal);
    const float yaw = CutArc::EnterYaw(local, move.endLocal);
    M_startTweens(move, yaw, target, m_cameraFov());
    co_await m_scheduler.Wait(move.changeTime);
    obj.SetParent(move.tempParent, true);
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    // The facing tween lasts 0.01 s longer than the wait above, so this pause lets it finish
    // before the object changes parent again.
    co_await m_scheduler.Wait(0.02f);
    obj.SetParent(&pivot, true);
    m_pathMoving = false;
}

Sequence CutArcMoves::MovePathOutIE(Move move) {
    Node& obj = *move.object;
    Node& pivot = *move.pivot;
    m_pathMoving = true;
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
    float fov = m_cameraFov();
    if (move.isCamera) {
        const CutArc::CameraTurn turn = CutArc::OutCameraYaw(target, angle);
        m_rotateDir = turn.rotateDir;
        yaw = turn.yaw;
        // The camera widens or narrows to the view of the resting camera, the second child;
        // without one it keeps the value from m_cameraFov.
        if (Node* rest = m_objects.virtualCameras->Child(1))
            if (auto* v = rest->GetComponent<VirtualCamera>()) fov = v->FieldOfView();
    } else {
        // The scissors follow the camera's turn, decided one frame earlier.
        co_await m_scheduler.NextFrame();
        yaw = CutArc::OutScissorsYaw(target, angle, m_rotateDir);
    }
    M_startTweens(move, yaw, target, fov);
    co_await m_scheduler.Wait(move.changeTime);
    obj.SetParent(move.tempParent, true);
    co_await m_scheduler.NextFrame();
    pivot.SetLocalRotation(Quat(1, 0, 0, 0));
    co_await m_scheduler.Wait(0.02f);
    obj.SetParent(&pivot, true);
    if (move.isCamera) m_bus.Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 0.0f});
    m_pathMoving = false;
}
} // namespace atelier
