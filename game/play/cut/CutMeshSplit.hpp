#pragma once
// Cuts a garment mesh along a horizontal plane: what stays on her (above, skinning kept) and the
// band that falls away (below), each triangle that crosses the plane clipped exactly on it.
#include "engine/render/Mesh.hpp"

namespace atelier {
class CutMeshSplit {
public:
    struct Halves {
        Mesh above;
        Mesh below;
    };
    static Halves AtHeight(const Mesh& mesh, float y);
};
} // namespace atelier
