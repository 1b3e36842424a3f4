#pragma once
// The level builder's shaving operations (step code "10"): the patch handed over before she walks
// in, and, when the step begins, her close-up and colliders, the strands' colliders, the foam can
// and the razor. Plugged into LevelCreate when the main scene starts.
//
// A shaving step that finds no patch (it is not the level's first step, so nothing was put on her
// before she walked in) grows the patch of its own entry there and then, brings the camera in to
// the fur close-up and plays as usual: the content checker reports such a level, but the run never
// crashes or hangs on it.
#include "engine/di/IInitializable.hpp"

#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class EventBus;
class FurCreate;
class IShaveView;
class LevelCreate;
class LevelFacade;
class Node;
class PhysicsWorld;
class ShaveFacade;
struct Module_LayerIndex;
struct PlayProcessState_ShaveSettings;

class ShaveCreate final : public IInitializable {
public:
    ShaveCreate(LevelCreate& levelCreate, LevelFacade& levelFacade, FurCreate& furCreate, ShaveFacade& facade,
                AssetCache& cache, PhysicsWorld& physics, EventBus& bus, const PlayProcessState_ShaveSettings& settings,
                Module_LayerIndex& layers);

    // Plugs the preliminary build and the builders of code "10".
    void Initialize() override;

    // Before she walks in: the patch of the entry (targets already read) goes on her.
    void M_preSetShave(const std::vector<std::string>& fields);
    // The step's builders, in their order.
    void M_build(const std::vector<std::string>& fields);
    void M_setShaveModel();
    void M_setShaveFur();
    void M_createFoamKit();
    void M_createShave();
    // Called by the tool views during their set-up: the tool's model goes in.
    void M_endCreateFoamKit(IShaveView& view);
    void M_endCreateShave(IShaveView& view);

private:
    IShaveView& M_createTool(const char* base);
    int M_bodyPart() const;

    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    FurCreate& m_furCreate;
    ShaveFacade& m_facade;
    AssetCache& m_cache;
    PhysicsWorld& m_physics;
    EventBus& m_bus;
    const PlayProcessState_ShaveSettings& m_settings;
    Module_LayerIndex& m_layers;
    std::string m_entry; // the step entry being built, for error messages
};
} // namespace atelier
