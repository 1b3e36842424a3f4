#pragma once
// The rooms' part of building the main scene: the shop is instantiated under the idle room (it
// stays for the whole run), and the three room parents learn the physics world their rooms'
// surfaces use. The component sits on the idle room and keeps the loader of the shop template
// alive as long as the scene.
#include "engine/scene/Component.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class Node;
class PhysicsWorld;
class ResourceLoader;
struct StageRigObjects;

class RoomStage final : public Component {
public:
    explicit RoomStage(AssetCache& cache);
    ~RoomStage() override;

    // Call once, after the stage rig is built; throws if the idle room already has a shop.
    static RoomStage& Build(StageRigObjects& stage, AssetCache& cache, PhysicsWorld& world);

    // The shop's root under the idle room.
    Node& Shop() const { return *m_shop; }

private:
    std::unique_ptr<ResourceLoader> m_loader;
    Node* m_shop = nullptr;
};
} // namespace atelier
