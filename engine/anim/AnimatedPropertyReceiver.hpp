#pragma once
// Components whose floats clips and timelines may drive implement this. A property curve names a
// node path and a property; on that node the built-in properties are tried first (see
// AnimationBindings), then each receiver until one accepts the name.
#include <string_view>

namespace atelier {
class AnimatedPropertyReceiver {
public:
    virtual ~AnimatedPropertyReceiver() = default;
    // True when this component owns the property and took the value.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};
} // namespace atelier
