#pragma once
// The anchors of the nail close-up: the hand, the finger being done, the anchors of the nail, the
// cleaning tool and the brush, and the renderer of the hand's nails (which takes the new polish
// when the step ends).
namespace atelier {
class Node;
class Renderer;

class IRoomDyeNails {
public:
    virtual ~IRoomDyeNails() = default;
    virtual Node& Hand() const = 0;
    virtual Node& Finger() const = 0;
    virtual Node& PointNail() const = 0;
    virtual Node& PointNailClean() const = 0;
    virtual Node& PointNailBrush() const = 0;
    virtual Renderer& HandNailsRenderer() const = 0;
};
} // namespace atelier
