#pragma once
// The level builder's necklace operations (step code "6"): the rope on its stand at the room's rope
// point, then twelve gems per spawn point poured onto the table, one every 0.05 s, each of the kind
// the need list gives that point. A level asking for gems that do not exist, or for more gems than
// are poured, fails here naming the level and the entry, before anything is built.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class AudioPlayer;
class EventBus;
class LevelCreate;
class LevelFacade;
class MakeNecklaceFacade;
class Node;
class PhysicsWorld;
class Prefab;
class Random;
class RoomFacade;
class SequenceScheduler;
class SinglePearlView;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_MakeNecklaceSettings;
struct StageRigObjects;

class NecklaceCreate final : public IInitializable {
public:
    static constexpr const char* RopeTemplate = "Rope";
    static constexpr const char* PearlPrefix = "Pearl_";
    static constexpr int PearlsPerPoint = 12;
    static constexpr float PearlInterval = 0.05f;
    static constexpr float PearlScale = 1.2f;
    static constexpr float PearlMass = 0.05f;
    static constexpr float PearlDrag = 10.0f;
    // Gem numbers above this are long: their model is stretched along the thread.
    static constexpr int LongPearlFrom = 900;
    static constexpr float LongPearlStretch = 5.0f;

    NecklaceCreate(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AssetCache& cache,
                   PhysicsWorld& physics, AudioPlayer& audio, Random& random, LevelCreate& levelCreate,
                   LevelFacade& levelFacade, RoomFacade& roomFacade, MakeNecklaceFacade& facade,
                   const PlayProcessState_MakeNecklaceSettings& settings, const Module_LayerIndex& layers,
                   StageRigObjects& stage);
    ~NecklaceCreate() override;

    // Plugs the step's builders in for code "6".
    void Initialize() override;

    // What the builder does for one entry (its "+" fields): checks, CreateRope, CreatePearl.
    void Build(const std::vector<std::string>& fields);
    void CreateRope();
    void CreatePearl();

    // Makes one gem of `prefab` at `spawn` (what the pouring sequence does every 0.05 s).
    SinglePearlView& CreateOnePearl(const Prefab& prefab, int number, Node& spawn);

private:
    Sequence PourIE(std::shared_ptr<const Prefab> prefab, int number, Node* spawn, std::weak_ptr<const void> spawnLife);
    void M_clearPrevious();
    void M_check(const std::vector<std::string>& fields) const;

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    AssetCache& m_cache;
    PhysicsWorld& m_physics;
    AudioPlayer& m_audio;
    Random& m_random;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    RoomFacade& m_roomFacade;
    MakeNecklaceFacade& m_facade;
    const PlayProcessState_MakeNecklaceSettings& m_settings;
    const Module_LayerIndex& m_layers;
    StageRigObjects& m_stage;
    ResourceLoader m_loader;
    DisposableBag m_pouring;
};
} // namespace atelier
