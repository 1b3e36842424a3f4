#include "game/presentation/ModelCreate.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/ModelAnimator.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelRecipe.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
constexpr std::string_view kAnimatorModel = "Animator_Model";

std::string PathOf(std::string_view name) { return fmt::format("resources://{}", name); }

void ResetLocal(Node& node) {
    node.SetLocalPosition(Vec3(0));
    node.SetLocalRotation(Quat(1, 0, 0, 0));
    node.SetLocalScale(Vec3(1));
}

// The cache's material stays as it was made; each renderer gets its own copy (textures shared), so a
// step that tints one character's skin never tints every character's.
std::shared_ptr<Material> OwnCopy(const std::shared_ptr<const Material>& loaded) {
    return std::make_shared<Material>(*loaded);
}
} // namespace

ModelCreate::ModelCreate(EventBus& eventBus, AssetCache& cache, StageRigObjects& stage, ModelFacade& modelFacade,
                         AudioPlayer& audio, Random& random)
    : m_eventBus(eventBus), m_stage(stage), m_modelFacade(modelFacade), m_audio(audio), m_random(random),
      m_loader(cache), m_controllerLoader(cache) {}

// Until this is called no request is heard. The handler captures this, so the subscription must
// not outlive the object.
void ModelCreate::Initialize() {
    m_subscription = m_eventBus.Subscribe<Event_Res_CreateModel>(
        [this](const Event_Res_CreateModel& e) { M_chooseCreate(e.m_ModelIndex); });
}

void ModelCreate::M_chooseCreate(const ModelIndex& index) {
    // The templates of the characters made before go back to the cache, which keeps the recent ones
    // within its budget: held here they would pile up, a whole body and garment a customer.
    m_loader.Release();
    // The slot is checked before anything is built: a wrong slot is the sender's error, and must not
    // leave a character behind that nobody holds.
    if (index.m_Target < 0 || index.m_Target >= ModelFacade::SlotCount)
        throw std::out_of_range(fmt::format("ModelCreate: target slot {} is outside the {} character slots",
                                            index.m_Target, ModelFacade::SlotCount));
    switch (ModelRecipe::ClassOf(index.m_ClothIndex)) {
    case 1: M_createClass1(index); break;
    case 2: M_createClass2(index); break;
    case 3: M_createClass3(index); break;
    case 4: M_createClass4(index); break;
    case 5: M_createClass5(index); break;
    case 6: M_createClass6(index); break;
    case 7: M_createClass7(index); break;
    default: break; // above 8000: nothing, and every slot stays as it is
    }
}

void ModelCreate::M_createClass1(const ModelIndex& index) {
    M_createSeparate(index, false, ModelRecipe::SeparateBySignName(index.m_ClothIndex));
}
void ModelCreate::M_createClass2(const ModelIndex& index) { M_createClass1(index); }
void ModelCreate::M_createClass3(const ModelIndex& index) { M_createClass1(index); }
void ModelCreate::M_createClass4(const ModelIndex& index) { M_createCombined(index); }
// Differs from class 1 in two ways: it asks for the new body, and the garment's name comes from
// InitialName.
void ModelCreate::M_createClass5(const ModelIndex& index) {
    M_createSeparate(index, true, ModelRecipe::InitialName(index.m_ClothIndex));
}
void ModelCreate::M_createClass6(const ModelIndex& index) { M_createClass4(index); }
void ModelCreate::M_createClass7(const ModelIndex& index) { M_createClass4(index); }

// The root is made outside the try block because M_createRoot cleans up after itself. From then on
// every piece hangs below the root, so destroying it removes whatever was built.
void ModelCreate::M_createSeparate(const ModelIndex& index, bool newBody, const std::string& garmentName) {
    ModelView& view = M_createRoot();
    Node& root = view.GetNode();
    try {
        // Must come first: M_createHead hangs the head on the face point of the ModelPoint stored
        // here.
        M_setBody(view, M_instantiate(ModelRecipe::BodyName(newBody, index.m_KindIndex), *view.m_NudePoint));
        M_createHead(view, index);
        Node& garment = M_instantiate(garmentName, *view.m_ClothPoint);
        M_addAnimator(garment);
        M_setAppearance(view, index);
    } catch (...) {
        root.GetScene().Destroy(root);
        throw;
    }
    // Comes last, so a request that fails leaves its slot untouched.
    M_register(view, index);
}

// There is no separate garment, so the one piece gets the only Animator and, carrying the
// ModelPoint, also speaks the voice lines.
void ModelCreate::M_createCombined(const ModelIndex& index) {
    ModelView& view = M_createRoot();
    Node& root = view.GetNode();
    try {
        // Body and garment in one: it hangs where a body does, not at the cloth point.
        M_setBody(view, M_instantiate(ModelRecipe::CombinedName(index.m_ClothIndex, index.m_Undone), *view.m_NudePoint));
        M_createHead(view, index);
        M_setAppearance(view, index);
    } catch (...) {
        root.GetScene().Destroy(root);
        throw;
    }
    M_register(view, index);
}

Node& ModelCreate::M_instantiate(const std::string& name, Node& parent) {
    auto prefab = m_loader.Load<Prefab>(PathOf(name));
    Node& node = prefab->Instantiate(parent.GetScene(), &parent);
    // Drops any offset, turn or scale authored on the template's root, so the piece sits exactly
    // on its parent point. A caller that wants another placement has to set it afterwards, as
    // M_createRoot does.
    ResetLocal(node);
    return node;
}

ModelView& ModelCreate::M_createRoot() {
    Node& root = M_instantiate("Avatar_Root", m_stage.modelAnchor);
    // Two metres to the side of the anchor, turned to face the stage's camera.
    root.SetLocalPosition({-2, 0, 0});
    root.SetLocalEulerDegrees({0, 180, 0});
    auto* view = root.GetComponent<ModelView>();
    if (!view) {
        // The caller does not hold the root yet and could not remove it, so it is destroyed here
        // before the throw.
        root.GetScene().Destroy(root);
        throw std::logic_error("ModelCreate: template Avatar_Root has no ModelView");
    }
    return *view;
}

// Stores the ModelPoint before anything else, as the head and the appearance are both reached
// through it. A throw from here is caught by the calling route, which destroys the root.
void ModelCreate::M_setBody(ModelView& view, Node& body) {
    view.M_Model = body.GetComponent<ModelPoint>();
    if (!view.M_Model) throw std::logic_error(fmt::format("ModelCreate: template {} has no ModelPoint", body.Name()));
    M_addAnimator(body);
}

// Needs view.M_Model from M_setBody, and fills view.M_Face, which M_setAppearance uses without a
// check.
void ModelCreate::M_createHead(ModelView& view, const ModelIndex& index) {
    Node& head = M_instantiate(ModelRecipe::HeadName(index.m_HeadIndex), *view.M_Model->m_FacePoint);
    view.M_Face = head.GetComponent<FacePoint>();
    if (!view.M_Face) throw std::logic_error(fmt::format("ModelCreate: template {} has no FacePoint", head.Name()));
}

// Indices are put straight into asset names: body skin 2 loads Mat_BaseBodySkin_2 and face skin 5
// loads Mat_FaceSkin_5. Both M_Model and M_Face must be set by now.
void ModelCreate::M_setAppearance(ModelView& view, const ModelIndex& index) {
    ModelPoint& model = *view.M_Model;
    FacePoint& face = *view.M_Face;
    model.m_BodyRender->SetMaterial(
        OwnCopy(m_loader.Load<Material>(PathOf(fmt::format("Mat_BaseBodySkin_{}", index.m_BodySkinIndex)))));
    // Only the face's first material is the skin; the others (lashes, blush) stay.
    face.m_HeadRender->SetMaterial(
        OwnCopy(m_loader.Load<Material>(PathOf(fmt::format("Mat_FaceSkin_{}", index.m_FaceSkinIndex)))));

    Node& deco = *model.m_HeadDecorationsPoint;
    for (std::size_t i = 0; i < deco.ChildCount(); ++i) deco.GetScene().Destroy(*deco.Child(i));
    M_instantiate(fmt::format("Hair_{}", index.m_HairIndex), deco);

    const auto eyes = m_loader.Load<Material>(PathOf(fmt::format("Mat_Eyes_{}", index.m_EyesIndex)));
    // Both eyes of one character share their copy.
    const auto own = OwnCopy(eyes);
    for (MeshRenderer* r : face.m_EyesRenderers) r->SetMaterial(own);
}

// The index goes along with the view, so the facade is told what the character was made from.
void ModelCreate::M_register(ModelView& view, const ModelIndex& index) {
    m_modelFacade.SetView(index.m_Target, view, index);
}

// Used for bodies and separate garments alike. They all get the same controller, so one trigger
// hash means the same on each piece of a character.
void ModelCreate::M_addAnimator(Node& piece) {
    Animator* animator = piece.GetComponent<Animator>();
    // An Animator already on the template is kept and only given the controller; a second one is
    // not added.
    if (!animator) animator = &piece.AddComponent<Animator>();
    animator->SetController(nullptr);
    animator->SetController(m_controllerLoader.Load<AnimatorController>(PathOf(kAnimatorModel)));
    // With root motion on, movement in the clips shifts the piece's own node.
    animator->SetApplyRootMotion(true);
    // Added last, because ModelAnimator::Awake throws if the node has no Animator.
    piece.AddComponent<ModelAnimator>(m_eventBus, m_audio, m_random);
}
} // namespace atelier
