#pragma once
// The furniture pieces of the shop, built by code in the rooms' toon look. Each piece stands on
// its slot's floor point facing -z (the group faces the furniture camera), and is made of a few
// parts whose origins lie at their base, so that a part grows out of the floor when it appears.
#include <string_view>

namespace atelier {
class Node;
class Scene;

class FurniturePieces {
public:
    static Node& FoldedShelf(Scene& scene, Node* parent);
    static Node& TallShelf(Scene& scene, Node* parent);
    static Node& DressRack(Scene& scene, Node* parent);
    static Node& Plant(Scene& scene, Node* parent);
    static Node& BigPlant(Scene& scene, Node* parent);
    static Node& Rug(Scene& scene, Node* parent);
    static Node& FloorLamp(Scene& scene, Node* parent);
    static Node& Mirror(Scene& scene, Node* parent);
    static Node& GoldMirror(Scene& scene, Node* parent);
    static Node& Pouf(Scene& scene, Node* parent);
    static Node& Mannequin(Scene& scene, Node* parent);
    static Node& Sofa(Scene& scene, Node* parent);
    static Node& GrandSofa(Scene& scene, Node* parent);
    static Node& SideTable(Scene& scene, Node* parent);
    // The three groups of four slots, at the shop's furniture spots.
    static Node& Base(Scene& scene, Node* parent);
    // A short puff of sparkles where a part appears.
    static Node& UpgradeEffect(Scene& scene, Node* parent);
};
} // namespace atelier
