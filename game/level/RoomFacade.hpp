#pragma once
// The room a level is played in. The room is chosen by the first step's code and persists from
// level to level; it is rebuilt only when the room number changes. The runway of the catwalk is
// built once, 0.2 s after the stage starts.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/level/RoomCreate.hpp"
#include "game/presentation/StageRigObjects.hpp"

namespace atelier {
class Node;
class RoomView;

class RoomFacade final : public IInitializable, public IDisposable {
public:
    static constexpr float BuildDelay = 0.2f;

    RoomFacade(StageRigObjects& stage, RoomCreate& roomCreate, SequenceScheduler& scheduler);

    // After 0.2 s: the template "Catwalk" under the catwalk room.
    void Initialize() override;
    void Dispose() override;

    // Looks the room up by step code (1-5, 11-14 -> 1; 6 -> 2; 7 -> 3; 8 -> 4; 9, 10 -> 5) and,
    // 0.2 s later, builds it under the game room unless it is the room already built. A code
    // outside 1..14 throws NotImplementedError at once and keeps the room as it is. A room template
    // without a RoomView on its root fails naming it (and is removed again).
    void CreateRoom(int stepCode);

    Node& IdleRoom() const { return m_idleRoom; }
    Node& GameRoom() const { return m_gameRoom; }
    Node& CatwalkRoom() const { return m_catwalkRoom; }
    // The view of the room built last; null until the first room stands.
    RoomView* View() const { return m_view; }
    // The runway's root once it stands.
    Node* Catwalk() const { return m_catwalk; }
    // Number of the room now built; -1 before the first.
    int NowRoom() const { return m_nowRoom; }

private:
    void M_buildRoom(int room);

    Node& m_idleRoom;
    Node& m_gameRoom;
    Node& m_catwalkRoom;
    RoomCreate& m_roomCreate;
    SequenceScheduler& m_scheduler;
    RoomView* m_view = nullptr;
    Node* m_catwalk = nullptr;
    int m_nowRoom = -1;
    Disposable m_pendingRoom;
    Disposable m_catwalkBuild;
};
} // namespace atelier
