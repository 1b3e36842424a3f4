#pragma once
// The level builder's ironing operations (step code "11"), in their order: the garment is made
// ironable (M_setIronCloth), then the iron is made (M_createIron), which puts its model in
// (M_endCreateIron). Each garment piece goes on the ironing layer with a box to be found by, a
// creased normal map made paintable and a seam-fixed mesh, and a moment later a change counter
// that watches its normal map against the creased start.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class Camera;
class IronFacade;
class IronView;
class LevelCreate;
class LevelFacade;
class ModelFacade;
class Node;
class PaintableTexture;
class PhysicsWorld;
class PlayerInputState;
class SequenceScheduler;
struct Module_LayerIndex;
struct PlayProcessState_IronSettings;
struct StageRigObjects;

class IronCreate final : public IInitializable {
public:
    static constexpr float CounterDelay = 0.1f;
    // Where a finger on her is found: a box round her body on the layer Model.
    static constexpr const char* ModelGrabName = "Iron_ModelGrab";

    IronCreate(AssetCache& cache, SequenceScheduler& scheduler, PhysicsWorld& physics, LevelCreate& levelCreate,
               LevelFacade& levelFacade, ModelFacade& modelFacade, IronFacade& facade, StageRigObjects& stage,
               PlayerInputState& input, const PlayProcessState_IronSettings& settings, const Module_LayerIndex& layers);
    ~IronCreate() override;

    // Plugs code "11": M_setIronCloth, then M_createIron.
    void Initialize() override;

    void M_setIronCloth();
    IronView& M_createIron();
    void M_endCreateIron(IronView& view);
    void M_setIronClothPiece(Node& piece);
    void M_setIronClothPieceTexture(PaintableTexture& texture);
    void M_setIronClothPieceChangeCounters(Node& piece);

private:
    SequenceScheduler& m_scheduler;
    PhysicsWorld& m_physics;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    ModelFacade& m_modelFacade;
    IronFacade& m_facade;
    StageRigObjects& m_stage;
    PlayerInputState& m_input;
    const PlayProcessState_IronSettings& m_settings;
    const Module_LayerIndex& m_layers;
    ResourceLoader m_loader;
    DisposableBag m_pending;
};
} // namespace atelier
