#pragma once
// What the canvas draws this frame, back end neutral: textured, tinted quads in painter's order,
// in screen pixels (origin top-left, y down). Consecutive quads that share a texture and a clip
// rectangle form one batch, so a renderer issues one draw call per batch. A null texture means
// plain colour. UVs follow the Texture's row order: v = 0 is the first (top) row.
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/UiRect.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace atelier {
struct UiQuad {
    // Corners in order: top-left, top-right, bottom-right, bottom-left of the source rect (any
    // shape after rotation; radial fills repeat a corner to make a triangle).
    std::array<Vec2, 4> position;
    std::array<Vec2, 4> uv;
    Color color;
    const Texture* texture = nullptr;
    int clip = -1; // index into Clips(), -1 for none
};

struct UiBatch {
    const Texture* texture = nullptr;
    int clip = -1;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

class UiDrawList {
public:
    void Clear() {
        m_quads.clear();
        m_batches.clear();
        m_clips.clear();
    }
    void SetScreenSize(Vec2 size) { m_screenSize = size; }
    Vec2 ScreenSize() const { return m_screenSize; }

    void Add(const UiQuad& quad) {
        if (m_batches.empty() || m_batches.back().texture != quad.texture || m_batches.back().clip != quad.clip)
            m_batches.push_back({quad.texture, quad.clip, static_cast<std::uint32_t>(m_quads.size()), 0});
        ++m_batches.back().count;
        m_quads.push_back(quad);
    }
    // Clip rectangles in screen pixels (x, y = top-left corner).
    int AddClip(const UiRect& screenRect) {
        m_clips.push_back(screenRect);
        return static_cast<int>(m_clips.size()) - 1;
    }

    const std::vector<UiQuad>& Quads() const { return m_quads; }
    const std::vector<UiBatch>& Batches() const { return m_batches; }
    const std::vector<UiRect>& Clips() const { return m_clips; }

private:
    std::vector<UiQuad> m_quads;
    std::vector<UiBatch> m_batches;
    std::vector<UiRect> m_clips;
    Vec2 m_screenSize{720, 1280};
};
} // namespace atelier
