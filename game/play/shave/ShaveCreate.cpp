#include "game/play/shave/ShaveCreate.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/play/shave/IShaveView.hpp"
#include "game/play/shave/ShaveAssets.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/play/shave/ShaveFurCollider.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
std::string EntryText(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& f : fields) text += (text.empty() ? "" : "+") + f;
    return text;
}

void DestroyChildren(Node& node) {
    for (const auto& child : node.Children())
        if (!child->IsDestroyPending()) node.GetScene().Destroy(*child);
}
} // namespace

ShaveCreate::ShaveCreate(LevelCreate& levelCreate, LevelFacade& levelFacade, FurCreate& furCreate, ShaveFacade& facade,
                         AssetCache& cache, PhysicsWorld& physics, EventBus& bus,
                         const PlayProcessState_ShaveSettings& settings, Module_LayerIndex& layers)
    : m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_furCreate(furCreate), m_facade(facade), m_cache(cache),
      m_physics(physics), m_bus(bus), m_settings(settings), m_layers(layers) {}

void ShaveCreate::Initialize() {
    m_levelCreate.PlugPreBuild("10", [this](const std::vector<std::string>& fields) { M_preSetShave(fields); });
    m_levelCreate.Plug("10", [this](const std::vector<std::string>& fields) { M_build(fields); });
}

int ShaveCreate::M_bodyPart() const {
    const std::vector<int>& targets = m_levelFacade.TargetIndexes();
    return targets.empty() ? 0 : targets.front();
}

void ShaveCreate::M_preSetShave(const std::vector<std::string>& fields) {
    m_entry = EntryText(fields);
    Node& fur = m_furCreate.M_preCreateFur(m_levelFacade.TargetIndexes(), m_entry);
    m_facade.SetFur(&fur);
}

void ShaveCreate::M_build(const std::vector<std::string>& fields) {
    m_entry = EntryText(fields);
    if (!m_facade.Fur()) {
        // No patch was put on her before she walked in: this step grows its own now, and the
        // camera comes in to the fur close-up the level did not start with.
        m_levelCreate.ResetTargetAndNeedIndex(fields);
        m_facade.SetFur(&m_furCreate.M_preCreateFur(m_levelFacade.TargetIndexes(), m_entry));
        m_bus.Publish(Event_CameraChange{CameraType::Game_FurDefault, 0.3f});
    }
    M_setShaveModel();
    M_setShaveFur();
    M_createFoamKit();
    M_createShave();
}

void ShaveCreate::M_setShaveModel() { m_furCreate.M_setModel(M_bodyPart(), m_entry); }

void ShaveCreate::M_setShaveFur() {
    Node* fur = m_facade.Fur();
    if (!fur) return;
    std::vector<SkinnedMeshRenderer*> strands;
    fur->GetComponentsInChildren(strands, true);
    for (SkinnedMeshRenderer* r : strands) {
        Node& hair = r->GetNode();
        if (hair.GetComponent<ShaveFurCollider>()) continue;
        hair.SetLayer(m_layers.ColliderObj);
        hair.AddComponent<BoxCollider>(m_physics, Vec3(StrandBox), Vec3(0, FurStrandLength * 0.5f, 0));
        hair.AddComponent<ShaveFurCollider>(m_bus, Module_LayerIndex::RazorLayer);
    }
}

IShaveView& ShaveCreate::M_createTool(const char* base) {
    Node& tools = m_levelCreate.ControlObjs();
    ResourceLoader loader(m_cache);
    Node& root = loader.Load<Prefab>(std::string("resources://") + base)->Instantiate(tools.GetScene(), &tools);
    root.SetLocalPosition(Vec3(0));
    IShaveView* view = root.GetComponent<IShaveView>();
    if (!view) throw std::logic_error(fmt::format("shave: template \"{}\" has no tool view", base));
    return *view;
}

void ShaveCreate::M_createFoamKit() {
    m_levelCreate.ControlObjShowEffect();
    DestroyChildren(m_levelCreate.ControlObjs());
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
    DestroyChildren(*view.m_OnlyModel);
    ResourceLoader loader(m_cache);
    Node& model = loader.Load<Prefab>("resources://FoamKit_1")->Instantiate(view.GetNode().GetScene(), view.m_OnlyModel);
    model.SetLocalPosition(Vec3(0, -0.12f, 0.013f));
    model.SetLocalEulerDegrees(Vec3(-104.762f, 0, 0));
    model.SetLocalScale(Vec3(0.8f));
}

void ShaveCreate::M_endCreateShave(IShaveView& view) {
    DestroyChildren(*view.m_OnlyModel);
    ResourceLoader loader(m_cache);
    Node& model = loader.Load<Prefab>("resources://Shave_1")->Instantiate(view.GetNode().GetScene(), view.m_OnlyModel);
    model.SetLocalPosition(Vec3(0.014f, -0.111f, 0.025f));
    model.SetLocalEulerDegrees(Vec3(-90, 0, 0));
    model.SetLocalScale(Vec3(1.5f));
}
} // namespace atelier
