#pragma once
// Clips the node's subtree to its rect (on screen), for drawing and for touches: a reel that
// scrolls behind a frame, a grid that must not spill over its card.
#include "engine/scene/Component.hpp"

namespace atelier {
class RectMask : public Component {};
} // namespace atelier
