#pragma once
// The level builder's erasing operations (step code "5"): make every piece of the customer's
// garment erasable (SetEraseCloth: fading material, collider, paintable texture, alpha counter)
// and put the eraser beside her (CreateErase, EndCreateErase). Plugged into LevelCreate for "5".
#include "engine/di/IInitializable.hpp"

#include <string>

namespace atelier {
class AssetCache;
class EraseFacade;
class EraseView;
class LevelCreate;
class LevelFacade;
class ModelFacade;
class Module_Material;
class PhysicsWorld;
class PlayerInputState;
class Time;
struct Module_LayerIndex;
struct PlayProcessState_EraseSettings;
struct StageRigObjects;

class EraseCreate final : public IInitializable {
public:
    static constexpr const char* BaseTemplate = "Erase_Base";
    static constexpr const char* ModelTemplate = "Erase_1";
    // The toon shader's keyword that turns its wrapped lighting off, so a fading piece does not glow
    // through from behind.
    static constexpr const char* NoWrapKeyword = "_WRAPPED_LIGHTING_OFF";

    EraseCreate(AssetCache& cache, PhysicsWorld& physics, const Time& time, LevelCreate& levelCreate,
                LevelFacade& levelFacade, ModelFacade& modelFacade, EraseFacade& facade, Module_Material& material,
                StageRigObjects& stage, PlayerInputState& input, const Module_LayerIndex& layers,
                const PlayProcessState_EraseSettings& settings);

    void Initialize() override;

    // Throws std::runtime_error naming level and entry when the customer has nothing to erase.
    void Build();
    void SetEraseCloth();
    EraseView& CreateErase();
    void EndCreateErase(EraseView& view);

private:
    std::string M_where() const;

    AssetCache& m_cache;
    PhysicsWorld& m_physics;
    const Time& m_time;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    ModelFacade& m_modelFacade;
    EraseFacade& m_facade;
    Module_Material& m_material;
    StageRigObjects& m_stage;
    PlayerInputState& m_input;
    const Module_LayerIndex& m_layers;
    const PlayProcessState_EraseSettings& m_settings;
};
} // namespace atelier
