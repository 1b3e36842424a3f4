#pragma once
// The two arc moves both cutting steps fly the camera and the scissors with: in, to where a
// segment begins, and out, back to the resting view. The object is hung on a pivot on her
// vertical axis and travels round it (CutArc has the geometry); each move is a timed sequence
// that reparents the object, turns the pivot and tweens the object's height, distance and
// rotation. Owned by a step state, which starts the sequences under its own life token.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/Tween.hpp"

#include <functional>

namespace atelier {
class AnimationCurve;
class EventBus;
class Node;
class SequenceScheduler;
class TweenManager;
class CutStageObjects;

class CutArcMoves {
public:
    struct Move {
        Node* object = nullptr;
        Vec3 endLocal{0};             // in the pivot's space, its rotation reset
        Quat endRotation{1, 0, 0, 0}; // world
        Node* pivot = nullptr;
        Node* tempParent = nullptr;
        bool isCamera = false;
        float changeTime = 0;
    };

    // `cameraFov` gives the field of view an arc in takes the temporary camera to.
    CutArcMoves(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const AnimationCurve& outCurveMove,
                const AnimationCurve& outCurveRotate, CutStageObjects& objects, std::function<float()> cameraFov);
    ~CutArcMoves();
    CutArcMoves(const CutArcMoves&) = delete;
    CutArcMoves& operator=(const CutArcMoves&) = delete;

    Move Arc(Node& object, const Vec3& endWorld, const Quat& endRotation, Node& pivot, bool isCamera,
             float changeTime) const;
    Sequence MovePathEnterIE(Move move);
    // The camera's arc out publishes Event_CameraChange (Game_FocusWomanDefault, 0 s) at its end.
    Sequence MovePathOutIE(Move move);

    bool PathMoving() const { return m_pathMoving; }
    void KillFov() { m_fovTween.Kill(); }

private:
    void M_startTweens(const Move& move, float yaw, const Vec3& target, float fov);

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const AnimationCurve& m_outCurveMove;
    const AnimationCurve& m_outCurveRotate;
    CutStageObjects& m_objects;
    std::function<float()> m_cameraFov;
    bool m_pathMoving = false;
    bool m_rotateDir = false; // the camera's last arc out turned the negated way
    Tween m_fovTween;
};
} // namespace atelier
