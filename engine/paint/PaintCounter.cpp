/*
 * Rasterises the uv triangles of a mesh into a byte mask once and leaves the pixel test to the
 * derived class. Begin detaches from the former canvas, fills mask and sizes, registers as watcher
 * and ends with a full count, which later change reports adjust.
 */
#include "engine/paint/PaintCounter.hpp"

#include "engine/paint/PaintCanvas.hpp"
#include "engine/paint/UvTopology.hpp"

#include <algorithm>

namespace atelier {
// The canvas holds a plain pointer to this counter, so it must be withdrawn before the counter
// dies.
PaintCounter::~PaintCounter() {
    Stop();
}

void PaintCounter::Stop() {
    if (m_canvas) m_canvas->RemoveWatcher(*this);
    m_canvas = nullptr;
}

void PaintCounter::Begin(PaintCanvas& canvas, const Mesh* mask, int subMesh) {
    Stop();
    const TexelSpace space = canvas.Space();
    m_mask.clear();
    if (mask) {
        UvTopology::Validate(*mask);
        m_mask.assign(space.TexelCount(), 0);
        for (std::size_t s = 0; s < mask->SubMeshCount(); ++s) {
            if (subMesh >= 0 && static_cast<std::size_t>(subMesh) != s) continue;
            SubMesh sub = mask->GetSubMesh(s);
            std::size_t end = std::min<std::size_t>(mask->indices.size(), sub.firstIndex + sub.indexCount);
            // An incomplete last triangle is dropped: with firstIndex 6 and end 11, i = 6 is
            // taken, while i = 9 fails 11 < 11.
            for (std::size_t i = sub.firstIndex; i + 2 < end; i += 3)
                space.ForEachTexelInTriangle(mask->uv[mask->indices[i]], mask->uv[mask->indices[i + 1]],
                                             mask->uv[mask->indices[i + 2]],
                                             [&](int x, int y) { m_mask[space.Index(x, y)] = 1; });
        }
    }
    m_texels = space.TexelCount();
    m_channels = static_cast<std::size_t>(canvas.GetTexture().Channels());
    // Texels shared by several triangles hold a single 1, so they count once.
    m_total =
        m_mask.empty() ? m_texels : static_cast<std::size_t>(std::count(m_mask.begin(), m_mask.end(), 1));
    m_canvas = &canvas;
    canvas.AddWatcher(*this);
    Recount();
}

const std::uint8_t* PaintCounter::PixelData() const {
    return m_canvas->GetTexture().Pixels().data();
}

void PaintCounter::Recount() {
    if (m_canvas) CountAll();
}
} // namespace atelier
