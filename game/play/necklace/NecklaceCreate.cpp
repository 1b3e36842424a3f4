/*
 * Builds the necklace scene when the level creator reaches step code "6". The entry is checked
 * against the room and the templates, the previous necklace is cleared, the rope is set up, and
 * then one timed pour per spawn point drops gems into the scene. The facade is the shared record:
 * the rope registers there as View, new gems join Pearls, and the clearing step reads both to know
 * what to destroy.
 */
#include "game/play/necklace/NecklaceCreate.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/play/necklace/MakeNecklaceView.hpp"
#include "game/play/necklace/NecklaceAssets.hpp"
#include "game/play/necklace/SinglePearlView.hpp"
#include "game/presentation/JewelMesh.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/rooms/IRoomMakeNecklace.hpp"
#include "game/rooms/RoomView.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_MakeNecklaceSettings.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// The fields are joined with plus signs for error messages: "1", "2" and "3" become "1+2+3".
std::string EntryText(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& f : fields) text += (text.empty() ? "" : "+") + f;
    return text;
}
} // namespace

NecklaceCreate::NecklaceCreate(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AssetCache& cache,
                               PhysicsWorld& physics, AudioPlayer& audio, Random& random, LevelCreate& levelCreate,
                               LevelFacade& levelFacade, RoomFacade& roomFacade, MakeNecklaceFacade& facade,
                               const PlayProcessState_MakeNecklaceSettings& settings, const Module_LayerIndex& layers,
                               StageRigObjects& stage)
    : m_bus(bus), m_scheduler(scheduler), m_tweens(tweens), m_cache(cache), m_physics(physics), m_audio(audio),
      m_random(random), m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_roomFacade(roomFacade),
      m_facade(facade), m_settings(settings), m_layers(layers), m_stage(stage), m_loader(cache) {}

// The pours run as member coroutines and use this object after each wait, so they are ended before
// its members go.
NecklaceCreate::~NecklaceCreate() { m_pouring.Clear(); }

void NecklaceCreate::Initialize() {
    // The callback captures this, so the builder has to stay alive for as long as the level
    // creator may call it.
    m_levelCreate.Plug("6", [this](const std::vector<std::string>& fields) { Build(fields); });
}

// Throws with level, step and entry text on the first problem found. It changes nothing, so a
// refused entry leaves the previous necklace standing.
void NecklaceCreate::M_check(const std::vector<std::string>& fields) const {
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error(fmt::format("necklace: level {} step {} \"{}\": {}", m_levelFacade.Level(),
                                             m_levelFacade.NowStep(), EntryText(fields), why));
    };
    // The cast gives null both for a missing room view and for a room without the necklace
    // interface, so one test covers the two.
    auto* room = dynamic_cast<IRoomMakeNecklace*>(m_roomFacade.View());
    if (!room) fail("the necklace room is not standing (the level must begin with the necklace)");
    const std::vector<int>& needs = m_levelFacade.NeedIndexes();
    if (needs.empty()) fail("no gem kinds: the needs (field 2) are empty");
    for (int n : needs)
        if (!m_cache.HasBuilt<Prefab>(PearlPrefix + std::to_string(n)) && !m_cache.Database().Contains(PearlPrefix + std::to_string(n)))
            fail(fmt::format("gem {} has no template \"{}{}\"", n, PearlPrefix, n));
    // Two gem kinds in a room with five points make two piles; at twelve per pile that is 24 gems,
    // and 25 targets would be refused.
    const std::size_t piles = std::min(needs.size(), room->PointsCreatePearl().size());
    const std::size_t poured = piles * PearlsPerPoint;
    const std::size_t wanted = m_levelFacade.TargetIndexes().size();
    if (wanted == 0) fail("no gems asked for: the targets (field 1) are empty");
    if (wanted > poured) fail(fmt::format("{} gems asked for, but only {} are poured ({} per spawn point)", wanted, poured, PearlsPerPoint));
}

// The order matters: CreateRope clears the old gems, so running it after CreatePearl would stop
// the new pours and delete what they had made.
void NecklaceCreate::Build(const std::vector<std::string>& fields) {
    M_check(fields);
    CreateRope();
    CreatePearl();
}

void NecklaceCreate::M_clearPrevious() {
    // Gems of an earlier necklace still lying on the table would be poured over.
    m_pouring.Clear();
    // Raised after the pours have stopped and before the old objects are destroyed.
    ++m_facade.Generation;
    // The loop walks a copy because Forget erases from Pearls, which would invalidate the
    // iteration if destroying a gem led to it.
    const std::vector<SinglePearlView*> old = m_facade.Pearls;
    for (SinglePearlView* g : old)
        if (!g->GetNode().IsDestroyPending()) g->GetNode().GetScene().Destroy(g->GetNode());
    m_facade.Pearls.clear();
    m_facade.PearlOnRope.clear();
    if (MakeNecklaceView* old = m_facade.View) {
        // A rope that never reached a customer (the step was left unfinished).
        Node& node = old->GetNode();
        // View is emptied before the node is destroyed, so the old rope's OnDestroy no longer
        // finds itself registered and leaves the facade alone.
        m_facade.View = nullptr;
        if (!node.IsDestroyPending()) node.GetScene().Destroy(node);
    }
}

void NecklaceCreate::CreateRope() {
    M_clearPrevious();
    // The reference cast would throw on a wrong room; M_check has already ruled that out when the
    // call comes through Build.
    auto& room = dynamic_cast<IRoomMakeNecklace&>(*m_roomFacade.View());
    Node& point = room.PointRope();
    Node& root = m_loader.Load<Prefab>(std::string("resources://") + RopeTemplate)->Instantiate(point.GetScene(), &point);
    auto* view = root.GetComponent<MakeNecklaceView>();
    if (!view) throw std::logic_error("necklace: template \"Rope\" has no MakeNecklaceView");
    // Setup makes this rope the facade's View and empties PearlOnRope, so it has to follow the
    // clearing of the old rope.
    view->Setup(m_facade, m_physics, m_layers, m_scheduler, point);
    m_facade.m_SuccessCount = static_cast<int>(m_levelFacade.TargetIndexes().size());
}

void NecklaceCreate::CreatePearl() {
    auto& room = dynamic_cast<IRoomMakeNecklace&>(*m_roomFacade.View());
    const std::vector<int>& needs = m_levelFacade.NeedIndexes();
    const std::vector<Node*>& points = room.PointsCreatePearl();
    // One pile per spawn point that has a gem kind; needs beyond the points have nowhere to go.
    const std::size_t piles = std::min(needs.size(), points.size());
    for (std::size_t i = 0; i < piles; ++i) {
        const int number = needs[i];
        auto prefab = m_loader.Load<Prefab>(fmt::format("resources://{}{}", PearlPrefix, number));
        // The pours run side by side. Gems are parented to controlObjs, so its token goes to the
        // scheduler, while the spawn point's token is tested inside PourIE.
        m_pouring += m_scheduler.Start(PourIE(prefab, number, points[i], points[i]->LifeToken()), m_stage.controlObjs.LifeToken());
    }
}

// The template is held by a shared pointer taken by value, which keeps it alive across the waits.
// The spawn node is a bare pointer and is used only after its token has been tested.
Sequence NecklaceCreate::PourIE(std::shared_ptr<const Prefab> prefab, int number, Node* spawn,
                                std::weak_ptr<const void> spawnLife) {
    for (int k = 0; k < PearlsPerPoint; ++k) {
        if (spawnLife.expired()) co_return;
        CreateOnePearl(*prefab, number, *spawn);
        // The wait comes after the gem, so the first one drops at once; with twelve gems at 0.05 s
        // the last appears after about 0.55 s.
        co_await m_scheduler.Wait(PearlInterval);
    }
}

// Puts together one gem: node, scale, colliders, body and view, in that order, since the view
// takes the body and a collider. Returns the view, which the scene node owns as its component.
SinglePearlView& NecklaceCreate::CreateOnePearl(const Prefab& prefab, int number, Node& spawn) {
    Node& parent = m_stage.controlObjs;
    Node& gem = prefab.Instantiate(parent.GetScene(), &parent);
    gem.SetLayer(m_layers.HandleObj);
    gem.SetPosition(spawn.Position());
    gem.SetLocalScale(Vec3(PearlScale));
    // Long gems are modelled short along the first child's z, the axis on the thread. Only that
    // axis is set, so the gem gets longer without getting thicker, and this happens before the
    // child receives its collider.
    if (number > LongPearlFrom && gem.ChildCount() > 0) {
        Node& first = *gem.Child(0);
        Vec3 s = first.LocalScale();
        s.z = LongPearlStretch;
        first.SetLocalScale(s);
    }
    Collider* firstCollider = nullptr;
    for (const auto& child : gem.Children()) {
        child->SetLayer(m_layers.HandleObj);
        auto& collider = child->AddComponent<MeshCollider>(m_physics);
        collider.SetConvex(true);
        // A child without a renderer or mesh still gets a collider, but no hull is assigned to it.
        if (auto* r = child->GetComponent<MeshRenderer>(); r && r->GetMesh()) collider.SetMesh(JewelMesh::SupportHull(*r->GetMesh()));
        if (!firstCollider) firstCollider = &collider;
    }
    // The view is bound to the first child's collider, so a template without children cannot be
    // used.
    if (!firstCollider) throw std::logic_error(fmt::format("necklace: template \"{}{}\" has no children to hold", PearlPrefix, number));
    auto& body = gem.AddComponent<Rigidbody>(m_physics);
    body.SetMass(PearlMass);
    body.SetDrag(PearlDrag);
    // A tiny push with a random sideways part keeps gems from the same point from falling in one
    // column: draws of 0.5 and -0.2 give (0.005, 0.01, -0.002).
    body.AddForce(Vec3(m_random.Range(-1.0f, 1.0f), 1.0f, m_random.Range(-1.0f, 1.0f)) * 0.01f);
    // A template without a PearlShape counts as one link long; the 900s carry a length of 3.
    const auto* shape = gem.GetComponent<PearlShape>();
    auto& view = gem.AddComponent<SinglePearlView>(
        SinglePearlView::Services{m_facade, m_settings, m_layers, m_physics, m_scheduler, m_tweens, m_audio, m_bus, m_random},
        shape ? shape->Length : 1);
    view.Bind(body, *firstCollider);
    // The gem joins the list only once it is bound, so whoever walks Pearls meets finished gems.
    m_facade.Pearls.push_back(&view);
    return view;
}
} // namespace atelier
