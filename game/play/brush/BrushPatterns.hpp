#pragma once
// The fabric prints the brush rolls on, drawn by code: each pattern number has a tileable texture
// (the main texture of "Mat_Brush_n") and a name for the logs.
#include <memory>
#include <string_view>

namespace atelier {
class Texture;

struct BrushPatterns {
    static constexpr int Count = 8; // stripes, dots, checks, flowers, hearts, stars, leopard, zigzag
    static constexpr int Size = 256;
    // 1..Count; anything else throws std::out_of_range naming it.
    static std::shared_ptr<Texture> Make(int number);
    static std::string_view Name(int number);
};
} // namespace atelier
