#pragma once
// The glue gun: the nodes the gluing step moves. mRoot slides in and out, mAll follows the finger,
// mModel keeps its own start rotation, mOnlyModel holds the gun's model, mParticle its particle
// systems (first the drop of glue at the nozzle, then the spray) and mCamera the glue camera.
#include "engine/scene/Component.hpp"

namespace atelier {
class LevelFacade;
class Node;
class StickyCreate;
class StickyFacade;
struct PlayProcessState_StickySettings;

class StickyView final : public Component {
public:
    Node* mRoot = nullptr;
    Node* mAll = nullptr;
    Node* mModel = nullptr;
    Node* mOnlyModel = nullptr;
    Node* mParticle = nullptr;
    Node* mCamera = nullptr;

    // The set-up on creation: under the tools' parent, registered in the facade, at its start pose,
    // then the builder's end operation puts the gun's model in and places the glue camera.
    void Setup(StickyFacade& facade, const PlayProcessState_StickySettings& settings, StickyCreate& create,
               LevelFacade& levelFacade, Node& toolsParent);
};
} // namespace atelier
