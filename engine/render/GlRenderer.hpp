#pragma once
// The GL drawing machinery behind GlRenderBackend: camera passes (shadow map, opaque, transparent,
// particles), the UI batch, the frame image and its copy to the window, read-backs. Every image it
// draws into keeps its top row first in memory, like CPU textures: camera projections are flipped
// vertically and the copy to the window flips back.
// Internal to the GL back end.
#include "engine/core/Log.hpp"
#include "engine/render/FrameStats.hpp"
#include "engine/render/GlMeshCache.hpp"
#include "engine/render/GlProgramCache.hpp"
#include "engine/render/GlTextureCache.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ShadowFrustum.hpp"
#include "engine/render/UiDrawList.hpp"

#include "engine/render/GlApi.hpp"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace atelier {
class GlRenderer {
public:
    struct Target {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
    };

    explicit GlRenderer(Logger& log);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one camera into a target.
    void RenderCamera(const Camera& camera, const Target& target, const SceneContents& contents,
                      const RenderSettings& settings, FrameStats& stats);
    // Clears a whole target to a colour.
    void Clear(const Target& target, const Color& color);

    // UI quads for the end of the frame; consecutive runs with the same texture, material, clip
    // and screen size merge into one draw call.
    void QueueUi(const UiDrawList& list);
    void QueueUi(std::span<const UiQuad> quads, std::shared_ptr<const Material> material, Vec2 screenSize);
    void DrawUi(const Target& target, FrameStats& stats);
    void ClearUi();

    // The off-screen images: the frame (reused while its size stays) and capture targets.
    Target FrameTarget(int width, int height);
    Target CaptureTarget(int width, int height);
    // The world's image when it is drawn smaller than the frame (a window at a lower quality).
    Target SceneTarget(int width, int height);
    // Copies a whole target over a whole other, scaled with linear filtering.
    void Blit(const Target& from, const Target& to);
    Target CurrentFrame() const { return {m_frame.framebuffer, m_frame.width, m_frame.height}; }
    Target RenderTargetOf(const std::shared_ptr<Texture>& texture);
    // Copies the frame into the window's framebuffer, letterboxed in a drawable of w × h.
    void PresentFrame(int drawableWidth, int drawableHeight);
    // RGBA rows of a target region, region rows top first (y counts from the image's top).
    std::vector<std::uint8_t> ReadPixels(const Target& target, int x, int y, int w, int h);
    bool ReadRenderTarget(Texture& target);

    // Frees GPU copies of meshes and textures that are gone.
    void Sweep();
    // Logs GL errors raised since the last check (a few, then quiet).
    void CheckErrors(const char* where);

private:
    struct OwnedTarget {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct UiRun {
        std::size_t firstQuad = 0, quadCount = 0;
        const Texture* texture = nullptr;
        std::shared_ptr<const Material> material;
        bool clipped = false;
        UiRect clip;
        Vec2 screenSize{720, 1280};
    };
    struct UiVertex {
        float x, y, u, v;
        std::uint8_t color[4];
    };
    struct ParticleVertex {
        float x, y, z, u, v;
        std::uint8_t color[4];
    };

    void Resize(OwnedTarget& t, int width, int height, bool withDepth);
    static void Release(OwnedTarget& t);
    void RenderShadowMap(const ShadowFrustum& frustum, const std::vector<const Renderer*>& casters,
                         int mapSize, FrameStats& stats);
    void DrawItem(const atelier::DrawItem& item, FrameStats& stats);
    // One mesh in one material, no property block, not skinned, not outlined: may share a draw.
    bool Instanceable(const atelier::DrawItem& item);
    // A skinned renderer with one bone that holds every vertex wholly: rigid, drawable as an instance.
    bool RigidSkin(const Renderer& renderer);
    // The model matrix (and normal matrix) an instance of the renderer is drawn with.
    Mat4 InstanceMatrix(const Renderer& renderer, Mat3& normalMatrix);
    void DrawInstanced(const std::vector<const atelier::DrawItem*>& group, FrameStats& stats);
    // Uploads m_instances and points the vertex array's attributes 6 to 12 at them.
    void BindInstances(GLuint vao, bool withNormals);
    void DrawParticles(const atelier::DrawItem& item, const Camera& camera, FrameStats& stats);
    void ApplyMaterial(GlProgram& program, const Material* material, const MaterialPropertyBlock* block,
                       FrameStats& stats);
    void ApplyBlend(const BlendState& blend);
    void EnsureQuadIndices(std::size_t quads);
    void AppendUi(std::span<const UiQuad> quads, const Texture* texture,
                  const std::shared_ptr<const Material>& material, const UiRect* clip, Vec2 screenSize);
    void UploadBones(const Renderer& renderer);

    Logger& m_log;
    GlProgramCache m_programs;
    GlTextureCache m_textures;
    GlMeshCache m_meshes;
    RenderList m_list;
    OwnedTarget m_frame, m_capture, m_scene;
    GLuint m_shadowFramebuffer = 0, m_shadowMap = 0;
    int m_shadowSize = 0;
    GLuint m_frameUbo = 0, m_boneUbo = 0;
    GLuint m_uiVao = 0, m_uiVbo = 0, m_particleVao = 0, m_particleVbo = 0, m_quadIbo = 0;
    std::size_t m_quadCapacity = 0;
    std::vector<UiVertex> m_uiVertices;
    std::vector<UiRun> m_uiRuns;
    std::vector<ParticleVertex> m_particleVertices;
    std::vector<Mat4> m_boneMatrices;
    struct InstanceData {
        float model[16];
        float normal[9];
    };
    struct ShadowGroup {
        const GlMeshCache::GpuMesh* gpu = nullptr;
        std::vector<const Renderer*> copies;
    };
    struct RigidSkinEntry {
        bool known = false;
        std::uint64_t version = 0;
        bool rigid = false;
    };
    std::unordered_map<std::uint64_t, RigidSkinEntry> m_rigidSkins; // by mesh render key
    GLuint m_instanceVbo = 0;
    std::vector<InstanceData> m_instances;
    std::vector<ShadowGroup> m_shadowGroups;
    std::vector<char> m_batched;
    std::vector<const atelier::DrawItem*> m_group;
    // The program and material whose values were applied last, to skip repeats.
    const GlProgram* m_lastProgram = nullptr;
    const Material* m_lastMaterial = nullptr;
    std::uint64_t m_lastMaterialVersion = 0;
    int m_errorsLogged = 0;
};
} // namespace atelier
