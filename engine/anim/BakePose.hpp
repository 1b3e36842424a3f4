#pragma once
// Skinning on the CPU, for set-up work that needs a skinned mesh in its current pose as plain
// geometry (a mesh collider made from a posed character). The result is in the space of the mesh's
// own node and carries no bone data.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

#include <vector>

namespace atelier {
class Node;
class SkinnedMeshRenderer;

// skinMatrices[i] = boneWorld_i * bindPose_i; worldToMesh = inverse of the mesh node's world matrix.
Mesh BakePose(const Mesh& mesh, const std::vector<Mat4>& skinMatrices, const Mat4& worldToMesh);
Mesh BakePose(const Mesh& mesh, const std::vector<Node*>& bones, const std::vector<Mat4>& bindPoses, const Mat4& worldToMesh);
// The renderer's mesh in its bones' current pose, in the renderer node's space.
Mesh BakePose(const SkinnedMeshRenderer& renderer);
} // namespace atelier
