#pragma once
// What the shaving and gluing steps share on the customer: the hair patch put on her before she
// walks in (or, for a fur step that is not the level's first, when the step is built), the colliders
// she is grabbed by, and the close-up around the body part.
//
// A body part or fur index that does not exist stops the level with a FurError that names the
// level and its entry: the customer must never walk in without her patch, or stand invisible.
#include "engine/core/Math.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class LevelFacade;
class ModelFacade;
class ModelView;
class Node;
class PhysicsWorld;
struct Module_LayerIndex;

class FurError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FurCreate {
public:
    FurCreate(AssetCache& cache, PhysicsWorld& physics, ModelFacade& modelFacade, LevelFacade& levelFacade,
              Module_LayerIndex& layers);

    // The patch of the target list (body part, hair kind) under the customer's bone, coloured by
    // her hair number. `entry` names the step entry in errors.
    Node& M_preCreateFur(const std::vector<int>& targets, const std::string& entry);
    // The bone of that name under her body node (recursive, exact comparison), or null.
    Node* M_getFurParent(const std::string& bone) const;
    // "_Color" of the material of every skinned renderer under `node`.
    static void M_setFurColor(Node& node, const Color& color);

    // The close-up: her own collider goes, the body and head get touch colliders on the Model
    // layer, and she is placed by the body part's table row.
    void M_setModel(int bodyPart, const std::string& entry);
    // Back from the close-up: local position zero, rotation (0, 180, 0), scale 1.
    static void M_resetModelLocation(ModelView& view);

    // The hair number of the current level's character ("skin_hair_eyes").
    int HairNumber() const;

private:
    void M_requireBodyPart(int bodyPart, const std::string& entry) const;
    [[noreturn]] void M_fail(const std::string& entry, const std::string& why) const;

    AssetCache& m_cache;
    PhysicsWorld& m_physics;
    ModelFacade& m_modelFacade;
    LevelFacade& m_levelFacade;
    Module_LayerIndex& m_layers;
};
} // namespace atelier
