#pragma once
// Listener of a PaintCanvas: told after every stamp which texels changed and what they were before,
// so counters follow the painted area instead of rescanning the texture.
#include <array>
#include <cstdint>
#include <span>

namespace atelier {
class PaintCanvas;

struct TexelChange {
    std::uint32_t index = 0;              // texel index (y × width + x)
    std::array<std::uint8_t, 4> before{}; // the texel before the stamp (alpha 255 for RGB8)
};

class CanvasWatcher {
public:
    virtual ~CanvasWatcher() = default;
    // After a stamp; the canvas already holds the new values.
    virtual void OnTexelsChanged(const PaintCanvas& canvas, std::span<const TexelChange> changes) = 0;
    // The pixels were replaced wholesale (restored, or edited outside the canvas): count again.
    virtual void OnCanvasReset(const PaintCanvas& canvas) = 0;
    // The canvas is being destroyed; drop every pointer to it.
    virtual void OnCanvasGone(const PaintCanvas& canvas) = 0;
};
} // namespace atelier
