#pragma once
// Grows one mesh out of smooth patches: grids (rows × columns of points from a function) and
// tubes swept through key rings along a spline, with rounded ends. Normals come from the grid
// itself (central differences, wrapping around closed tubes), so seams stay invisible; every
// patch owns one rectangle of the texture, so no two patches share texels.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"
#include <functional>
#include <vector>

namespace atelier {
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// One ring of a tube: centre, the half-size along the side axis and along the other axis.
struct TubeKey {
    Vec3 centre{0};
    float side = 0.05f;
    float depth = 0.05f;
};

struct TubeOptions {
    Vec3 sideHint{1, 0, 0}; // the ring's "side" axis, made square to the tube's direction
    int segments = 24;      // points around a ring
    int ringsPerSpan = 4;   // rings between two keys
    bool roundStart = true; // close the end with a dome
    bool roundEnd = true;
    float capLength = 1.0f; // dome height in end radii
    UvRect uv;
};

class LoftBuilder {
public:
    // point(row, column); inside(row) is a point the surface bends around, which decides which way
    // the patch faces. Rows run along v, columns along u; wrap closes the columns into a loop.
    void AddGrid(int rows, int columns, bool wrap, const std::function<Vec3(int, int)>& point,
                 const std::function<Vec3(int)>& inside, UvRect uv);
    void AddTube(const std::vector<TubeKey>& keys, const TubeOptions& options);
    // Vertex count so far: patches added later start here (for skinning by region).
    std::size_t VertexCount() const { return m_mesh.positions.size(); }
    Mesh& Target() { return m_mesh; }
    // Closes the current sub-mesh (one material slot) at the indices so far.
    void EndSubMesh();
    Mesh Take();

private:
    Mesh m_mesh;
    std::uint32_t m_subMeshStart = 0;
};
} // namespace atelier
