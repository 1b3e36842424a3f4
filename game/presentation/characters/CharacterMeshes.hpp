#pragma once
// The character's geometry, made in code: the body skinned to the biped rig, the head with its two
// eyes (separate small meshes for "Mat_Eyes_n"), and hair styles 1–6. Body meshes are in the body
// piece's space (feet on the origin, facing +z); head, eyes and hair in the head bone's space,
// where they hang from "Bip001 Head".
#include "engine/render/Mesh.hpp"
#include "game/presentation/characters/BipedSkeleton.hpp"
#include "game/presentation/characters/LoftBuilder.hpp"
#include <memory>
#include <string>
#include <vector>

namespace atelier {
// The side in a biped bone's name: "R" for a positive side, "L" for a negative one.
inline std::string BoneSide(float side) { return side > 0 ? "R" : "L"; }

enum class HairStyle { Bob = 1, LongStraight = 2, Ponytail = 3, Bun = 4, Curly = 5, Pixie = 6 };

class CharacterMeshes {
public:
    static constexpr int HairStyleCount = 6;
    // Skinned: bone indices count the bones of BipedSkeleton::Definitions(shape) in order.
    static std::shared_ptr<Mesh> Body(const BodyShape& shape);
    static std::shared_ptr<Mesh> Head();
    // side: +1 her right eye (+x), -1 her left.
    static std::shared_ptr<Mesh> Eye(float side);
    // hairNumber 1..6; anything else throws naming it.
    static std::shared_ptr<Mesh> Hair(int hairNumber);
    // A point on the skin of the head, in the head bone's space (theta from the crown, phi around
    // from the face); garments and hair fit themselves to it.
    static Vec3 HeadSurface(float theta, float phi);
    static Vec3 HeadCentre();
    // The torso's key rings (hips to shoulders, then its rounded top) and one ring at a height
    // above the pelvis bone, interpolated; clothes are cut around these.
    static std::vector<TubeKey> TorsoKeys(const BodyShape& shape);
    static TubeKey TorsoAt(const BodyShape& shape, float heightAbovePelvis);
    // How tall the dome over the shoulders is, in shoulder half-widths.
    static constexpr float ShoulderDome = 0.55f;
};
} // namespace atelier
