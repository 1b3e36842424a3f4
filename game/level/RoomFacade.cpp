#include "game/level/RoomFacade.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/RoomView.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/level/RoomCreate.hpp"
#include "game/types/NotImplementedError.hpp"
#include "game/presentation/StageRigObjects.hpp"

#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace atelier {
RoomFacade::RoomFacade(StageRigObjects& stage, RoomCreate& roomCreate, SequenceScheduler& scheduler)
    : m_idleRoom(stage.idleRoom), m_gameRoom(stage.gameRoom), m_catwalkRoom(stage.catwalkRoom),
      m_roomCreate(roomCreate), m_scheduler(scheduler) {}

void RoomFacade::Initialize() {
    m_catwalkBuild = m_scheduler.After(BuildDelay, [this] { m_catwalk = &m_roomCreate.CreateCatwalkRoom(m_catwalkRoom); });
}

void RoomFacade::Dispose() {
    m_pendingRoom.Dispose();
    m_catwalkBuild.Dispose();
}

void RoomFacade::CreateRoom(int stepCode) {
    const std::optional<int> room = StepCodeInfo::RoomOf(stepCode);
    if (!room) throw NotImplementedError(fmt::format("rooms: step code {} has no room (codes run 1 to 14)", stepCode));
    const int number = *room;
    // A later choice within the delay replaces an earlier one: only the room of the level selected
    // last is built.
    m_pendingRoom = m_scheduler.After(BuildDelay, [this, number] {
        if (number != m_nowRoom) M_buildRoom(number);
    });
}

void RoomFacade::M_buildRoom(int room) {
    // The new room is made before the old one goes, so a template that fails to load leaves the
    // previous room standing.
    const std::string name = "Room_" + std::to_string(room);
    Node& fresh = m_roomCreate.Create(name, m_gameRoom);
    Scene& scene = m_gameRoom.GetScene();
    RoomView* view = fresh.GetComponent<RoomView>();
    if (!view) {
        scene.Destroy(fresh);
        throw std::logic_error(fmt::format("rooms: template '{}' has no RoomView on its root", name));
    }
    for (const auto& child : m_gameRoom.Children())
        if (child.get() != &fresh && !child->IsDestroyPending()) scene.Destroy(*child);
    m_view = view;
    m_nowRoom = room;
}
} // namespace atelier
