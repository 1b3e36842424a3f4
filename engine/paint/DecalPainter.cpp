/*
 * Holds a brush and applies it to the Paintable found on the node of a surface hit. Setters that
 * can receive a bad value change a copy and pass it through SetBrush, so a rejected value leaves
 * the current brush as it was.
 */
#include "engine/paint/DecalPainter.hpp"

#include "engine/paint/Paintable.hpp"
#include "engine/scene/Node.hpp"

#include <stdexcept>

#include <stdexcept>

namespace atelier {
namespace {
// Null for a hit without a node as well as for a node without a Paintable; the callers then paint
// nothing.
Paintable* PaintableOf(const SurfaceHit& hit) {
    return hit.node ? hit.node->GetComponent<Paintable>() : nullptr;
}
} // namespace

void DecalPainter::SetBrush(const PaintBrush& brush) {
    brush.Validate();
    m_brush = brush;
}

void DecalPainter::SetRadius(float uv) {
    PaintBrush b = m_brush;
    b.radius = uv;
    SetBrush(b);
}

void DecalPainter::SetHardness(float hardness) {
    PaintBrush b = m_brush;
    b.hardness = hardness;
    SetBrush(b);
}

void DecalPainter::SetBlendMode(PaintBlendMode mode, const Vec4& channels) {
    if (mode == PaintBlendMode::ReplaceWithTexture)
        throw std::invalid_argument(
            "paint: SetBlendMode(ReplaceWithTexture) needs the texture: use SetReplaceWithTexture");
    m_brush.mode = mode;
    m_brush.channels = channels;
    // Lets go of the pattern texture, which the colour modes do not use.
    m_brush.replaceTexture.reset();
}

void DecalPainter::SetReplaceWithTexture(const Color& color, std::shared_ptr<const Texture> texture,
                                         const Vec4& channels, Vec2 tiling) {
    PaintBrush b = m_brush;
    b.mode = PaintBlendMode::ReplaceWithTexture;
    b.color = color;
    b.replaceTexture = std::move(texture);
    b.channels = channels;
    b.tiling = tiling;
    SetBrush(b);
}

std::size_t DecalPainter::Paint(const SurfaceHit& at) {
    auto* target = PaintableOf(at);
    return target ? target->Paint(at, m_brush) : 0;
}

std::size_t DecalPainter::PaintSegment(const SurfaceHit& from, const SurfaceHit& to) {
    // The node of the later hit receives the stroke, even when the earlier hit lies on another
    // node.
    auto* target = PaintableOf(to);
    return target ? target->Paint(from, to, m_brush) : 0;
}

// True only when both hits are on the same node and its Paintable places them on one island for
// the brush's group.
bool DecalPainter::Joins(const SurfaceHit& a, const SurfaceHit& b) const {
    auto* target = PaintableOf(a);
    return target && a.node == b.node && target->SameIsland(a, b, m_brush.group);
}
} // namespace atelier
