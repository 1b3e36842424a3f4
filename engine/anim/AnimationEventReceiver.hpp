#pragma once
// Components that answer animation events implement this. An event authored on a clip names an
// operation ("M_happy_1"); the animator hands it to every receiver on its own node, and each
// receiver acts on the names it knows and ignores the rest.
#include <string>
#include <string_view>

namespace atelier {
struct AnimationEventArgs {
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
    bool operator==(const AnimationEventArgs&) const = default;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view function, const AnimationEventArgs& args) = 0;
};
} // namespace atelier
