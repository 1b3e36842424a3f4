/*
 * Builds the free cut's scissors in code: two blade clips, a controller that switches between
 * them, an empty assembly for the view and the visible pair that goes into it. The registered
 * factories run the builders when an asset is wanted. The clips address the blades by path from
 * the node with the Animator, so node names and hierarchy have to agree with those paths.
 */
#include "game/play/newcut/NewScissorAssets.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/tools/ScissorsModel.hpp"
#include "game/play/newcut/NewScissorView.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace atelier {
namespace {
constexpr const char* kController = "Controller_NewScissor";
// Used by the idle clip and by the freshly built model, so the blades do not jump when the
// animator takes over.
constexpr float kRestOpen = 14.0f;

// The blades turn by opposite angles, so the gap between them is twice `open`: 28 degrees at rest.
std::shared_ptr<AnimationClip> BladesClip(const char* name, bool snipping) {
    auto clip = std::make_shared<AnimationClip>(name);
    const std::string a = std::string(ScissorsModel::ModelName) + "/Blade_A";
    const std::string b = std::string(ScissorsModel::ModelName) + "/Blade_B";
    // Four snips a second, the same beat as the cut's own scissors.
    const int keys = snipping ? 8 : 1;
    for (int i = 0; i <= keys; ++i) {
        // Snipping puts its keys at 0, 1/32 and so on up to 8/32, which is one snip in a quarter
        // of a second. The resting clip has equal keys at 0 and 1.
        const float t = snipping ? float(i) / 32.0f : float(i);
        // The cosine swings `open` between 18 and 3: 18 at t = 0, 10.5 at 1/16, 3 at 1/8 and 18
        // again at 1/4. The first and last keys match, so the loop has no seam.
        const float open = snipping ? 3.0f + 15.0f * float(0.5 + 0.5 * std::cos(2 * 3.14159265 * 4.0 * t)) : kRestOpen;
        clip->AddEulerKey(a, t, Vec3(0, open, 0));
        clip->AddEulerKey(b, t, Vec3(0, -open, 0));
    }
    clip->SetLoop(true);
    return clip;
}

std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>(kController);
    c->AddParameter(std::string(NewScissorView::PlayParameter), AnimatorParameterType::Bool);
    c->AddState("Idle", BladesClip("NewScissor_Idle", false)).AddState("Snip", BladesClip("NewScissor_Snip", true));
    TransitionSpec toSnip;
    toSnip.conditions = {{std::string(NewScissorView::PlayParameter), ConditionMode::If}};
    toSnip.duration = 0.05f;
    // The transition leaves from any state, so without this the clip could start over again and
    // again while the bool stays on.
    toSnip.canTransitionToSelf = false;
    TransitionSpec toIdle;
    toIdle.conditions = {{std::string(NewScissorView::PlayParameter), ConditionMode::IfNot}};
    toIdle.duration = 0.1f;
    toIdle.canTransitionToSelf = false;
    c->AddTransition(AnimatorController::AnyStateName, "Snip", toSnip);
    c->AddTransition(AnimatorController::AnyStateName, "Idle", toIdle);
    c->SetDefaultState("Idle");
    return c;
}

// The particle node hangs beside the model under "All", so it follows the cut but not the model's
// own rest rotation. mAnimator stays null until the scissors are put in.
Node& BuildBase(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("NewScissor_Base", parent);
    auto& view = root.AddComponent<NewScissorView>();
    Node& all = scene.CreateNode("All", &root);
    Node& model = scene.CreateNode("Model", &all);
    Node& only = scene.CreateNode("OnlyModel", &model);
    Node& particle = scene.CreateNode("Particle", &all);
    view.mRoot = &root;
    view.mAll = &all;
    view.mModel = &model;
    view.mOnlyModel = &only;
    view.mParticle = &particle;
    return root;
}

Node& BuildScissors(Scene& scene, Node* parent, const std::shared_ptr<const AnimatorController>& controller) {
    Node& root = scene.CreateNode("NewScissor_1", parent);
    // Made on its side: the builder turns it -90 degrees about y, so the blades, along +x here,
    // point along the assembly's forward, which is the cut's direction when they are aligned.
    Node& model = ScissorsModel::Build(scene, &root);
    model.SetLocalEulerDegrees(Vec3(0, 90, 0));
    ScissorsModel::SetOpen(model, kRestOpen);
    // Sits on the root because the clip paths start below it and the builder looks for it there.
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(controller);
    return root;
}
} // namespace

void RegisterNewScissorAssets(AssetCache& cache) {
    cache.RegisterBuilt<AnimatorController>(kController, [] { return Controller(); });
    cache.RegisterBuilt<Prefab>("NewScissor_Base", [] {
        return std::make_shared<Prefab>("NewScissor_Base",
                                        [](Scene& scene, Node* parent) -> Node& { return BuildBase(scene, parent); });
    });
    cache.RegisterBuilt<Prefab>("NewScissor_1", [] {
        // The instances of this template share one controller, kept alive by the lambda's copy of
        // the pointer.
        std::shared_ptr<const AnimatorController> controller = Controller();
        return std::make_shared<Prefab>("NewScissor_1", [controller](Scene& scene, Node* parent) -> Node& {
            return BuildScissors(scene, parent, controller);
        });
    });
}
} // namespace atelier
