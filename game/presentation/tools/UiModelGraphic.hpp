#pragma once
// Draws the 3D models below its node as part of the canvas: the UI has no 3D pass, so the
// triangles of every active mesh renderer underneath are carried to the screen with the canvas's
// own transforms, toon shaded from the material's lit and shadow colours, and painted back to
// front. Fade groups and the node's scale apply as to any image, so a model pops, fades and flies
// with the panel that holds it.
//
// The canvas has no multisampling, so outlines would show stair steps: every edge that bounds what
// is drawn (her outline and each part's, not the seams inside a part) gets a thin fringe in its
// triangle's colour that fades out over about a pixel. Triangles and fringes share one small
// gradient texture, so the whole model stays one batch.
#include "engine/ui/Graphic.hpp"

#include <cstddef>
#include <memory>

namespace atelier {
class Texture;

class UiModelGraphic : public Graphic {
public:
    // Screen pixels over which an outline fades.
    static constexpr float FringeWidth = 1.25f;

    UiModelGraphic();
    ~UiModelGraphic() override;

    void Populate(UiMeshBuilder& builder, const UiRect& rect) override;

    // Triangles and outline fringes drawn by the last Populate (tests and the preview read them).
    std::size_t LastTriangleCount() const { return m_lastTriangles; }
    std::size_t LastFringeCount() const { return m_lastFringes; }

private:
    std::shared_ptr<Texture> m_edge;
    std::size_t m_lastTriangles = 0;
    std::size_t m_lastFringes = 0;
};
} // namespace atelier
