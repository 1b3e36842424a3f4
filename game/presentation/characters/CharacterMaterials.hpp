#pragma once
// The toon materials of the characters, by number: body skins "Mat_BaseBodySkin_n", face skins
// "Mat_FaceSkin_n" (the face's features painted into its texture, tinted by the skin), eyes
// "Mat_Eyes_n" (iris colour baked into a small texture) and the hair colour of each style.
// One pastel palette: warm light, soft pink-violet shadows, a faint rim.
#include "engine/render/Material.hpp"
#include <memory>

namespace atelier {
class CharacterMaterials {
public:
    static constexpr int SkinCount = 3;
    static constexpr int EyesCount = 3;
    // Numbers outside the palette throw naming the material.
    static std::shared_ptr<Material> BodySkin(int number);
    static std::shared_ptr<Material> FaceSkin(int number);
    static std::shared_ptr<Material> Eyes(int number);
    static std::shared_ptr<Material> Hair(int hairNumber);
    // A cloth material: plain colour over a white texture the painting steps can draw on.
    static std::shared_ptr<Material> Cloth(const std::string& name, Color color, int textureSize = 256);
    static Color SkinColor(int number);
    // The shadow tint of a cloth of that colour: a deeper shade of its own hue. One pink-violet tint
    // for every cloth turned the cool ones (mint, sage, sky) grey-beige wherever the light left them.
    static Color ClothShadow(Color color);
    // The toon ramp shared by every character material.
    static void ApplyToonLook(Material& m, Color color, Color shadow);
};
} // namespace atelier
