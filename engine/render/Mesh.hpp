#pragma once
// CPU-side geometry shared by the renderer, the physics (mesh colliders) and the painting kit
// (texels under a triangle). Triangles are index triples; sub-meshes are index ranges, one per
// material slot. Bump Version() after editing so the back ends refresh what they derived from it.
#include "engine/core/Math.hpp"
#include "engine/render/RenderId.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;             // empty or one per vertex
    std::vector<Vec4> tangents;            // empty or one per vertex (w = handedness)
    std::vector<Vec2> uv;                  // empty or one per vertex
    std::vector<Color> colors;             // empty or one per vertex
    std::vector<std::array<std::uint8_t, 4>> boneIndices; // skinned meshes: up to four bones a vertex
    std::vector<Vec4> boneWeights;         // weights of those bones, summing to 1
    std::vector<std::uint32_t> indices;    // triangles
    std::vector<SubMesh> subMeshes;        // empty = one sub-mesh over all indices

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    std::size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(std::size_t i) const {
        return subMeshes.empty() ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : subMeshes.at(i);
    }

    Bounds ComputeBounds() const {
        Bounds b;
        if (positions.empty()) return b;
        b.min = b.max = positions.front();
        for (auto& p : positions) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals() {
        normals.assign(positions.size(), Vec3(0));
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            auto a = indices[t], b = indices[t + 1], c = indices[t + 2];
            Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
        for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
        Touch();
    }

    std::uint64_t Version() const { return m_version; }
    void Touch() { ++m_version; }

    // Names this mesh in the back end's GPU cache; a copy is another mesh there.
    std::uint64_t RenderKey() const { return m_renderId.Value(); }
    // ComputeBounds, kept until the next Touch (the renderer culls with it every frame).
    const Bounds& CachedBounds() const {
        if (m_boundsVersion != m_version) {
            m_bounds = ComputeBounds();
            m_boundsVersion = m_version;
        }
        return m_bounds;
    }

private:
    std::uint64_t m_version = 1;
    RenderId m_renderId;
    mutable Bounds m_bounds;
    mutable std::uint64_t m_boundsVersion = 0;
};
} // namespace atelier
