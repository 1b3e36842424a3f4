/*
 * Hangs a hair patch on the customer and sets her up for the close-up around one body part. The
 * target list is checked first, then the bone is searched for below her nude point, and the patch
 * template is instanced there and tinted by the hair number in the level's character string. The
 * close-up is a separate call: it swaps her colliders and moves her node to a table row, while the
 * reset restores only the transform and leaves those colliders on. Failed checks end in one
 * throwing function, so the code after a check can rely on its values.
 */
#include "game/play/fur/FurCreate.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/CharacterLooks.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
// The patch, its bone and the close-up all use this slot, so they act on the same customer.
constexpr int CustomerSlot = 0;

// Depth first, a node before its children, so with duplicate names the first one met wins. A node
// waiting to be destroyed is not returned itself.
Node* FindByName(Node& under, const std::string& name) {
    if (under.Name() == name && !under.IsDestroyPending()) return &under;
    for (const auto& child : under.Children())
        if (Node* found = FindByName(*child, name)) return found;
    return nullptr;
}
} // namespace

FurCreate::FurCreate(AssetCache& cache, PhysicsWorld& physics, ModelFacade& modelFacade, LevelFacade& levelFacade,
                     Module_LayerIndex& layers)
    : m_cache(cache), m_physics(physics), m_modelFacade(modelFacade), m_levelFacade(levelFacade), m_layers(layers) {}

// For example 'fur: level 12 entry "10+1_1": ...', with the level read at the moment of the throw.
void FurCreate::M_fail(const std::string& entry, const std::string& why) const {
    throw FurError(fmt::format("fur: level {} entry \"{}\": {}", m_levelFacade.Level(), entry, why));
}

void FurCreate::M_requireBodyPart(int bodyPart, const std::string& entry) const {
    if (!Index2FurConfig::IsBodyPart(bodyPart))
        M_fail(entry, fmt::format("body part {} does not exist (1 to {})", bodyPart, Index2FurConfig::LastIndex));
}

// A character string that does not parse gives 0, so no error is raised here.
int FurCreate::HairNumber() const {
    const std::optional<CharacterLooks> looks = CharacterLooks::TryParse(m_levelFacade.NowCharacterConfig());
    return looks ? looks->Hair : 0;
}

Node* FurCreate::M_getFurParent(const std::string& bone) const {
    ModelView* view = m_modelFacade.GetView(CustomerSlot);
    // The empty name is refused before the search, because it would match a node that has no name.
    if (!view || !view->m_NudePoint || bone.empty()) return nullptr;
    return FindByName(*view->m_NudePoint, bone);
}

void FurCreate::M_setFurColor(Node& node, const Color& color) {
    std::vector<SkinnedMeshRenderer*> renderers;
    node.GetComponentsInChildren(renderers, true);
    for (SkinnedMeshRenderer* r : renderers)
        if (Material* m = r->GetMaterial()) m->SetColor("_Color", color);
}

// Targets {3, 1} mean body part 3 and hair kind 1; further targets are ignored. The count is
// checked before either is read, and the body part and bone checks come before instancing, so when
// they fail no patch is left behind.
Node& FurCreate::M_preCreateFur(const std::vector<int>& targets, const std::string& entry) {
    if (targets.size() < 2) M_fail(entry, "a fur step needs the body part and the hair kind as its targets");
    const int bodyPart = targets[0];
    M_requireBodyPart(bodyPart, entry);
    const FurBone bone = Index2FurConfig::M_GetBoneName(bodyPart);
    Node* parent = M_getFurParent(std::string(bone.name));
    if (!parent) M_fail(entry, fmt::format("the customer has no bone \"{}\" for her hair patch", bone.name));
    const std::string name = Index2FurConfig::FurTemplateName(targets[1], bodyPart);
    ResourceLoader loader(m_cache);
    Node& fur = loader.Load<Prefab>("resources://" + name)->Instantiate(parent->GetScene(), parent);
    // Patch points are given in the bone's own space, so the patch must sit there without offset,
    // turn or scale to lie on the skin.
    fur.SetLocalPosition(Vec3(0));
    fur.SetLocalRotation(Quat(1, 0, 0, 0));
    fur.SetLocalScale(Vec3(1));
    M_setFurColor(fur, Index2FurConfig::M_GetColor(HairNumber()));
    return fur;
}

void FurCreate::M_setModel(int bodyPart, const std::string& entry) {
    M_requireBodyPart(bodyPart, entry);
    ModelView& view = m_modelFacade.RequireView(CustomerSlot);
    Node& node = view.GetNode();
    // M_removeModelCollider
    if (Collider* own = node.GetComponent<Collider>()) node.DestroyComponent(*own);
    // M_setShaveModelCollider: she is grabbed (and turned) by these, on the Model layer.
    ResourceLoader loader(m_cache);
    auto addCollider = [&](Node* on, const char* mesh) {
        // A mesh collider already present means an earlier close-up equipped this node, so a
        // second fur step adds no duplicate.
        if (!on || on->GetComponent<MeshCollider>()) return;
        on->SetLayer(m_layers.Model);
        on->AddComponent<MeshCollider>(m_physics, *loader.Load<Mesh>(std::string("resources://") + mesh));
    };
    if (view.M_Model && view.M_Model->m_BodyRender) addCollider(&view.M_Model->m_BodyRender->GetNode(), ColliderBodyName);
    if (view.M_Face && view.M_Face->m_HeadRender) addCollider(&view.M_Face->m_HeadRender->GetNode(), ColliderHeadName);
    // M_setShaveModelLocation
    const FurModelInfo info = Index2FurConfig::M_GetModelInfo(bodyPart);
    // These are absolute local values, so going from one body part to another needs no reset in
    // between.
    node.SetLocalPosition(info.position);
    node.SetLocalRotation(EulerDegrees(info.rotation.x, info.rotation.y, info.rotation.z));
    node.SetLocalScale(Vec3(info.scale));
}

void FurCreate::M_resetModelLocation(ModelView& view) {
    Node& node = view.GetNode();
    node.SetLocalPosition(Vec3(0));
    node.SetLocalRotation(EulerDegrees(0, 180, 0));
    node.SetLocalScale(Vec3(1));
}
} // namespace atelier
