#pragma once
// The level builder's gluing operations (step code "9"): the patch handed over before she walks in,
// and, when the step begins, her close-up and colliders, the strands' colliders, the wax strip on
// the patch's bone and the glue gun with its glue camera. Plugged into LevelCreate when the main
// scene starts.
//
// A gluing step that finds no patch (it is not the level's first step) grows the patch of its own
// entry when it is built and brings the camera in to the fur close-up, as shaving does.
#include "engine/core/Math.hpp"
#include "engine/di/IInitializable.hpp"
#include "game/play/fur/FurCreate.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class EventBus;
class LevelCreate;
class LevelFacade;
class ModelFacade;
class Node;
class PhysicsWorld;
class StickyFacade;
class StickyView;
class Texture;
struct Module_LayerIndex;
struct PlayProcessState_StickySettings;

// Where the glue camera stands for a body part, in the stage's space: position, rotation (degrees)
// and orthographic size; size 0 outside the body parts.
struct GlueCameraInfo {
    Vec3 position{0};
    Vec3 rotation{0};
    float size = 0;
};

class CameraInfo {
public:
    static GlueCameraInfo M_GetSize(int index);
};

class StickyCreate final : public IInitializable {
public:
    static constexpr int GlueImageSize = 128;

    StickyCreate(LevelCreate& levelCreate, LevelFacade& levelFacade, ModelFacade& modelFacade, StickyFacade& facade,
                 AssetCache& cache, PhysicsWorld& physics, EventBus& bus, const PlayProcessState_StickySettings& settings,
                 Module_LayerIndex& layers);

    // Plugs the preliminary build and the builders of code "9".
    void Initialize() override;

    void M_preSetSticky(const std::vector<std::string>& fields);
    void M_build(const std::vector<std::string>& fields);
    void M_setStickyModel();
    void M_setStickyFur();
    void M_setStickyGlue();
    void M_createSticky();
    // Called by the gun's view during its set-up: the gun's model goes in, the glue camera is placed.
    void M_endCreateSticky(StickyView& view);
    void M_gripOverBody(StickyView& view, Node& model);

    // The glue camera's image (shown in the gun's window), made with the first gun.
    const std::shared_ptr<Texture>& GlueImage() const { return m_glueImage; }

private:
    int M_bodyPart() const;

    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    StickyFacade& m_facade;
    AssetCache& m_cache;
    PhysicsWorld& m_physics;
    EventBus& m_bus;
    const PlayProcessState_StickySettings& m_settings;
    Module_LayerIndex& m_layers;
    FurCreate m_furCreate; // the hair patch and the close-up, as shaving makes them
    std::string m_entry; // the step entry being built, for error messages
    std::shared_ptr<Texture> m_glueImage;
};
} // namespace atelier
