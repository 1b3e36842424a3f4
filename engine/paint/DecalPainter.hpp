#pragma once
// The brush a painter tool carries: colour, blend mode (colour, or a texture in replace mode), radius,
// hardness and group. A ScreenHitPainter on the same node decides where it paints.
#include "engine/paint/PaintBrush.hpp"
#include "engine/paint/SurfaceHit.hpp"
#include "engine/scene/Component.hpp"

#include <cstddef>
#include <memory>

namespace atelier {
class DecalPainter : public Component {
public:
    const PaintBrush& Brush() const { return m_brush; }
    // Replaces the whole brush (checked).
    void SetBrush(const PaintBrush& brush);

    void SetColor(const Color& c) { m_brush.color = c; }
    const Color& GetColor() const { return m_brush.color; }
    // Radius in uv (fraction of the texture width), above 0.
    void SetRadius(float uv);
    // 0 (soft from the centre) .. 1 (hard edge).
    void SetHardness(float hardness);
    void SetGroup(int group) { m_brush.group = group; }
    // Colour modes: AlphaBlend or Replace, with the paint colour and channel weights.
    void SetBlendMode(PaintBlendMode mode, const Vec4& channels = Vec4(1));
    // Prints `texture` × `color`; `channels` weights which channels are replaced ((1, 1, 1, 1): all).
    void SetReplaceWithTexture(const Color& color, std::shared_ptr<const Texture> texture,
                               const Vec4& channels, Vec2 tiling = Vec2(1));

    // A stamp at one hit; the texels changed.
    std::size_t Paint(const SurfaceHit& at);
    // The stroke from one hit to the next: continuous when both lie on one island.
    std::size_t PaintSegment(const SurfaceHit& from, const SurfaceHit& to);
    bool Joins(const SurfaceHit& a, const SurfaceHit& b) const;

private:
    PaintBrush m_brush;
};
} // namespace atelier
