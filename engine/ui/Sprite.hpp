#pragma once
// A picture cut from a texture (an atlas page): its pixel rectangle, nine-slice border and pivot.
// A value type: copies share the page, so a sprite handed from one panel to another stays valid
// for as long as someone holds it.
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

#include <memory>
#include <string>

namespace atelier {
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    PixelRect rect;          // in the texture's pixels, rows top to bottom
    Vec4 border{0};          // nine-slice insets in pixels: left, bottom, right, top
    Vec2 pivot{0.5f, 0.5f};

    bool IsValid() const { return texture != nullptr && !rect.Empty(); }
    Vec2 Size() const { return {static_cast<float>(rect.w), static_cast<float>(rect.h)}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of the rect: (u0, v0) is the top-left texel corner, v grows downwards.
    Vec4 Uv() const {
        if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        return {rect.x / w, rect.y / h, (rect.x + rect.w) / w, (rect.y + rect.h) / h};
    }
};
} // namespace atelier
