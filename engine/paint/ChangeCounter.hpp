#pragma once
// Counts the masked texels of a paintable texture that still equal a reference texture (by default the
// texture it started from). 1 − the combined ratio of a garment's counters is how much was painted.
#include "engine/paint/PaintCounter.hpp"

#include <memory>

namespace atelier {
class PaintableTexture;
class Texture;

class ChangeCounter : public PaintCounter {
public:
    // Watches `texture` inside `mask`'s uv triangles (null: the whole texture) against `reference`
    // (null: the start texture). The reference must have the texture's size and format; it is copied,
    // so later edits of it do not skew the count. Fails with std::invalid_argument otherwise.
    void Watch(PaintableTexture& texture, const Mesh* mask,
               std::shared_ptr<const Texture> reference = nullptr, int subMesh = -1);
    void Watch(PaintCanvas& canvas, const Mesh* mask, std::shared_ptr<const Texture> reference = nullptr,
               int subMesh = -1);

    // Largest per-channel difference (0..255) still counted as equal; 0 by default (exactly equal).
    void SetTolerance(int levels);
    int Tolerance() const { return m_tolerance; }
    const std::shared_ptr<const Texture>& Reference() const { return m_reference; }

protected:
    void CountAll() override;
    void CountChanges(std::span<const TexelChange> changes) override;

private:
    std::shared_ptr<const Texture> m_reference;
    int m_tolerance = 0;
    int m_channels = 4;
};
} // namespace atelier
