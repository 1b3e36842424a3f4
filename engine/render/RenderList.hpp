#pragma once
// What one camera draws this frame, without touching the GPU: the scenes are walked once a frame
// (SceneContents), then each camera keeps the renderers on its layers inside its view, one item
// per material slot, opaque ones grouped by shader, material and mesh and front to back within
// that, transparent ones back to front.
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/RenderingMode.hpp"
#include "engine/render/ShaderLibrary.hpp"

#include <cstdint>
#include <vector>

namespace atelier {
class Scene;

// The shader variant a material selects: its family and the keywords that change the program.
struct ShaderVariant {
    ShaderKind kind = ShaderKind::Toon;
    std::uint32_t keywords = 0;
    enum : std::uint32_t {
        NormalMap = 1u << 0,
        Emission = 1u << 1,
        SmoothnessFromAlbedoAlpha = 1u << 2,
        NoWrappedLight = 1u << 3,
        AlphaTest = 1u << 4,
        AlphaBlend = 1u << 5,
        AlphaPremultiply = 1u << 6,
    };
    static ShaderVariant Of(const Material& m);
    std::uint32_t Key() const { return (static_cast<std::uint32_t>(kind) << 16) | keywords; }
};

struct SceneContents {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<ParticleRenderer*> particles;
    DirectionalLight* light = nullptr;

    // Collects the active, enabled components of the scenes' active nodes.
    void Gather(const std::vector<Scene*>& scenes);
};

struct DrawItem {
    const Renderer* renderer = nullptr;          // mesh draws
    const ParticleRenderer* particles = nullptr; // billboard draws
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::uint32_t subMesh = 0;
    bool skinned = false;
    ShaderVariant variant;
    BlendState blend;
    float depth = 0; // distance along the camera's view axis
};

struct RenderList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<const Renderer*> shadowCasters;
    int visibleRenderers = 0;

    // cullViewProjection culls; the eye and view axis give the sort depth.
    void Build(const SceneContents& contents, const Camera& camera, const Mat4& cullViewProjection);
};
} // namespace atelier
