#pragma once
// The ironing step's services in the main scene: the iron's facade and the builder.
namespace atelier {
class Container;
class Scene;
struct StageRigObjects;

class IronInstaller {
public:
    static void Install(Container& c, Scene& scene, StageRigObjects& stage);
};
} // namespace atelier
