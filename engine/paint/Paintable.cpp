/*
 * Decides for each texture of the node whether a segment paints it and whether its two ends may be
 * joined. Nothing is kept between calls, so one segment can be a stroke on one texture and a
 * single stamp on another.
 */
#include "engine/paint/Paintable.hpp"

#include "engine/paint/PaintableTexture.hpp"
#include "engine/scene/Node.hpp"

namespace atelier {
std::vector<PaintableTexture*> Paintable::Textures() const {
    return GetNode().GetComponents<PaintableTexture>();
}

std::size_t Paintable::Paint(const SurfaceHit& from, const SurfaceHit& to, const PaintBrush& brush) {
    brush.Validate();
    // A `from` on another node is accepted; it just prevents joining.
    if (to.node != &GetNode()) return 0;
    std::size_t changed = 0;
    for (auto* texture : Textures()) {
        if (texture->Group() != brush.group || !texture->Covers(to.triangle)) continue;
        int island = texture->IslandOf(to.triangle);
        // The node test comes first because triangle numbers of different nodes are unrelated.
        // Without a topology both islands are AnyIsland, so the ends join.
        bool joined = from.node == to.node && texture->Covers(from.triangle) &&
                      texture->IslandOf(from.triangle) == island;
        changed += texture->Stamp(joined ? from.uv : to.uv, to.uv, island, brush).changed;
    }
    return changed;
}

bool Paintable::SameIsland(const SurfaceHit& a, const SurfaceHit& b, int group) const {
    if (a.node != &GetNode() || b.node != &GetNode()) return false;
    for (auto* texture : Textures()) {
        if (texture->Group() != group || !texture->Covers(a.triangle) || !texture->Covers(b.triangle))
            continue;
        if (texture->IslandOf(a.triangle) == texture->IslandOf(b.triangle)) return true;
    }
    return false;
}
} // namespace atelier
