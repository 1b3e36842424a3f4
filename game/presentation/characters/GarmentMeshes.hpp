#pragma once
// Garment geometry cut around the body: a bodice (with its neckline and sleeves), a bell skirt
// or trousers, a waist trim and shoes, each a skinned mesh in the body piece's space with its own
// texture layout (separate patches, so the painting steps never bleed between pieces).
#include "engine/render/Mesh.hpp"
#include "game/presentation/characters/GarmentStyle.hpp"
#include <memory>
#include <string>
#include <vector>

namespace atelier {
enum class GarmentRole { Paint, Static };

struct GarmentPiece {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    Color color;
    GarmentRole role = GarmentRole::Paint;
};

class GarmentMeshes {
public:
    static std::vector<GarmentPiece> Build(const GarmentStyle& style);
};
} // namespace atelier
