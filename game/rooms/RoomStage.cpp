/*
 * Sets up the idle room with its shop and gives the three room parents their physics world. Build
 * runs its duplicate check before it changes anything, then adds the component whose loader
 * fetches the template.
 */
#include "game/rooms/RoomStage.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/rooms/RoomPhysics.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <stdexcept>
#include <string>

namespace atelier {
RoomStage::RoomStage(AssetCache& cache) : m_loader(std::make_unique<ResourceLoader>(cache)) {}

// Defined here because the unique_ptr needs the complete ResourceLoader, which the header only
// declares.
RoomStage::~RoomStage() = default;

RoomStage& RoomStage::Build(StageRigObjects& stage, AssetCache& cache, PhysicsWorld& world) {
    if (stage.idleRoom.GetComponent<RoomStage>())
        throw std::logic_error("rooms: the idle room '" + stage.idleRoom.Name() + "' already has its shop");
    // This comes before the shop exists, so its surfaces find a RoomPhysics above them when they
    // start.
    for (Node* parent : {&stage.idleRoom, &stage.gameRoom, &stage.catwalkRoom})
        if (!parent->GetComponent<RoomPhysics>()) parent->AddComponent<RoomPhysics>(world);

    RoomStage& rooms = stage.idleRoom.AddComponent<RoomStage>(cache);
    const auto shop = rooms.m_loader->Load<Prefab>("resources://" + std::string(RoomTemplates::ShopName));
    Node& root = shop->Instantiate(stage.idleRoom.GetScene(), &stage.idleRoom);
    root.SetLocalPosition(Vec3(0));
    rooms.m_shop = &root;
    return rooms;
}
} // namespace atelier
