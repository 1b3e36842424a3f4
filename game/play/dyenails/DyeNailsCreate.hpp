#pragma once
// The level builder's nail-dyeing operations (step code "8"): CreateDyeNails puts the step's root
// "DyeNails_Base" under the stage's main objects; its view calls EndCreateDyeNails back, which lays
// the old nail on the worked finger and the drill beside the hand.
//
// Whatever an earlier nail level left at the anchors (the polished nail, a withdrawn brush, the
// drill) is cleared first, and the hand's nails get back their plain polish: the room outlives the
// level, the customer does not.
#include "engine/assets/ResourceLoader.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class DyeNailsFacade;
class EventBus;
class LevelCreate;
class Material;
class Node;
class PhysicsWorld;
class Random;
class SequenceScheduler;
struct Module_LayerIndex;
struct StageRigObjects;

class DyeNailsCreate final {
public:
    DyeNailsCreate(AssetCache& cache, LevelCreate& levelCreate, DyeNailsFacade& facade, StageRigObjects& stage,
                   PhysicsWorld& physics, SequenceScheduler& scheduler, EventBus& bus, Random& random,
                   const Module_LayerIndex& layers);

    // Plugs CreateDyeNails in for step code "8" (the registry's builder hook).
    void PlugInto(LevelCreate& levelCreate);

    void CreateDyeNails();
    void EndCreateDyeNails();

private:
    Node& M_instantiate(const char* name, Node& parent);
    void M_clearAnchors();

    ResourceLoader m_loader;
    LevelCreate& m_levelCreate;
    DyeNailsFacade& m_facade;
    StageRigObjects& m_stage;
    PhysicsWorld& m_physics;
    SequenceScheduler& m_scheduler;
    EventBus& m_bus;
    Random& m_random;
    const Module_LayerIndex& m_layers;
    // The hand's own polish, kept from the first time the room was seen.
    std::shared_ptr<Material> m_handNails;
    const void* m_handNailsRoom = nullptr;
};
} // namespace atelier
