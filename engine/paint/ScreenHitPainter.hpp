#pragma once
// Paints where the finger points: each frame the finger's screen point, moved by the touch offset, is
// cast against the layer mask, and the DecalPainter on this node paints from the previous hit to the
// new one, so a drag leaves a continuous stroke.
//
// Between two hits on one uv island the stroke is a straight capsule in uv. When the hits lie on
// different islands (a seam), on different objects, or one of them misses, the screen segment between
// them is halved and cast again (a few times at most), so the stroke follows the surface across the
// seam up to the silhouette instead of jumping.
#include "engine/paint/SurfaceHit.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace atelier {
class DecalPainter;

class ScreenHitPainter : public Component {
public:
    // Halvings of a screen segment at most (2^4 = 16 pieces), and none below this many pixels.
    static constexpr int MaxSplits = 4;
    static constexpr float MinSplitPixels = 2.0f;
    // Longer uv jumps within one island are split on screen too: a straight uv line only follows
    // the surface over short distances (in brush radii).
    static constexpr float MaxJoinRadii = 8.0f;

    void SetHitProvider(SurfaceHitFn fn) { m_hit = std::move(fn); }
    // Polled every Update: a finger paints, no finger ends the stroke. Without one, call StrokeTo.
    void SetPointer(PointerFn fn) { m_pointer = std::move(fn); }
    // Layers the ray tests; 0 (no layer, the default) paints nothing: a tool paints only once its step
    // has said where. Changing it ends the current stroke.
    void SetLayerMask(std::uint32_t mask);
    std::uint32_t LayerMask() const { return m_layerMask; }
    // Pixels the painted point lies above the finger (towards the top of the screen), so the finger
    // does not hide the paint; negative puts it below.
    void SetTouchOffset(float pixels) { m_touchOffset = pixels; }
    float TouchOffset() const { return m_touchOffset; }

    // The finger is at this screen point now.
    void StrokeTo(Vec2 screenPoint);
    // The finger lifted; the next point starts a new stroke.
    void EndStroke();
    bool InStroke() const { return m_hasLast; }
    // Rays cast by the last StrokeTo (1 + the splits).
    int LastCastCount() const { return m_casts; }

protected:
    void Update(float dt) override;
    void OnDisable() override { EndStroke(); }

private:
    std::optional<SurfaceHit> Cast(Vec2 point);
    void Segment(DecalPainter& painter, Vec2 p0, const std::optional<SurfaceHit>& h0, Vec2 p1,
                 const std::optional<SurfaceHit>& h1, int depth);

    SurfaceHitFn m_hit;
    PointerFn m_pointer;
    std::uint32_t m_layerMask = 0;
    float m_touchOffset = 0;
    bool m_hasLast = false;
    Vec2 m_lastPoint{0};
    std::optional<SurfaceHit> m_lastHit;
    std::weak_ptr<const void> m_lastLife; // the last hit's node may be destroyed between frames
    int m_casts = 0;
};
} // namespace atelier
