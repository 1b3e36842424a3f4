#pragma once
// The free cut's services in the main scene: the player's scissors' facade, the builder, and the
// joystick panel's registration. The cut's timelines and stage objects are the cutting step's.
namespace atelier {
class Container;
class Scene;
struct StageRigObjects;

class NewCutInstaller {
public:
    static void Install(Container& c, Scene& scene, StageRigObjects& stage);
};
} // namespace atelier
