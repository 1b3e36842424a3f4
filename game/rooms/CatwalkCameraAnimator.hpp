#pragma once
// Sits on the runway camera's node and drives the animation controller below it: "Idle" holds the
// opening view of the runway, "Play" follows the models down it. Added by CatwalkView.
#include "engine/scene/Component.hpp"

#include <string_view>

namespace atelier {
class Animator;

class CatwalkCameraAnimator final : public Component {
public:
    static constexpr std::string_view IdleTrigger = "Idle";
    static constexpr std::string_view PlayTrigger = "Play";

    void Idle() { M_trigger(IdleTrigger); }
    void Play() { M_trigger(PlayTrigger); }
    // The animator below the camera node (inactive children included); throws when there is none.
    Animator& CameraAnimator() const;

private:
    void M_trigger(std::string_view trigger);
};
} // namespace atelier
