#pragma once
// The view on the template "Iron_Base": mRoot slides with the tools; mAll follows the finger while
// the iron is held; mModel carries the model's rest rotation; mOnlyModel holds the iron model
// "Iron_1" and is what the idle shake turns; mHitScreen paints under the sole; mParticle has three
// children: 0 the steam while ironing, 1 a jet of steam, 2 the drip at rest.
#include "engine/scene/Component.hpp"

#include <functional>

namespace atelier {
class IronFacade;
class Node;
class ScreenHitPainter;
struct PlayProcessState_IronSettings;

class IronView final : public Component {
public:
    // --- authored on the template ---
    Node* mRoot = nullptr;
    Node* mAll = nullptr;
    Node* mModel = nullptr;
    Node* mOnlyModel = nullptr;
    ScreenHitPainter* mHitScreen = nullptr;
    Node* mParticle = nullptr;

    // Called by the level builder right after the template is made: hangs the view under the
    // tools' parent, registers it, puts the iron in its rest pose, lets the builder put the model in
    // (`endCreate`, the builder's M_endCreateIron) and sets the painter's touch offset to 5 % of the
    // screen height.
    void Setup(IronFacade& facade, const PlayProcessState_IronSettings& settings, Node& toolsParent,
               float screenHeight, const std::function<void(IronView&)>& endCreate);

    // A child of mParticle (0 steam, 1 jet, 2 drip), or null.
    Node* Particle(int index) const;
    // Plays or stops every particle system under that child.
    void PlayParticles(int index, bool play) const;
    void RestartParticles(int index) const;
};
} // namespace atelier
