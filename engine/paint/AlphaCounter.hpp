#pragma once
// Counts the masked texels of a paintable texture whose alpha is still set (above a threshold): what an
// eraser has not yet removed. Count() is the raw number the erasing step compares between frames.
#include "engine/paint/PaintCounter.hpp"

namespace atelier {
class PaintableTexture;

class AlphaCounter : public PaintCounter {
public:
    // Watches `texture` inside `mask`'s uv triangles (null: the whole texture). The texture must carry
    // alpha (RGBA8); fails with std::invalid_argument otherwise.
    void Watch(PaintableTexture& texture, const Mesh* mask, int subMesh = -1);
    void Watch(PaintCanvas& canvas, const Mesh* mask, int subMesh = -1);

    // Alpha above this (0..254) counts as set; 127 by default (at least half opaque).
    void SetThreshold(int alpha);
    int Threshold() const { return m_threshold; }

protected:
    void CountAll() override;
    void CountChanges(std::span<const TexelChange> changes) override;

private:
    int m_threshold = 127;
};
} // namespace atelier
