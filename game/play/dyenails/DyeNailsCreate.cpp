/*
 * Builds the trim stage in two halves joined by a callback. CreateDyeNails empties the room's
 * anchors, retires the previous view and instantiates the step's root; the view's Setup then
 * resets the facade and calls EndCreateDyeNails, which places the old nail and the drill and adds
 * their physics parts. The order matters, because DyeNailsFacade finds the pieces by child
 * position under the nail anchor, so leftovers there would be counted in their place. Templates
 * that lack the expected component or children raise a logic_error.
 */
#include "game/play/dyenails/DyeNailsCreate.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/dyenails/DyeNailsAssets.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"
#include "game/play/dyenails/DyeNailsView.hpp"
#include "game/play/dyenails/NailPieceCollider.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/rooms/IRoomDyeNails.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <stdexcept>

namespace atelier {
DyeNailsCreate::DyeNailsCreate(AssetCache& cache, LevelCreate& levelCreate, DyeNailsFacade& facade,
                               StageRigObjects& stage, PhysicsWorld& physics, SequenceScheduler& scheduler,
                               EventBus& bus, Random& random, const Module_LayerIndex& layers)
    : m_loader(cache), m_levelCreate(levelCreate), m_facade(facade), m_stage(stage), m_physics(physics),
      m_scheduler(scheduler), m_bus(bus), m_random(random), m_layers(layers) {}

// The plugged callback holds this, so the builder must outlive any use of the hook; the step's
// text fields are ignored here.
void DyeNailsCreate::PlugInto(LevelCreate& levelCreate) {
    levelCreate.Plug("8", [this](const std::vector<std::string>&) { CreateDyeNails(); });
}

Node& DyeNailsCreate::M_instantiate(const char* name, Node& parent) {
    auto prefab = m_loader.Load<Prefab>(std::string("resources://") + name);
    return prefab->Instantiate(parent.GetScene(), &parent);
}

void DyeNailsCreate::M_clearAnchors() {
    IRoomDyeNails& room = m_facade.Room();
    for (Node* anchor : {&room.PointNail(), &room.PointNailClean(), &room.PointNailBrush()}) {
        Scene& scene = anchor->GetScene();
        // At once, so that the new old nail is the anchor's first child when the pieces are counted.
        while (anchor->ChildCount() > 0) scene.DestroyImmediate(*anchor->Child(anchor->ChildCount() - 1));
    }
    Renderer& nails = room.HandNailsRenderer();
    // The first visit to a room records its front material; on later visits that material is put
    // back, undoing the polish StepThreeIE applied. A renderer without materials leaves
    // m_handNails null and nothing is restored.
    if (m_handNailsRoom != &room) {
        m_handNailsRoom = &room;
        m_handNails = nails.Materials().empty() ? nullptr : nails.Materials().front();
    } else if (m_handNails) {
        nails.SetMaterial(m_handNails);
    }
    // Undoes the z offset and tilt the polish stage leaves on the anchor, which would otherwise
    // carry over into the next nail.
    Vec3 brush = room.PointNailBrush().LocalPosition();
    brush.z = 0;
    room.PointNailBrush().SetLocalPosition(brush);
    room.PointNailBrush().SetLocalRotation(Quat(1, 0, 0, 0));
}

void DyeNailsCreate::CreateDyeNails() {
    M_clearAnchors();
    if (m_facade.View) {
        Node& old = m_facade.View->GetNode();
        if (!old.IsDestroyPending()) old.GetScene().Destroy(old);
        m_facade.View = nullptr;
    }
    Node& root = M_instantiate(DyeNailsAssets::BaseName, m_stage.mainObjs);
    auto* view = root.GetComponent<DyeNailsView>();
    if (!view) throw std::logic_error(std::string("nail dyeing: template \"") + DyeNailsAssets::BaseName + "\" has no DyeNailsView");
    view->Setup(m_stage.mainObjs, m_facade, [this] { EndCreateDyeNails(); });
}

void DyeNailsCreate::EndCreateDyeNails() {
    IRoomDyeNails& room = m_facade.Room();
    // Both keep the local pose their template's root was built with.
    Node& broken = M_instantiate(DyeNailsAssets::BreakName, room.PointNail());
    Node* pieces = broken.Child(0);
    if (!pieces || pieces->ChildCount() == 0)
        throw std::logic_error(std::string("nail dyeing: template \"") + DyeNailsAssets::BreakName +
                               "\" has no pieces under its first child");
    for (const auto& piece : pieces->Children())
        piece->AddComponent<NailPieceCollider>(
            NailPieceCollider::Services{m_physics, m_scheduler, m_bus, m_random, m_facade, m_layers.ColliderObj});

    Node& clean = M_instantiate(DyeNailsAssets::CleanName, room.PointNailClean());
    // The child order is a contract with PlayProcessState_DyeNails::Update, which turns the
    // drill's child 1 as well.
    Node* spin = clean.Child(1);
    if (!spin) throw std::logic_error(std::string("nail dyeing: template \"") + DyeNailsAssets::CleanName + "\" has no second child to spin");
    // The grip is what a finger presses; the band is what trims.
    clean.SetLayer(m_layers.HandleObj);
    clean.AddComponent<BoxCollider>(m_physics, DyeNailsAssets::GripSize, DyeNailsAssets::GripCentre);
    // NailPieceCollider reacts only to this layer, and the press ray in M_onTouchDown only to
    // HandleObj, so the two layers must not be swapped.
    spin->SetLayer(m_layers.ColliderObj);
    spin->AddComponent<SphereCollider>(m_physics, DyeNailsAssets::BandReach);
}
} // namespace atelier
