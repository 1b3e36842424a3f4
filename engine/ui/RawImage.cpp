/*
 * Draws the chosen part of the texture as one tinted quad.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/ui/UiMeshBuilder.hpp"

namespace atelier {
void RawImage::Populate(UiMeshBuilder& builder, const UiRect& rect) {
    builder.Rect(rect, m_uvRect, m_texture.get(), GetColor());
}
} // namespace atelier
