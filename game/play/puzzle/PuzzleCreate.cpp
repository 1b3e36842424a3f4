/*
 * Puts a puzzle together in three stages: check, base, contents. Initialize hooks Build to step
 * code "7". Build first runs M_check, which throws before anything in the scene is touched, then
 * CreatePuzzle clears the previous puzzle, instantiates the base and registers its view in the
 * facade. EndCreatePuzzle hangs the outline and piece groups under the room's two anchors and
 * records them in the view together with their life tokens. Those tokens let the facade and the
 * next CreatePuzzle tell whether the groups still exist.
 */
#include "game/play/puzzle/PuzzleCreate.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/play/puzzle/PuzzleAssets.hpp"
#include "game/play/puzzle/PuzzleFacade.hpp"
#include "game/play/puzzle/PuzzleView.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/rooms/IRoomPuzzle.hpp"
#include "game/rooms/RoomView.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// Joins the fields with "+" for error messages, so "7" and "3" give "7+3". The separator depends
// on the text so far, so empty leading fields add no plus sign.
std::string EntryText(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& f : fields) text += (text.empty() ? "" : "+") + f;
    return text;
}
} // namespace

PuzzleCreate::PuzzleCreate(AssetCache& cache, TweenManager& tweens, PhysicsWorld& physics, LevelCreate& levelCreate,
                           LevelFacade& levelFacade, RoomFacade& roomFacade, PuzzleFacade& facade,
                           const Module_LayerIndex& layers, StageRigObjects& stage)
    : m_cache(cache), m_tweens(tweens), m_physics(physics), m_levelCreate(levelCreate), m_levelFacade(levelFacade),
      m_roomFacade(roomFacade), m_facade(facade), m_layers(layers), m_stage(stage), m_loader(cache) {}

void PuzzleCreate::Initialize() {
    m_levelCreate.Plug("7", [this](const std::vector<std::string>& fields) { Build(fields); });
}

// The first target of the level entry is the set number. The fallback 0 stands for an entry
// without targets, which M_check rejects before it asks for the number.
int PuzzleCreate::SetNumber() const {
    const auto& targets = m_levelFacade.TargetIndexes();
    return targets.empty() ? 0 : targets.front();
}

void PuzzleCreate::M_check(const std::vector<std::string>& fields) const {
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error(fmt::format("puzzle: level {} step {} \"{}\": {}", m_levelFacade.Level(), m_levelFacade.NowStep(),
                                             EntryText(fields), why));
    };
    // A pointer cast gives null both for a missing room view and for a room of another kind, so
    // one test covers both. EndCreatePuzzle relies on it: it dereferences the view and casts by
    // reference without checking again.
    if (!dynamic_cast<IRoomPuzzle*>(m_roomFacade.View())) fail("the puzzle room is not standing (the level must begin with the puzzle)");
    if (m_levelFacade.TargetIndexes().empty()) fail("no puzzle set: the targets (field 1) are empty");
    const int t = SetNumber();
    for (const char* prefix : {"Puzzle_Target_", "Puzzle_Control_", "Puzzle_Show_"}) {
        const std::string name = fmt::format("{}{}", prefix, t);
        // A template counts as present if it is already built in the cache or listed in the
        // database; the entry fails when neither knows it. For set 3 the names tried are
        // "Puzzle_Target_3", "Puzzle_Control_3" and "Puzzle_Show_3".
        if (!m_cache.HasBuilt<Prefab>(name) && !m_cache.Database().Contains(name)) fail(fmt::format("set {} has no template \"{}\"", t, name));
    }
}

void PuzzleCreate::Build(const std::vector<std::string>& fields) {
    M_check(fields);
    CreatePuzzle();
}

void PuzzleCreate::CreatePuzzle() {
    // What an earlier puzzle left in the tools' parent goes first.
    if (PuzzleView* old = m_facade.View) {
        // Cleared before the destruction, so the facade does not hand out objects that are on
        // their way out. The old view's OnDestroy then finds that it is no longer the registered
        // one and leaves the facade alone.
        m_facade.View = nullptr;
        // The two groups hang under the room's anchors, not under the view's node, so they need
        // their own destruction. An expired token means the group already went with its room and
        // the raw pointer must not be followed; a pending group needs no second request.
        if (!old->TargetLife.expired() && !old->TargetObjs->IsDestroyPending()) old->TargetObjs->GetScene().Destroy(*old->TargetObjs);
        if (!old->ControlLife.expired() && !old->ControlObjs->IsDestroyPending()) old->ControlObjs->GetScene().Destroy(*old->ControlObjs);
        if (!old->GetNode().IsDestroyPending()) old->GetNode().GetScene().Destroy(old->GetNode());
    }
    Node& parent = m_stage.controlObjs;
    Node& root = m_loader.Load<Prefab>("resources://Puzzle_Base")->Instantiate(parent.GetScene(), &parent);
    root.SetLocalPosition(Vec3(0));
    auto* view = root.GetComponent<PuzzleView>();
    if (!view) throw std::logic_error("puzzle: template \"Puzzle_Base\" has no PuzzleView");
    // Registered while both life tokens are still empty. Alive() is false until EndCreatePuzzle
    // has set the two of them, so the facade reports a count of 0 in the meantime.
    view->Register(m_facade);
    EndCreatePuzzle(*view);
}

void PuzzleCreate::EndCreatePuzzle(PuzzleView& view) {
    auto& room = dynamic_cast<IRoomPuzzle&>(*m_roomFacade.View());
    const int t = SetNumber();
    Scene& scene = view.GetNode().GetScene();

    Node& targets = m_loader.Load<Prefab>(fmt::format("resources://Puzzle_Target_{}", t))->Instantiate(scene, &room.PointTarget());
    // The group is removed again before the throw, and the view has not been told of it yet, so no
    // pointer to a destroyed node stays behind.
    if (targets.ChildCount() == 0) {
        scene.DestroyImmediate(targets);
        throw std::runtime_error(fmt::format("puzzle: level {}: set {} has no pieces (\"Puzzle_Target_{}\" is empty)",
                                             m_levelFacade.Level(), t, t));
    }
    view.TargetObjs = &targets;
    view.TargetLife = targets.LifeToken();
    auto outline = m_loader.Load<Material>("resources://Mat_PuzzleOutline");
    for (const auto& child : targets.Children())
        if (auto* r = child->GetComponent<Renderer>()) {
            // Each outline its own copy: only the one of the piece in the finger lights up.
            for (auto& m : r->Materials()) m = std::make_shared<Material>(*outline);
            r->SetCastShadows(false);
            r->SetReceiveShadows(false);
        }

    Node& pieces = m_loader.Load<Prefab>(fmt::format("resources://Puzzle_Control_{}", t))->Instantiate(scene, &room.PointPiece());
    pieces.SetLayer(m_layers.HandleObj);
    // The piece group takes over the outline group's local transform, so it sits relative to its
    // own anchor exactly as the outlines sit relative to theirs.
    pieces.SetLocalPosition(targets.LocalPosition());
    pieces.SetLocalRotation(targets.LocalRotation());
    pieces.SetLocalScale(targets.LocalScale());
    view.ControlObjs = &pieces;
    view.ControlLife = pieces.LifeToken();

    m_tweens.LocalMoveZ(room.Drawer(), DrawerOpenZ, DrawerOpenTime);

    for (const auto& child : pieces.Children()) {
        child->SetLayer(m_layers.HandleObj);
        // The collider makes a piece something that can be hit. Its enabled flag also marks the
        // piece as still loose: PuzzleAutoplay picks the first piece whose collider is on.
        child->AddComponent<BoxCollider>(m_physics);
        if (auto* r = child->GetComponent<Renderer>())
            for (auto& m : r->Materials()) {
                // Copied before the shader and keywords change, so the changes stay with this
                // piece and do not reach other users of the same material.
                m = std::make_shared<Material>(*m);
                m->SetShader(std::string(PuzzleStartShader));
                m->EnableKeyword(ToonKeywords::Emission);
                m->EnableKeyword(ToonKeywords::NoWrappedLight);
                m->EnableKeyword(ToonKeywords::SmoothnessFromAlbedoAlpha);
            }
    }
}
} // namespace atelier
