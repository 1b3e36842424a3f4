#pragma once
// GPU copies of meshes (one interleaved vertex buffer, one index buffer, a vertex array), keyed
// by Mesh::RenderKey and rebuilt when the mesh's version changes. Missing normals are computed,
// missing UVs and colours get neutral values; a mesh whose indices point past its vertices is
// refused once with a log line. Internal to the GL back end.
#include "engine/core/Log.hpp"
#include "engine/render/Mesh.hpp"

#include "engine/render/GlApi.hpp"

#include <memory>
#include <unordered_map>

namespace atelier {
class GlMeshCache {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool skinned = false; // has bone indices and weights
        bool valid = false;
    };

    explicit GlMeshCache(Logger& log) : m_log(log) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null when the mesh cannot be drawn.
    const GpuMesh* Prepare(const std::shared_ptr<const Mesh>& mesh);
    // Drops the copies of meshes that are gone; call once a frame.
    void Sweep();
    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        GpuMesh gpu;
    };
    void Upload(Entry& e, const Mesh& mesh);
    static void Release(GpuMesh& g);
    Logger& m_log;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::int64_t m_frame = 0;
};
} // namespace atelier
