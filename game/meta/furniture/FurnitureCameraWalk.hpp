#pragma once
// Sways the furniture camera while the furniture panel is open: it turns by itself between the two
// limits, follows the finger while one is down, and on an upgrade turns to the group for a moment
// so the new piece is seen appear. Closing the panel puts the camera back as it was.
#include "engine/core/Math.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "game/types/FurnitureLocation.hpp"

namespace atelier {
class EventBus;
class Input;
class Module_VirtualCamera;
class Node;
class SequenceScheduler;
class Time;
class TweenManager;

class FurnitureCameraWalk final : public IInitializable, public IDisposable {
public:
    enum class MoveType { AutoWalk = 0, HandMove = 1, Stop = 2 };
    static constexpr float TurnTime = 0.3f;
    static constexpr float HoldTime = 2.0f;
    static constexpr float RestoreDelay = 0.5f;

    FurnitureCameraWalk(EventBus& bus, Module_VirtualCamera& virtualCamera, Input& input, SequenceScheduler& scheduler,
                        TweenManager& tweens, Time& time);

    // Takes the UI_Furniture set-up's node and remembers its rotation; subscribes to the panel's
    // opening and closing and to upgrades.
    void Initialize() override;
    void Dispose() override;

    MoveType M_MoveType() const { return m_moveType; }
    float M_AutoWalkVelocity() const { return m_autoWalkVelocity; }
    Node& M_Camera() const { return *m_camera; }
    const Quat& M_StartQuaternion() const { return m_startQuaternion; }
    bool IsWalking() const { return m_walking; }

    // The yaw (degrees, -180..180) that shows a group.
    float M_RotateYOf(FurnitureLocation group) const;
    // The camera's yaw as a signed angle, -180..180.
    static float SignedYaw(const Quat& rotation);

private:
    void M_open();
    void M_close();
    void M_upgrade(FurnitureLocation group);
    void M_update(float dt);
    void M_turn(float degrees);
    void M_limit();
    Sequence M_walkIE();
    Sequence M_upgradeIE(FurnitureLocation group);

    EventBus& m_bus;
    Module_VirtualCamera& m_virtualCamera;
    Input& m_input;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    Time& m_time;

    MoveType m_moveType = MoveType::AutoWalk;
    float m_autoWalkVelocity = 10;
    float m_velocity = -0.1f;
    float m_limitAngle = 50;
    float m_leftRotateY = -40;
    float m_middleRotateY = 0;
    float m_rightRotateY = 40;
    Node* m_camera = nullptr;
    Quat m_startQuaternion{1, 0, 0, 0};
    Vec2 m_oldMousePos{0};
    bool m_walking = false;
    DisposableBag m_walk;    // the per-frame turning while the panel is open
    DisposableBag m_turn;    // the turn to a group after an upgrade
    DisposableBag m_restore; // the restore after closing
    DisposableBag m_disposables;
};
} // namespace atelier
