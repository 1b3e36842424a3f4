#pragma once
// Base of everything the canvas draws: a colour (whose alpha fades animate), whether it catches
// touches (ray-cast target), and the quads it contributes to the draw list.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/render/UiRect.hpp"

namespace atelier {
class FontLibrary;
class UiMeshBuilder;

class Graphic : public Component {
public:
    explicit Graphic(Color color = Color(1, 1, 1, 1)) : m_color(color) {}

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // Adds this graphic's quads; `rect` is its node's rect in local space.
    virtual void Populate(UiMeshBuilder& builder, const UiRect& rect) = 0;
    // The size this graphic would like in local units (text extent, sprite size); zero when it has
    // no opinion. `pixelsPerUnit` is how many screen pixels one local unit covers.
    virtual Vec2 PreferredSize(FontLibrary* /*fonts*/, float /*pixelsPerUnit*/) { return {0, 0}; }

private:
    Color m_color;
    bool m_raycastTarget = true;
};
} // namespace atelier
