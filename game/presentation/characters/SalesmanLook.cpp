/*
 * Adds a hat and a bow tie to a character's decoration points, each as one vertex-coloured mesh
 * built here. Dress looks for a child of that name first, so a second call adds nothing, and it
 * skips a piece whose point is null.
 */
#include "game/presentation/characters/SalesmanLook.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMeshes.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"

#include <string>

namespace atelier {
namespace {
constexpr Color kNavy{0.24f, 0.28f, 0.46f, 1}, kGold{0.96f, 0.80f, 0.45f, 1}, kBerry{0.78f, 0.30f, 0.44f, 1};

// A child already marked for destruction counts as absent, so a replacement can be added before
// the old one is gone.
bool Has(const Node& parent, std::string_view name) {
    for (const auto& c : parent.Children())
        if (c->Name() == name && !c->IsDestroyPending()) return true;
    return false;
}
} // namespace

void SalesmanLook::Dress(ModelPoint& point) {
    if (Node* head = point.m_HeadDecorationsPoint; head && !Has(*head, HatName)) {
        // Sits on the crown, a little back and tipped, wide enough that its brim hides the bun.
        RoomMeshBuilder b;
        b.Cylinder({0, 0, 0}, 0.15f, 0.012f, kNavy, 32);
        b.Cylinder({0, 0.012f, 0}, 0.098f, 0.028f, kGold, 28);
        // The parts stack without gaps: the brim ends at 0.012, the band at 0.012 + 0.028 = 0.040,
        // and the crown starts there.
        b.Cylinder({0, 0.040f, 0}, 0.096f, 0.10f, kNavy, 28);
        Node& hat = RoomKit::AddMesh(head->GetScene(), *head, std::string(HatName), b,
                                     CharacterMeshes::HeadCentre() + Vec3(0, 0.082f, -0.012f));
        hat.SetLocalEulerDegrees({-8, 0, 4});
    }
    if (Node* chest = point.m_ChestPoint; chest && !Has(*chest, BowTieName)) {
        // Two wings and a knot, at the collar above where a necklace would rest.
        RoomMeshBuilder b;
        b.SetTransform(glm::rotate(Mat4(1), glm::radians(12.0f), Vec3(0, 0, 1)));
        b.Box({-0.032f, 0, 0}, {0.05f, 0.034f, 0.014f}, kBerry);
        b.SetTransform(glm::rotate(Mat4(1), glm::radians(-12.0f), Vec3(0, 0, 1)));
        b.Box({0.032f, 0, 0}, {0.05f, 0.034f, 0.014f}, kBerry);
        // Without the reset the knot would take the right wing's tilt of -12 degrees.
        b.ResetTransform();
        b.Box({0, 0, 0.003f}, {0.02f, 0.024f, 0.016f}, kBerry);
        RoomKit::AddMesh(chest->GetScene(), *chest, std::string(BowTieName), b, Vec3(0, 0.075f, 0.012f));
    }
}
} // namespace atelier
