#pragma once
// The level builder's pattern-brushing operations (step code "3"): lay a printable overlay over
// the customer's garment piece (M_setBrushCloth) and put the roller beside her (CreateBrush,
// EndCreateBrush). Plugged into LevelCreate for code "3".
#include "engine/core/Math.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"

#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class BrushFacade;
class BrushView;
class EventBus;
class LevelCreate;
class LevelFacade;
class ModelFacade;
class Module_Material;
class Node;
class PhysicsWorld;
class PlayerInputState;
class SequenceScheduler;
class Time;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_BrushSettings;
struct StageRigObjects;

class BrushCreate final : public IInitializable {
public:
    static constexpr const char* BaseTemplate = "Brush_Base";
    static constexpr const char* RollerTemplate = "Brush_1";
    static constexpr const char* OverlayMaterial = "Mat_Cloth_Normal";

    BrushCreate(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AssetCache& cache,
                PhysicsWorld& physics, const Time& time, LevelCreate& levelCreate, LevelFacade& levelFacade,
                ModelFacade& modelFacade, BrushFacade& facade, Module_Material& material, StageRigObjects& stage,
                PlayerInputState& input, const Module_LayerIndex& layers, const PlayProcessState_BrushSettings& settings);
    ~BrushCreate() override;

    void Initialize() override;

    // Checks the step's patterns, then readies the overlay and lays out the roller. Throws
    // std::runtime_error naming level and entry for a step it cannot build.
    void Build();
    void M_setBrushCloth();
    BrushView& CreateBrush();
    void EndCreateBrush(BrushView& view);

private:
    void M_checkNeeds() const;
    std::string M_where() const;
    Sequence SetBrushClothIE(Node* cloth, std::weak_ptr<const void> life);

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    AssetCache& m_cache;
    PhysicsWorld& m_physics;
    const Time& m_time;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    ModelFacade& m_modelFacade;
    BrushFacade& m_facade;
    Module_Material& m_material;
    StageRigObjects& m_stage;
    PlayerInputState& m_input;
    const Module_LayerIndex& m_layers;
    const PlayProcessState_BrushSettings& m_settings;
    Disposable m_cloth;
};
} // namespace atelier
