#pragma once
// Sizes its node to the node's preferred size (a row's content, a text's extent) along the axes it
// is told to; switched off, the node keeps the size it was given last.
#include "engine/scene/Component.hpp"

namespace atelier {
enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    ContentSizeFitter(FitMode horizontal = FitMode::PreferredSize, FitMode vertical = FitMode::Unconstrained)
        : horizontalFit(horizontal), verticalFit(vertical) {}
    FitMode horizontalFit;
    FitMode verticalFit;
};
} // namespace atelier
