#pragma once
// The view on the template "NewScissor_Base": the scissors the player steers in the free cut.
// mRoot slides with the tools; mAll is the assembly that follows the cut; mModel carries the rest
// rotation of the model; mOnlyModel holds the scissors model "NewScissor_1", whose animation
// controller snips while its bool "Play" is on.
#include "engine/scene/Component.hpp"

#include <functional>
#include <string_view>

namespace atelier {
class Animator;
class NewScissorFacade;
class Node;
struct PlayProcessState_NewCutSettings;

class NewScissorView final : public Component {
public:
    static constexpr std::string_view PlayParameter = "Play";

    // --- authored on the template ---
    Node* mRoot = nullptr;
    Node* mAll = nullptr;
    Node* mModel = nullptr;
    Node* mOnlyModel = nullptr;
    Node* mParticle = nullptr;

    // --- run time ---
    Animator* mAnimator = nullptr;

    // Called by the level builder right after the template is made: hangs the view under the
    // tools' parent, registers it, puts the assembly in its rest pose and lets the builder put the
    // model in (`endCreate`, the builder's EndCreateNewScissor).
    void Setup(NewScissorFacade& facade, const PlayProcessState_NewCutSettings& settings, Node& toolsParent,
               const std::function<void(NewScissorView&)>& endCreate);

    void PlayAnimation();
    void StopAnimation();
    bool IsAnimationPlaying() const;

private:
    int m_playHash = 0;
};
} // namespace atelier
