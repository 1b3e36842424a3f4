/*
 * Turns meshes into GL buffers on demand and keeps them until the mesh dies. Prepare looks up the
 * entry by render key and calls Upload when the entry is new or the mesh version has moved on;
 * Sweep later frees entries whose weak owner has expired. Preparing, sweeping and destroying all
 * issue GL calls, so the context must be current for each.
 */
#include "engine/render/GlMeshCache.hpp"

#include <cstddef>
#include <cstring>
#include <fmt/format.h>
#include <vector>

namespace atelier {
namespace {
// The layout of the vertex buffer, 56 bytes a vertex. The attribute pointers in Upload take their
// offsets from it, so a new or changed field needs a matching change there.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    std::uint8_t bones[4];
    float weights[4];
};

// Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, cut to 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}
} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [k, e] : m_entries)
        Release(e.gpu);
}

void GlMeshCache::Release(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    // Zeroed names make a second Release harmless and tell Upload to generate new objects.
    g = {};
}

const GlMeshCache::GpuMesh* GlMeshCache::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto [it, fresh] = m_entries.try_emplace(mesh->RenderKey());
    Entry& e = it->second;
    if (fresh) e.owner = mesh;
    if (fresh || e.version != mesh->Version()) {
        // Stored before the upload, so a refused mesh is neither checked nor logged again until
        // its version changes.
        e.version = mesh->Version();
        Upload(e, *mesh);
    }
    return e.gpu.valid ? &e.gpu : nullptr;
}

void GlMeshCache::Upload(Entry& e, const Mesh& m) {
    const std::size_t n = m.positions.size();
    // Checked before any GL call. A refusal also frees the copy of an earlier version, so stale
    // geometry is not drawn.
    for (std::uint32_t i : m.indices)
        if (i >= n) {
            m_log.Error(
                fmt::format("render: mesh '{}' has index {} but {} vertices, not drawn", m.name, i, n));
            Release(e.gpu);
            return;
        }
    std::vector<Vec3> normals;
    if (m.normals.size() == n) {
        normals = m.normals;
    } else {
        // The mesh is const, so the normals are computed on a scratch copy.
        Mesh copy;
        copy.positions = m.positions;
        copy.indices = m.indices;
        copy.RecalculateNormals();
        normals = std::move(copy.normals);
    }
    const bool hasUv = m.uv.size() == n, hasColor = m.colors.size() == n;
    const bool skinned = m.boneIndices.size() == n && m.boneWeights.size() == n && n > 0;
    std::vector<Vertex> verts(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = verts[i];
        std::memcpy(v.position, &m.positions[i], sizeof v.position);
        std::memcpy(v.normal, &normals[i], sizeof v.normal);
        v.uv[0] = hasUv ? m.uv[i].x : 0.0f;
        v.uv[1] = hasUv ? m.uv[i].y : 0.0f;
        const Color c = hasColor ? m.colors[i] : Color(1, 1, 1, 1);
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
        for (int k = 0; k < 4; ++k) {
            // The bone block holds 128 matrices; a larger index is a content error drawn with bone 0.
            const std::uint8_t b = skinned ? m.boneIndices[i][static_cast<std::size_t>(k)] : 0;
            v.bones[k] = b < 128 ? b : 0;
            // An unskinned vertex gets weight 1 on bone 0 and 0 elsewhere, so its weights still
            // sum to 1.
            v.weights[k] = skinned ? m.boneWeights[i][k] : (k == 0 ? 1.0f : 0.0f);
        }
    }
    GpuMesh& g = e.gpu;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The vertex array must be bound first: it records the index buffer binding and, with each
    // attribute pointer, the vertex buffer bound at that moment.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, at(offsetof(Vertex, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, weights)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
    g.skinned = skinned;
    g.valid = true;
}

void GlMeshCache::Sweep() {
    // Only every 60th call scans the entries, so a dead mesh's buffers can outlive it by up to 60
    // calls.
    if (++m_frame % 60 != 0) return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.owner.expired()) {
            Release(it->second.gpu);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}
} // namespace atelier
