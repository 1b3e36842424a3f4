#pragma once
// Builds the character pieces as node trees, the way the templates of the same names look:
// "Avatar_Root" (ModelView with its three anchors), bodies "Female_Model_Old_1" /
// "Female_Model_New_1" (ModelPoint, a biped skeleton and the skinned body), the head
// "Female_Head_1" (FacePoint, head and eyes), hair "Hair_n" (HairIndex), separate garments
// "Clothes_Initial_n" / "Clothes_Finish_n" (their own skeleton, so they can run their own
// controller) and combined templates (body and garment in one, ModelPoint plus ModelClass).
// Every piece stands in the same space: feet on the origin, facing +z, her right at +x.
//
// Each piece comes in two forms: with the meshes handed in (the templates make their meshes once,
// when the asset is made, and every copy shares them) and without (meshes made here and kept for
// the process; handy for previews and tests).
//
// Assemble puts one whole character together for previews and tests; the game's own assembly
// instantiates the same pieces one by one, as templates.
#include "game/presentation/characters/BipedSkeleton.hpp"
#include "game/presentation/characters/GarmentMeshes.hpp"
#include "game/presentation/characters/GarmentStyle.hpp"

#include <memory>
#include <vector>

namespace atelier {
class Mesh;
class Node;
class Scene;
class ModelView;

// The head piece's three meshes.
struct HeadMeshes {
    std::shared_ptr<Mesh> head;
    std::shared_ptr<Mesh> eyeLeft;
    std::shared_ptr<Mesh> eyeRight;
    static HeadMeshes Make();
};

struct CharacterLook {
    int skin = 1;
    int hair = 1;
    int eyes = 1;
};

class CharacterBuilder {
public:
    static constexpr int BodyNumber = 1;
    static constexpr int HeadNumber = 1;

    static Node& AvatarRoot(Scene& scene, Node* parent = nullptr);
    // Skin 1 until the appearance is applied.
    static Node& Body(Scene& scene, Node* parent, BodyBuild build);
    static Node& Body(Scene& scene, Node* parent, BodyBuild build, std::shared_ptr<Mesh> bodyMesh);
    // Makes the head and hair meshes the copies of her built by code share (the cut's avatar), so the
    // first level's set-up does not pay for them; the start of the main scene calls it.
    static void WarmShared();
    static Node& Head(Scene& scene, Node* parent);
    static Node& Head(Scene& scene, Node* parent, const HeadMeshes& meshes);
    static Node& Hair(Scene& scene, Node* parent, int hairNumber);
    static Node& Hair(Scene& scene, Node* parent, int hairNumber, std::shared_ptr<Mesh> hairMesh);
    // A separate garment (not a combined number), in the given state. Cloth materials are made
    // for every copy: the painting steps draw on their textures.
    static Node& Garment(Scene& scene, Node* parent, int absoluteNumber, GarmentState state);
    static Node& Garment(Scene& scene, Node* parent, const GarmentStyle& style, const std::vector<GarmentPiece>& pieces);
    // A combined template: body and garment under one ModelPoint and ModelClass.
    static Node& Combined(Scene& scene, Node* parent, int absoluteNumber, GarmentState state);
    static Node& Combined(Scene& scene, Node* parent, const GarmentStyle& style, std::shared_ptr<Mesh> bodyMesh,
                          const std::vector<GarmentPiece>& pieces);

    // Root, body (or combined garment), head, separate garment, then skins, hair and eyes.
    // clothIndex follows the garment numbering: the sign picks initial (+) or finished (−).
    static ModelView& Assemble(Scene& scene, Node* parent, const CharacterLook& look, int clothIndex,
                               bool undone = false);
    // Body skin, face skin, hair (replacing whatever hair is there) and eye materials.
    static void ApplyLook(ModelView& view, const CharacterLook& look);
};
} // namespace atelier
