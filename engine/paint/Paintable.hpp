#pragma once
// Marks a node as paintable and receives the paint that brushes put on it: a stroke segment goes to
// every PaintableTexture of the node whose group is the brush's and whose material covers the hit.
#include "engine/paint/PaintBrush.hpp"
#include "engine/paint/SurfaceHit.hpp"
#include "engine/scene/Component.hpp"

#include <cstddef>
#include <vector>

namespace atelier {
class PaintableTexture;

class Paintable : public Component {
public:
    std::vector<PaintableTexture*> Textures() const;

    // Paints the segment between two hits on this node as one stroke when both lie on the same uv
    // island of a texture, else a stamp at `to` alone. Returns the number of texels changed.
    std::size_t Paint(const SurfaceHit& from, const SurfaceHit& to, const PaintBrush& brush);
    std::size_t Paint(const SurfaceHit& at, const PaintBrush& brush) { return Paint(at, at, brush); }

    // Both hits on this node, on one island of a texture the brush group paints.
    bool SameIsland(const SurfaceHit& a, const SurfaceHit& b, int group) const;
};
} // namespace atelier
