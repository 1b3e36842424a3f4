/*
 * Prepares the erasing step when the level builder reaches step code "5": first the customer's
 * garment, then the tool. The order matters, because EraseView::Setup creates its groups of bits
 * from the counters and materials that SetEraseCloth leaves in EraseFacade. CreateErase
 * instantiates the tool and runs Setup, which calls back into EndCreateErase to put the shredder
 * model in place. Initialize has to run before the builder reaches the step, since it plugs Build
 * in.
 */
#include "game/play/erase/EraseCreate.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/paint/AlphaCounter.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderingMode.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/erase/EraseFacade.hpp"
#include "game/play/erase/EraseView.hpp"
#include "game/play/paint/PaintCreate.hpp"
#include "game/play/paint/PaintableCloth.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_Material.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_EraseSettings.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
namespace {
// Prefers the ModelClass on the model's own node and falls back to one found below the cloth
// point. Null means neither exists; SetEraseCloth then ends up with no pieces and throws.
const ModelClass* ClothClass(const ModelView& view) {
    if (view.M_Model)
        if (auto* c = view.M_Model->GetNode().GetComponent<ModelClass>()) return c;
    return view.m_ClothPoint ? view.m_ClothPoint->GetComponentInChildren<ModelClass>(true) : nullptr;
}
} // namespace

EraseCreate::EraseCreate(AssetCache& cache, PhysicsWorld& physics, const Time& time, LevelCreate& levelCreate,
                         LevelFacade& levelFacade, ModelFacade& modelFacade, EraseFacade& facade,
                         Module_Material& material, StageRigObjects& stage, PlayerInputState& input,
                         const Module_LayerIndex& layers, const PlayProcessState_EraseSettings& settings)
    : m_cache(cache), m_physics(physics), m_time(time), m_levelCreate(levelCreate), m_levelFacade(levelFacade),
      m_modelFacade(modelFacade), m_facade(facade), m_material(material), m_stage(stage), m_input(input),
      m_layers(layers), m_settings(settings) {}

void EraseCreate::Initialize() {
    // The plugged function keeps a bare this, so this object must live as long as LevelCreate may
    // call it.
    m_levelCreate.Plug("5", [this](const std::vector<std::string>&) { Build(); });
}

std::string EraseCreate::M_where() const {
    return fmt::format("level {} entry {} \"{}\"", m_levelFacade.LevelReal(), m_levelFacade.NowStep(),
                       m_levelFacade.NowLevelConfig().StepStr);
}

void EraseCreate::Build() {
    SetEraseCloth();
    CreateErase();
}

// Collects the pieces before changing anything, so the throw for an empty garment leaves the
// facade's lists as they were. After that each piece adds one entry to both lists, which keeps
// index i the same piece in EraseRenderers and ChangeCounters.
void EraseCreate::SetEraseCloth() {
    ModelView& customer = m_modelFacade.RequireView(0);
    const ModelClass* cls = ClothClass(customer);
    std::vector<Node*> pieces;
    if (cls)
        for (Node* p : cls->m_ClothPaint)
            if (p && p->ActiveSelf() && p->GetComponent<SkinnedMeshRenderer>()) pieces.push_back(p);
    if (pieces.empty())
        throw std::runtime_error(fmt::format("erase: {}: the customer's garment has no piece to erase", M_where()));
    if (customer.M_SelfTransform) PaintCreate::TouchBody(*customer.M_SelfTransform, m_physics, m_layers.Model);
    // Cleared first so that a second build replaces the entries instead of adding to those of the
    // previous garment.
    m_facade.ChangeCounters.clear();
    m_facade.EraseRenderers.clear();
    for (Node* piece : pieces) {
        auto& renderer = *piece->GetComponent<SkinnedMeshRenderer>();
        // Must be asked before Prepare, which provides the paintable texture. A piece that already
        // has one skips the bake, so its tint is not applied twice.
        if (!piece->GetComponent<PaintableTexture>()) PaintableCloth::BakeTint(renderer);
        auto& texture = PaintableCloth::Prepare(*piece, m_layers.EraseCloth, m_physics);
        // Only the first material is made to fade, so the renderer needs at least one. The same
        // shared material goes into the facade, and from there onto the piece's bits.
        const std::shared_ptr<Material>& material = renderer.Materials().front();
        m_material.SetMaterialRenderingMode(*material, RenderingMode::Fade);
        material->EnableKeyword(NoWrapKeyword);
        material->EnableKeyword("_ALPHAPREMULTIPLY_ON");
        material->EnableKeyword("_EMISSION");
        // A counter left from an earlier build is reused, so the piece never gets a second one
        // here; Watch then points it at the current texture and mesh.
        auto* counter = piece->GetComponent<AlphaCounter>();
        if (!counter) counter = &piece->AddComponent<AlphaCounter>();
        counter->Watch(texture, renderer.DrawnMesh());
        m_facade.EraseRenderers.push_back(material);
        m_facade.ChangeCounters.push_back(counter);
    }
}

// Empties the tool holder, then instantiates the template there and attaches its view. Call it
// after SetEraseCloth, or Setup sees no pieces and lists no particle systems.
EraseView& EraseCreate::CreateErase() {
    m_levelCreate.ControlObjShowEffect();
    Node& tools = m_levelCreate.ControlObjs();
    Scene& scene = tools.GetScene();
    // Destroy only marks a child, so the count stays put and the index can run forward; children
    // already marked are passed over.
    for (std::size_t i = 0; i < tools.ChildCount(); ++i)
        if (!tools.Child(i)->IsDestroyPending()) scene.Destroy(*tools.Child(i));
    ResourceLoader loader(m_cache);
    Node& root = loader.Load<Prefab>(std::string("resources://") + BaseTemplate)->Instantiate(scene, &tools);
    root.SetLocalPosition(Vec3(0));
    auto& view = root.AddComponent<EraseView>(EraseView::Services{
        m_facade, m_physics, m_stage.mainCamera, m_time, m_input, m_layers, m_settings,
        Vec2(PaintCreate::ScreenWidth, PaintCreate::ScreenHeight)});
    // EndCreateErase runs inside Setup, once the named parts are found but before the painter is
    // wired.
    view.Setup([this](EraseView& v) { EndCreateErase(v); });
    return view;
}

// Needs mOnlyModel, which Setup fills before calling here. Old children are destroyed at once,
// from the last to the first, because the loop relies on the count falling with each removal.
void EraseCreate::EndCreateErase(EraseView& view) {
    Node& only = *view.mOnlyModel;
    Scene& scene = only.GetScene();
    while (only.ChildCount() > 0) scene.DestroyImmediate(*only.Child(only.ChildCount() - 1));
    ResourceLoader loader(m_cache);
    Node& model = loader.Load<Prefab>(std::string("resources://") + ModelTemplate)->Instantiate(scene, &only);
    model.SetLocalPosition(Vec3(0));
    // Two full turns and 8.5° about z: the designers' resting tilt of the shredder.
    model.SetLocalEulerDegrees(Vec3(3.832f, 168.294f, 728.508f));
    model.SetLocalScale(Vec3(0.75f));
}
} // namespace atelier
