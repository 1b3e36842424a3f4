#pragma once
// Material helpers the steps share: switching a material between the four rendering modes (the
// erase step fades garment pieces out), and giving a fresh garment piece the look of the piece it
// replaces (the brush step's printable copy of the dress).
#include "engine/render/RenderingMode.hpp"

namespace atelier {
class Material;
class SkinnedMeshRenderer;

class Module_Material {
public:
    // Blend factors, depth write, the three alpha keywords and the render queue of the mode;
    // returns the same material.
    Material& SetMaterialRenderingMode(Material& material, RenderingMode mode);

    // The target renderer's property block becomes "_SpecColor" black plus the source material's
    // "_EmissionColor", "_HColor", "_SColor", "_Glossiness", "_RampThreshold", "_RampSmooth" and
    // "_RampSmoothAdd" (those it has); then the target material takes the source's main texture
    // and colour. A target material shared with other owners is copied for the target first, so
    // the look never leaks into other pieces or the loaded asset. Either renderer without a
    // material throws naming its node.
    void CopyMaterial(SkinnedMeshRenderer& target, SkinnedMeshRenderer& source);
};
} // namespace atelier
