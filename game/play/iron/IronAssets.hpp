#pragma once
// The ironing step's content: the template "Iron_Base" (the held assembly with its painter and
// steam), the creased normal map "Tex_IronCrease" every garment piece starts from, and the brush
// that irons (it paints the flat normal into the normal map). The iron itself, "Iron_1", is the
// first of the tools' iron templates (presentation/tools).
#include "engine/paint/PaintBrush.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class Texture;

class IronAssets {
public:
    static constexpr const char* BaseTemplate = "Iron_Base";
    static constexpr const char* IronTemplate = "Iron_1";
    static constexpr const char* CreaseTexture = "Tex_IronCrease";
    static constexpr int CreaseSize = 256;
    static constexpr int PaintGroup = 10;

    static void Register(AssetCache& cache);
    // Folds and pressed-in creases over a slight ripple: no texel of it is flat, so every texel
    // the iron passes over changes.
    static std::shared_ptr<Texture> MakeCreaseNormalMap();
    static PaintBrush Brush();
};
} // namespace atelier
