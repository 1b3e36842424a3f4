#pragma once
// Draws the 3D models below its node as part of the canvas: the UI has no 3D pass, so the
// triangles of every active mesh renderer underneath are carried to the screen with the canvas's
// own transforms, toon shaded from the material's lit and shadow colours, and painted back to
// front. Fade groups and the node's scale apply as to any image, so a model pops, fades and flies
// with the panel that holds it.
#include "engine/ui/Graphic.hpp"

#include <cstddef>

namespace atelier {
class UiModelGraphic : public Graphic {
public:
    UiModelGraphic() { SetRaycastTarget(false); }

    void Populate(UiMeshBuilder& builder, const UiRect& rect) override;

    // Triangles drawn by the last Populate (tests and the preview read it).
    std::size_t LastTriangleCount() const { return m_lastTriangles; }

private:
    std::size_t m_lastTriangles = 0;
};
} // namespace atelier
