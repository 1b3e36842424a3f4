#pragma once
// The scissors: two polished blades crossing at a gold screw, each ending in a pastel ring. The
// model's origin is the screw, where the blades meet the cloth; the blades point along +z and open
// in the x-z plane, "Blade_A" turning by +angle and "Blade_B" by -angle about y.
#include <string>

namespace atelier {
class Node;
class Scene;

class ScissorsModel {
public:
    static constexpr const char* ModelName = "Scissors_Model";
    static constexpr float Length = 0.19f; // tip to the back of the rings, metres

    static Node& Build(Scene& scene, Node* parent);
    // Opens the blades by `degrees` each side of closed.
    static void SetOpen(Node& model, float degrees);
};
} // namespace atelier
