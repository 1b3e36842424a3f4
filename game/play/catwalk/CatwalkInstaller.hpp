#pragma once
// What the catwalk puts into the main scene: its facade and the level builder's catwalk operation.
namespace atelier {
class Container;
class Scene;
struct StageRigObjects;

class CatwalkInstaller {
public:
    static void Install(Container& c, Scene& scene, StageRigObjects& stage);
};
} // namespace atelier
