#pragma once
// What a built mesh holds in memory, for the asset cache's byte budget of kept templates.
#include "engine/render/Mesh.hpp"

#include <cstddef>
#include <memory>

namespace atelier {
inline std::size_t MeshBytes(const Mesh& m) {
    auto bytes = [](const auto& v) { return v.size() * sizeof(v[0]); };
    return bytes(m.positions) + bytes(m.normals) + bytes(m.tangents) + bytes(m.uv) + bytes(m.colors) +
           bytes(m.boneIndices) + bytes(m.boneWeights) + bytes(m.indices);
}
inline std::size_t MeshBytes(const std::shared_ptr<Mesh>& m) { return m ? MeshBytes(*m) : 0; }
inline std::size_t MeshBytes(const std::shared_ptr<const Mesh>& m) { return m ? MeshBytes(*m) : 0; }
} // namespace atelier
