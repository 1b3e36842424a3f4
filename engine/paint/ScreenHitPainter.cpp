/*
 * Turns a moving screen point into paint on the surfaces under it. Update feeds StrokeTo or ends
 * the stroke; StrokeTo casts the new point and hands it with the remembered one to Segment, which
 * halves the gap recursively and paints the pieces in order.
 */
#include "engine/paint/ScreenHitPainter.hpp"

#include "engine/paint/DecalPainter.hpp"
#include "engine/scene/Node.hpp"

namespace atelier {
void ScreenHitPainter::SetLayerMask(std::uint32_t mask) {
    if (mask != m_layerMask) EndStroke(); // no segment from a point cast against other layers
    m_layerMask = mask;
}

void ScreenHitPainter::Update(float) {
    if (!m_pointer) return;
    if (auto p = m_pointer())
        StrokeTo(*p);
    else
        EndStroke();
}

void ScreenHitPainter::EndStroke() {
    m_hasLast = false;
    m_lastHit.reset();
    m_lastLife.reset();
}

std::optional<SurfaceHit> ScreenHitPainter::Cast(Vec2 point) {
    ++m_casts;
    auto hit = m_hit(point, m_layerMask);
    if (hit && !hit->node) hit.reset(); // nothing to paint on
    return hit;
}

void ScreenHitPainter::StrokeTo(Vec2 screenPoint) {
    m_casts = 0;
    auto* painter = GetNode().GetComponent<DecalPainter>();
    if (m_layerMask == 0 || !m_hit || !painter) {
        EndStroke();
        return;
    }
    // Segment would read the node of a destroyed hit. The stroke itself goes on from m_lastPoint,
    // as after a miss.
    if (m_lastHit && m_lastLife.expired()) m_lastHit.reset();
    Vec2 point = screenPoint + Vec2(0, -m_touchOffset); // screen y grows downwards
    auto hit = Cast(point);
    // A first cast that misses still opens the stroke, so the next hit is traced back towards the
    // silhouette.
    if (!m_hasLast) {
        if (hit) painter->Paint(*hit);
    } else {
        Segment(*painter, m_lastPoint, m_lastHit, point, hit, 0);
    }
    m_hasLast = true;
    m_lastPoint = point;
    m_lastHit = hit;
    m_lastLife = hit ? hit->node->LifeToken() : std::weak_ptr<const void>{};
}

// Paints from h0 (already painted) to h1.
void ScreenHitPainter::Segment(DecalPainter& painter, Vec2 p0, const std::optional<SurfaceHit>& h0, Vec2 p1,
                               const std::optional<SurfaceHit>& h1, int depth) {
    const bool sameIsland = h0 && h1 && painter.Joins(*h0, *h1);
    const float joinLimit = MaxJoinRadii * painter.Brush().radius;
    // Two misses are not split. A 12 pixel gap with a hit halves to 6, 3 and 1.5, where it stops.
    const bool canSplit = (h0 || h1) && depth < MaxSplits && glm::length(p1 - p0) > MinSplitPixels;
    // With radius 0.01 the join limit is 0.08 in uv; a longer jump is still joined once no split
    // is possible.
    if (sameIsland && (glm::length(h1->uv - h0->uv) <= joinLimit || !canSplit)) {
        painter.PaintSegment(*h0, *h1);
        return;
    }
    if (canSplit) {
        Vec2 mid = (p0 + p1) * 0.5f;
        auto hm = Cast(mid);
        Segment(painter, p0, h0, mid, hm, depth + 1);
        Segment(painter, mid, hm, p1, h1, depth + 1);
        return;
    }
    // h0 is already painted, so the unjoined end alone gets a stamp.
    if (h1) painter.Paint(*h1);
}
} // namespace atelier
