#pragma once
// What the cutting step puts into the main scene: the timeline facade node, the cut's own camera
// and pivot objects, and the level builder's cutting operations.
namespace atelier {
class Container;
class Scene;
struct StageRigObjects;

class CutInstaller {
public:
    static void Install(Container& c, Scene& scene, StageRigObjects& stage);
};
} // namespace atelier
