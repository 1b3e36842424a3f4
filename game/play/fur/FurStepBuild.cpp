/*
 * Holds the building blocks for setting up a fur step: growing a missing patch, clearing a holder
 * node and instancing tool prefabs with their models. It keeps no state; results go back as node
 * references or through the adopt callback, and the nodes belong to the scene tree they are put
 * in.
 */
#include "game/play/fur/FurStepBuild.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/types/CameraType.hpp"
#include "game/types/events/Event_CameraChange.hpp"

namespace atelier {
std::string FurStepBuild::EntryText(const std::vector<std::string>& fields) {
    std::string text;
    // The plus goes in only once there is text: {"10", "1_1"} gives "10+1_1", and an empty list
    // gives an empty string.
    for (const std::string& f : fields) text += (text.empty() ? "" : "+") + f;
    return text;
}

void FurStepBuild::DestroyChildren(Node& node) {
    for (const auto& child : node.Children())
        if (!child->IsDestroyPending()) node.GetScene().Destroy(*child);
}

int FurStepBuild::BodyPart(const LevelFacade& levelFacade) {
    const std::vector<int>& targets = levelFacade.TargetIndexes();
    return targets.empty() ? 0 : targets.front();
}

void FurStepBuild::GrowPatchIfNone(const Node* patch, const std::function<void(Node&)>& adopt, LevelCreate& levelCreate,
                                   LevelFacade& levelFacade, FurCreate& furCreate, EventBus& bus,
                                   const std::vector<std::string>& fields, const std::string& entry) {
    if (patch) return;
    // Has to run before the target list is read on the next line. If growing the patch throws,
    // neither the adoption nor the camera change happens.
    levelCreate.ResetTargetAndNeedIndex(fields);
    adopt(furCreate.M_preCreateFur(levelFacade.TargetIndexes(), entry));
    bus.Publish(Event_CameraChange{CameraType::Game_FurDefault, 0.3f});
}

Node& FurStepBuild::InstantiateTool(AssetCache& cache, Node& tools, const std::string& base) {
    ResourceLoader loader(cache);
    Node& root = loader.Load<Prefab>("resources://" + base)->Instantiate(tools.GetScene(), &tools);
    // Only the position is set; rotation and scale stay as the template built them.
    root.SetLocalPosition(Vec3(0));
    return root;
}

Node& FurStepBuild::PutModelIn(AssetCache& cache, Node& onlyModel, const std::string& name, const Vec3& at, const Vec3& euler,
                               float scale) {
    // Clearing comes before instancing, otherwise the new model would be destroyed with the old
    // one.
    DestroyChildren(onlyModel);
    ResourceLoader loader(cache);
    Node& model = loader.Load<Prefab>("resources://" + name)->Instantiate(onlyModel.GetScene(), &onlyModel);
    model.SetLocalPosition(at);
    model.SetLocalEulerDegrees(euler);
    model.SetLocalScale(Vec3(scale));
    return model;
}
} // namespace atelier
