#pragma once
// A raw image control: a whole texture (a photo, a painted swatch) or plain colour, tinted by its
// colour; the alpha is what fades animate. Without a texture it draws the colour alone, which is
// what full-screen masks want.
#include "engine/render/Texture.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>
#include <string>

namespace atelier {
class RawImage : public Graphic {
public:
    explicit RawImage(std::string name = "RawImage", Color color = Color(1, 1, 1, 1))
        : Graphic(color), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    const std::shared_ptr<const Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { m_texture = std::move(texture); }
    // The part of the texture shown: u0, v0 (top-left) to u1, v1.
    const Vec4& UvRect() const { return m_uvRect; }
    void SetUvRect(const Vec4& uv) { m_uvRect = uv; }

    void Populate(UiMeshBuilder& builder, const UiRect& rect) override;
    Vec2 PreferredSize(FontLibrary*, float) override {
        return m_texture ? Vec2(static_cast<float>(m_texture->Width()), static_cast<float>(m_texture->Height())) : Vec2(0);
    }

private:
    std::string m_name;
    std::shared_ptr<const Texture> m_texture;
    Vec4 m_uvRect{0, 0, 1, 1};
};
} // namespace atelier
