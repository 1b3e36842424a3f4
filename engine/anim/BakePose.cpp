/*
 * Skins a mesh on the CPU by blending bone matrices per vertex and writing the moved geometry into
 * a copy. The overloads form a chain: the renderer and bone-list versions each assemble skin
 * matrices, then call the first one, which does the vertex work. Skin matrices lead to world
 * space, and worldToMesh brings the result back into the mesh node's space.
 */
#include "engine/anim/BakePose.hpp"

#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <stdexcept>

namespace atelier {
Mesh BakePose(const Mesh& mesh, const std::vector<Mat4>& skinMatrices, const Mat4& worldToMesh) {
    const std::size_t n = mesh.VertexCount();
    if (mesh.boneIndices.size() != n || mesh.boneWeights.size() != n)
        throw std::invalid_argument(fmt::format("anim: BakePose '{}': {} vertices but {} bone index and {} weight entries",
                                                mesh.name, n, mesh.boneIndices.size(), mesh.boneWeights.size()));
    Mesh out = mesh;
    out.boneIndices.clear();
    out.boneWeights.clear();
    // Normals and tangents are optional; a stream whose size differs from the vertex count is
    // copied over unchanged.
    const bool normals = mesh.normals.size() == n, tangents = mesh.tangents.size() == n;
    for (std::size_t v = 0; v < n; ++v) {
        Mat4 m(0.0f);
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const float w = mesh.boneWeights[v][k];
            // Empty influence slots are skipped before the bone index is checked, so an unused
            // slot may hold any index.
            if (w == 0) continue;
            const std::size_t bone = mesh.boneIndices[v][static_cast<std::size_t>(k)];
            if (bone >= skinMatrices.size())
                throw std::invalid_argument(fmt::format("anim: BakePose '{}': vertex {} uses bone {} of {}", mesh.name, v, bone, skinMatrices.size()));
            m += skinMatrices[bone] * w;
            total += w;
        }
        if (!(total > 0)) continue; // an unweighted vertex stays where the mesh has it
        // Dividing by the total makes up for weights that do not sum to 1: with 0.5 and 0.3, the
        // blend is divided by 0.8, giving shares of 0.625 and 0.375.
        const Mat4 toMesh = worldToMesh * (m / total);
        out.positions[v] = Vec3(toMesh * Vec4(mesh.positions[v], 1));
        const Mat3 linear(toMesh);
        if (normals) {
            // Normals need the inverse transpose to stay perpendicular under uneven scale.
            // Stretching x by 2 halves a normal's x before it is renormalised.
            const Vec3 nrm = glm::inverseTranspose(linear) * mesh.normals[v];
            const float len = glm::length(nrm);
            out.normals[v] = len > 0 ? nrm / len : mesh.normals[v];
        }
        if (tangents) {
            // A tangent lies along the surface, so it takes the plain linear part. Its w, the
            // bitangent sign, is carried over untouched.
            const Vec3 t = linear * Vec3(mesh.tangents[v]);
            const float len = glm::length(t);
            out.tangents[v] = Vec4(len > 0 ? t / len : Vec3(mesh.tangents[v]), mesh.tangents[v].w);
        }
    }
    out.Touch();
    return out;
}

Mesh BakePose(const Mesh& mesh, const std::vector<Node*>& bones, const std::vector<Mat4>& bindPoses, const Mat4& worldToMesh) {
    if (bones.size() != bindPoses.size())
        throw std::invalid_argument(fmt::format("anim: BakePose '{}': {} bones but {} bind poses", mesh.name, bones.size(), bindPoses.size()));
    std::vector<Mat4> skin;
    skin.reserve(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (!bones[i]) throw std::invalid_argument(fmt::format("anim: BakePose '{}': bone {} is missing", mesh.name, i));
        // The bind pose applies first, taking a vertex from mesh space to bone space, and the
        // bone's current world matrix then places it. Both lists must share the order that the
        // mesh's bone indices count in.
        skin.push_back(bones[i]->LocalToWorld() * bindPoses[i]);
    }
    return BakePose(mesh, skin, worldToMesh);
}

Mesh BakePose(const SkinnedMeshRenderer& renderer) {
    auto mesh = renderer.SharedMesh();
    if (!mesh) throw std::invalid_argument(fmt::format("anim: BakePose: the skinned renderer on '{}' has no mesh", renderer.GetNode().Name()));
    std::vector<Mat4> skin;
    renderer.ComputeSkinMatrices(skin);
    return BakePose(*mesh, skin, renderer.GetNode().WorldToLocal());
}
} // namespace atelier
