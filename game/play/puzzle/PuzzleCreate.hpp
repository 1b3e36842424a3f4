#pragma once
// The level builder's puzzle operations (step code "7"): the puzzle base under the tools' parent,
// then the outlines of set t on the board and its pieces in the drawer, which slides open. A set
// without templates or without pieces fails here naming the level and the entry.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/di/IInitializable.hpp"

#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class LevelCreate;
class LevelFacade;
class Material;
class PuzzleFacade;
class PuzzleView;
class RoomFacade;
class TweenManager;
struct Module_LayerIndex;
struct StageRigObjects;
class PhysicsWorld;

class PuzzleCreate final : public IInitializable {
public:
    static constexpr float DrawerOpenZ = 0.29f;
    static constexpr float DrawerOpenTime = 1.0f;

    PuzzleCreate(AssetCache& cache, TweenManager& tweens, PhysicsWorld& physics, LevelCreate& levelCreate,
                 LevelFacade& levelFacade, RoomFacade& roomFacade, PuzzleFacade& facade, const Module_LayerIndex& layers,
                 StageRigObjects& stage);

    void Initialize() override;

    void Build(const std::vector<std::string>& fields);
    void CreatePuzzle();
    void EndCreatePuzzle(PuzzleView& view);
    int SetNumber() const;

private:
    void M_check(const std::vector<std::string>& fields) const;

    AssetCache& m_cache;
    TweenManager& m_tweens;
    PhysicsWorld& m_physics;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    RoomFacade& m_roomFacade;
    PuzzleFacade& m_facade;
    const Module_LayerIndex& m_layers;
    StageRigObjects& m_stage;
    ResourceLoader m_loader;
};
} // namespace atelier
