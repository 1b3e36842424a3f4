/*
 * Drives the yaw of one camera node from three panel events. Opening starts a sequence that runs
 * M_update once a frame, where m_moveType picks between self-turning, dragging and standing still.
 * An upgrade switches to Stop, lets a tween turn the camera, then hands it back to AutoWalk.
 * Closing ends the sequence and, after a delay, restores the rotation stored by Initialize, which
 * therefore has to run first.
 */
#include "game/meta/furniture/FurnitureCameraWalk.hpp"

#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Node.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

#include <cmath>

namespace atelier {
namespace {
// Rotations are yaw about the world vertical, then pitch, then roll, all in degrees.
Quat FromEuler(float pitch, float yaw, float roll) {
    return glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pitch), Vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(roll), Vec3(0, 0, 1));
}

float Pitch(const Quat& q) {
    // A positive pitch tips forward down, hence the minus: pitch 30 gives f.y = -0.5 and asin(0.5)
    // = 30. The clamp keeps rounding just past 1 from producing NaN.
    const Vec3 f = q * Vec3(0, 0, 1);
    return glm::degrees(std::asin(glm::clamp(-f.y, -1.0f, 1.0f)));
}

float Roll(const Quat& q) {
    // Both heights carry the same factor cos(pitch), which cancels in atan2 as long as the pitch
    // stays short of 90 degrees.
    const Vec3 r = q * Vec3(1, 0, 0), u = q * Vec3(0, 1, 0);
    return glm::degrees(std::atan2(r.y, u.y));
}
} // namespace

FurnitureCameraWalk::FurnitureCameraWalk(EventBus& bus, Module_VirtualCamera& virtualCamera, Input& input,
                                         SequenceScheduler& scheduler, TweenManager& tweens, Time& time)
    : m_bus(bus), m_virtualCamera(virtualCamera), m_input(input), m_scheduler(scheduler), m_tweens(tweens), m_time(time) {}

float FurnitureCameraWalk::SignedYaw(const Quat& rotation) {
    const Vec3 f = rotation * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

float FurnitureCameraWalk::M_RotateYOf(FurnitureLocation group) const {
    switch (group) {
    case FurnitureLocation::Middle: return m_middleRotateY;
    case FurnitureLocation::Right: return m_rightRotateY;
    case FurnitureLocation::Left: break;
    }
    return m_leftRotateY;
}

void FurnitureCameraWalk::Initialize() {
    // The handlers use m_camera without a null check and the stored rotation has to be the
    // unturned one, so both are set before subscribing.
    m_camera = &m_virtualCamera.GetCamera(CameraType::UI_Furniture);
    m_startQuaternion = m_camera->Rotation();
    m_disposables += m_bus.Subscribe<Event_UI_OpenFurniturePanel>([this](const Event_UI_OpenFurniturePanel&) { M_open(); });
    m_disposables += m_bus.Subscribe<Event_UI_ClsoeFurniturePanel>([this](const Event_UI_ClsoeFurniturePanel&) { M_close(); });
    m_disposables += m_bus.Subscribe<Event_UpgradeFurnitureLevel>(
        [this](const Event_UpgradeFurnitureLevel& e) { M_upgrade(e.m_Location); });
}

void FurnitureCameraWalk::Dispose() {
    m_walk.Clear();
    m_turn.Clear();
    m_restore.Clear();
    m_walking = false;
    m_disposables.Clear();
    if (m_camera) m_tweens.Kill(m_camera);
}

void FurnitureCameraWalk::M_open() {
    // A second opening message while open must not double the turning speed.
    m_walk.Clear();
    m_walking = true;
    m_walk += m_scheduler.Start(M_walkIE());
}

void FurnitureCameraWalk::M_close() {
    m_walk.Clear();
    m_walking = false;
    m_restore += m_scheduler.After(RestoreDelay, [this] {
        // A turn still running would overwrite the restored rotation on its next step.
        m_tweens.Kill(m_camera);
        m_camera->SetRotation(m_startQuaternion);
    });
}

Sequence FurnitureCameraWalk::M_walkIE() {
    while (true) {
        co_await m_scheduler.NextFrame();
        M_update(m_time.DeltaTime());
    }
}

void FurnitureCameraWalk::M_update(float dt) {
    switch (m_moveType) {
    case MoveType::AutoWalk:
        M_turn(m_autoWalkVelocity * dt);
        M_limit();
        if (m_input.PointerDown()) {
            m_moveType = MoveType::HandMove;
            m_oldMousePos = m_input.PointerPosition();
        }
        break;
    case MoveType::HandMove:
        if (m_input.PointerDown()) {
            m_oldMousePos = m_input.PointerPosition();
        } else if (m_input.PointerHeld()) {
            const Vec2 now = m_input.PointerPosition();
            // The negative factor turns the camera against the finger: a move of 100 to the right
            // gives 100 * -0.1 = -10 degrees.
            M_turn((now.x - m_oldMousePos.x) * m_velocity);
            m_oldMousePos = now;
            M_limit();
        }
        if (m_input.PointerUp()) m_moveType = MoveType::AutoWalk;
        break;
    case MoveType::Stop: break;
    }
}

void FurnitureCameraWalk::M_turn(float degrees) {
    // Multiplying on the left turns about the world vertical and leaves pitch and roll alone; on
    // the right it would turn about the camera's own tilted axis.
    m_camera->SetRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)) * m_camera->Rotation());
}

void FurnitureCameraWalk::M_limit() {
    const Quat q = m_camera->Rotation();
    const float yaw = SignedYaw(q);
    // The sign is set through abs, not flipped, so a drag into the limit also leaves the right
    // direction: at 53 degrees the yaw becomes 50 and the pace -10, heading back.
    if (yaw > m_limitAngle) {
        m_camera->SetRotation(FromEuler(Pitch(q), m_limitAngle, 0));
        m_autoWalkVelocity = -std::abs(m_autoWalkVelocity);
    } else if (yaw < -m_limitAngle) {
        m_camera->SetRotation(FromEuler(Pitch(q), -m_limitAngle, 0));
        m_autoWalkVelocity = std::abs(m_autoWalkVelocity);
    }
}

void FurnitureCameraWalk::M_upgrade(FurnitureLocation group) {
    m_moveType = MoveType::Stop;
    // Drops an earlier upgrade's sequence. Otherwise, with a second upgrade 1.5 s after the first,
    // the earlier return to AutoWalk would cut the new hold to about 0.5 s.
    m_turn.Clear();
    m_turn += m_scheduler.Start(M_upgradeIE(group));
}

Sequence FurnitureCameraWalk::M_upgradeIE(FurnitureLocation group) {
    co_await m_scheduler.NextFrame();
    const Quat q = m_camera->Rotation();
    m_tweens.Kill(m_camera);
    m_tweens.Rotate(*m_camera, FromEuler(Pitch(q), M_RotateYOf(group), Roll(q)), TurnTime).SetTarget(m_camera);
    // The wait runs alongside the tween, so the view rests for about 1.7 of the 2 s. The group
    // angles of 40 either way lie inside the limit of 50, so AutoWalk resumes without a snap.
    co_await m_scheduler.Wait(HoldTime);
    m_moveType = MoveType::AutoWalk;
}
} // namespace atelier
