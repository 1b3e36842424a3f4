/*
 * Builds the shaving step in two phases, hooked to step code "10" on the level creator. The
 * pre-build hook grows the hair patch and stores it in the shared facade; the build hook then
 * prepares the model and strands and makes both tools. The facade carries the patch between
 * phases, while the entry text is read afresh from each hook's own fields.
 */
#include "game/play/shave/ShaveCreate.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/play/fur/FurStepBuild.hpp"
#include "game/play/shave/IShaveView.hpp"
#include "game/play/shave/ShaveAssets.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/play/shave/ShaveFurCollider.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"

#include <fmt/format.h>

namespace atelier {
using Build = FurStepBuild;

ShaveCreate::ShaveCreate(LevelCreate& levelCreate, LevelFacade& levelFacade, FurCreate& furCreate, ShaveFacade& facade,
                         AssetCache& cache, PhysicsWorld& physics, EventBus& bus,
                         const PlayProcessState_ShaveSettings& settings, Module_LayerIndex& layers)
    : m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_furCreate(furCreate), m_facade(facade), m_cache(cache),
      m_physics(physics), m_bus(bus), m_settings(settings), m_layers(layers) {}

void ShaveCreate::Initialize() {
    // Both hooks capture this object, so it must outlive any call the level creator can make to
    // them.
    m_levelCreate.PlugPreBuild("10", [this](const std::vector<std::string>& fields) { M_preSetShave(fields); });
    m_levelCreate.Plug("10", [this](const std::vector<std::string>& fields) { M_build(fields); });
}

int ShaveCreate::M_bodyPart() const { return Build::BodyPart(m_levelFacade); }

void ShaveCreate::M_preSetShave(const std::vector<std::string>& fields) {
    m_entry = Build::EntryText(fields);
    Node& fur = m_furCreate.M_preCreateFur(m_levelFacade.TargetIndexes(), m_entry);
    m_facade.SetFur(&fur);
}

void ShaveCreate::M_build(const std::vector<std::string>& fields) {
    m_entry = Build::EntryText(fields);
    // A patch grown here goes into the facade through the callback, because M_setShaveFur reads it
    // back from there.
    Build::GrowPatchIfNone(m_facade.Fur(), [this](Node& fur) { m_facade.SetFur(&fur); }, m_levelCreate, m_levelFacade, m_furCreate,
                           m_bus, fields, m_entry);
    M_setShaveModel();
    M_setShaveFur();
    M_createFoamKit();
    M_createShave();
}

void ShaveCreate::M_setShaveModel() { m_furCreate.M_setModel(M_bodyPart(), m_entry); }

void ShaveCreate::M_setShaveFur() {
    Build::EquipStrands<ShaveFurCollider>(m_facade.Fur(), m_physics, m_layers, [this](Node& hair) {
        // The layer passed here is the one EquipShave gives the razor's edge; the two must stay
        // the same.
        hair.AddComponent<ShaveFurCollider>(m_bus, Module_LayerIndex::RazorLayer);
    });
}

IShaveView& ShaveCreate::M_createTool(const char* base) {
    Node& root = Build::InstantiateTool(m_cache, m_levelCreate.ControlObjs(), base);
    IShaveView* view = root.GetComponent<IShaveView>();
    if (!view) throw std::logic_error(fmt::format("shave: template \"{}\" has no tool view", base));
    return *view;
}

// Must run before M_createShave: it empties the parent both tools share, so the reverse order
// would destroy the razor.
void ShaveCreate::M_createFoamKit() {
    m_levelCreate.ControlObjShowEffect();
    Build::DestroyChildren(m_levelCreate.ControlObjs());
    IShaveView& view = M_createTool(FoamKitBaseName);
    EquipFoamKit(view, m_physics, m_layers);
    view.Setup(m_settings, m_facade, *this, m_levelCreate.ControlObjs());
}

void ShaveCreate::M_createShave() {
    IShaveView& view = M_createTool(ShaveBaseName);
    EquipShave(view, m_physics, m_layers);
    view.Setup(m_settings, m_facade, *this, m_levelCreate.ControlObjs());
}

void ShaveCreate::M_endCreateFoamKit(IShaveView& view) {
    // Tilt and scale cancel those built into the model: -104.762 + 104.762 = 0 degrees and 0.8 *
    // (1 / 0.8) = 1. Change them together with kCanTilt and kCanScale.
    Build::PutModelIn(m_cache, *view.m_OnlyModel, "FoamKit_1", Vec3(0, -0.12f, 0.013f), Vec3(-104.762f, 0, 0), 0.8f);
}

void ShaveCreate::M_endCreateShave(IShaveView& view) {
    // The razor head's centre, 0.075 up the model, lands at -0.111 + 0.075 = -0.036, the height of
    // the shaving edge's node.
    Build::PutModelIn(m_cache, *view.m_OnlyModel, "Shave_1", Vec3(0.014f, -0.111f, 0.025f), Vec3(-90, 0, 0), 1.5f);
}
} // namespace atelier
