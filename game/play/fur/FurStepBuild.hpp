#pragma once
// What the builders of the fur steps (shaving, gluing) share: the entry text for errors, the
// patch a step works on (the one she walked in with, or one grown when the step is built), the
// colliders its strands are reached by, and the tool templates put under the tools' parent with
// their models put in at their authored offsets.
#include "engine/core/Math.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <functional>
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class EventBus;
class FurCreate;
class LevelCreate;
class LevelFacade;
class PhysicsWorld;

struct FurStepBuild {
    static constexpr float StrandBox = 0.03f; // each strand's collider, a cube round its middle

    // The entry's fields as the level wrote them ("10+1_1").
    static std::string EntryText(const std::vector<std::string>& fields);
    static void DestroyChildren(Node& node);
    // The level's first target: the body part the patch is on (0 without one).
    static int BodyPart(const LevelFacade& levelFacade);

    // No patch was put on her before she walked in (`patch` null): the step grows its own now
    // (handed to `adopt`), and the camera comes in to the fur close-up the level did not start with.
    static void GrowPatchIfNone(const Node* patch, const std::function<void(Node&)>& adopt, LevelCreate& levelCreate,
                                LevelFacade& levelFacade, FurCreate& furCreate, EventBus& bus,
                                const std::vector<std::string>& fields, const std::string& entry);

    // Every strand of `fur` without a `Strand` collider gets one on the strands' layer (a box
    // round its middle), then `equip(hair)` adds the step's own component.
    template <class Strand, class Equip>
    static void EquipStrands(Node* fur, PhysicsWorld& physics, const Module_LayerIndex& layers, Equip equip) {
        if (!fur) return;
        std::vector<SkinnedMeshRenderer*> strands;
        fur->GetComponentsInChildren(strands, true);
        for (SkinnedMeshRenderer* r : strands) {
            Node& hair = r->GetNode();
            if (hair.GetComponent<Strand>()) continue;
            hair.SetLayer(layers.ColliderObj);
            hair.AddComponent<BoxCollider>(physics, Vec3(StrandBox), Vec3(0, FurStrandLength * 0.5f, 0));
            equip(hair);
        }
    }

    // The template `base` under `tools`, at its origin.
    static Node& InstantiateTool(AssetCache& cache, Node& tools, const std::string& base);
    // The model `name` in place of what `onlyModel` held, at its authored offset (`euler` in
    // degrees, uniform `scale`).
    static Node& PutModelIn(AssetCache& cache, Node& onlyModel, const std::string& name, const Vec3& at, const Vec3& euler,
                            float scale);
};
} // namespace atelier
