/*
 * Draws the scene through a camera into a framebuffer with OpenGL. RenderCamera builds the sorted
 * draw list, renders the directional light's depth map when shadows apply, uploads the shared
 * frame block, clears the target and then draws opaque items before transparent ones. Equal meshes
 * in equal materials are merged into instanced draws; the rest go one by one, with bones in a
 * second uniform buffer and particles as camera-facing quads. Values come from the property block
 * first, then the material, then the program cache's defaults. The m_last fields remember what
 * ApplyMaterial last uploaded, so code that rebinds a material's textures has to clear them. The
 * methods need a current GL context, and each draw sets the blend, cull and depth-write state it
 * relies on.
 */
#include "engine/render/GlRenderer.hpp"

#include "engine/render/Frustum.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace atelier {
namespace {
// Mirrors the std140 block "FrameData" of the shaders.
struct FrameUniforms {
    // The order must match the shader block member for member, because the struct is uploaded as
    // raw bytes. Only Mat4 and Vec4 are used, so std140 adds no padding.
    Mat4 view, proj, viewProj;
    Vec4 cameraPos, cameraForward, lightDir, lightColor, ambient;
    Mat4 shadowMatrix;
    Vec4 shadowParams, screenParams;
};
// Four matrices of 64 bytes and seven vectors of 16 bytes make 256 + 112 = 368. A member added
// here has to be added to the shader block and to this sum.
static_assert(sizeof(FrameUniforms) == 368, "FrameData layout");

// Translates a blend factor one to one. The return after the switch is reached only by a value
// outside the listed enumerators, which then acts as GL_ONE.
GLenum GlFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
        return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Tells the two mesh-bearing renderer types apart by dynamic_cast. Another type gives null, which
// is handed on to the mesh cache's Prepare; its callers skip the draw when that returns no GPU
// mesh.
std::shared_ptr<const Mesh> SharedMeshOf(const Renderer& r) {
    if (auto* m = dynamic_cast<const MeshRenderer*>(&r)) return m->GetMesh();
    if (auto* s = dynamic_cast<const SkinnedMeshRenderer*>(&r)) return s->SharedMesh();
    return nullptr;
}

// Picks the program family for items drawn by DrawItem and DrawInstanced. Particle and Ui kinds
// drawn as meshes use the Unlit programs; DrawParticles asks for the Particle family itself.
// OutlineFill stands for the whole outline, since DrawItem adds the shell pass.
ProgramFamily FamilyOf(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Toon:
        return ProgramFamily::Toon;
    case ShaderKind::Outline:
        return ProgramFamily::OutlineFill;
    case ShaderKind::Unlit:
    case ShaderKind::Particle:
    case ShaderKind::Ui:
        return ProgramFamily::Unlit;
    }
    return ProgramFamily::Toon;
}

// Returns a pointer into the map, or null when the key is absent, so a stored zero can be told
// from a missing value. The pointer is good only as long as that entry stays in the map.
template <class M> const typename M::mapped_type* Lookup(const M& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The per-renderer block wins over the shared material, and the fallback applies only if neither
// has the name. With 0.2 in the block and 0.8 in the material the result is 0.2.
float FloatOf(const std::string& name, const Material* m, const MaterialPropertyBlock* block,
              float fallback) {
    if (block)
        if (auto* v = Lookup(block->Floats(), name)) return *v;
    if (m)
        if (auto* v = Lookup(m->Floats(), name)) return *v;
    return fallback;
}

// Tells whether the value was set at all, which FloatOf hides behind its fallback. The test is on
// the pointer, so a property set to 0 still counts as present.
bool HasFloat(const std::string& name, const Material* m, const MaterialPropertyBlock* block) {
    return (block && Lookup(block->Floats(), name)) || (m && Lookup(m->Floats(), name));
}

// Colors and vectors are separate maps that feed the same kind of uniform. Within one source a
// color hides a vector of the same name, but any entry of the block comes before the material's.
Vec4 VectorOf(const std::string& name, const Material* m, const MaterialPropertyBlock* block) {
    if (block) {
        if (auto* c = Lookup(block->Colors(), name)) return c->ToVec4();
        if (auto* v = Lookup(block->Vectors(), name)) return *v;
    }
    if (m) {
        if (auto* c = Lookup(m->Colors(), name)) return c->ToVec4();
        if (auto* v = Lookup(m->Vectors(), name)) return *v;
    }
    return GlProgramCache::DefaultVector(name);
}

// The first entry found decides, even when it holds a null texture: a null entry in the block
// hides the material's texture, and the caller's fallback texture is then used.
std::shared_ptr<Texture> TextureOf(const std::string& name, const Material* m,
                                   const MaterialPropertyBlock* block) {
    if (block)
        if (auto* t = Lookup(block->Textures(), name)) return *t;
    if (m)
        if (auto* t = Lookup(m->Textures(), name)) return *t;
    return nullptr;
}

// Kept as std::string objects because the lookups take one by reference; a literal would build a
// temporary string at each call, and these names are looked up for each item drawn.
const std::string kStartPoint = "_StartPoint";
const std::string kMaxMask = "_MaxMask";
} // namespace

// Creates the buffers and vertex arrays that live as long as the renderer. The storage of both
// uniform buffers is sized here once, and later updates only overwrite its contents, so the sizes
// must cover the largest upload.
GlRenderer::GlRenderer(Logger& log) : m_log(log), m_programs(log), m_textures(log), m_meshes(log) {
    glGenBuffers(1, &m_frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, m_frameUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &m_boneUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, m_boneUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * SkinnedMeshRenderer::MaxBones, nullptr, GL_DYNAMIC_DRAW);
    // Attaches each buffer to the fixed block slot that the programs share. The bindings stay in
    // place, so a draw only has to refresh the buffer's contents.
    glBindBufferBase(GL_UNIFORM_BUFFER, GlProgramCache::FrameBlockBinding, m_frameUbo);
    glBindBufferBase(GL_UNIFORM_BUFFER, GlProgramCache::BoneBlockBinding, m_boneUbo);

    glGenBuffers(1, &m_quadIbo);
    glGenBuffers(1, &m_instanceVbo);
    glGenVertexArrays(1, &m_uiVao);
    glGenBuffers(1, &m_uiVbo);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    // The element buffer binding is part of the vertex array's state, so it must be made while
    // m_uiVao is bound. The attribute pointers below likewise capture the array buffer bound at
    // that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIbo);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalizes the color bytes, so 255 reaches the shader as 1.0 and 0 as 0.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), at(offsetof(UiVertex, color)));

    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_particleVbo);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    // Particles and UI share one index buffer, since both are lists of quads with four vertices
    // each.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), at(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), at(offsetof(ParticleVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                          at(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    EnsureQuadIndices(256);
    // Fragments exactly as deep as what is already there pass, so a second surface drawn at the
    // same depth replaces or blends over the first.
    glDepthFunc(GL_LEQUAL);
}

// The GL context that made these objects must still be current here. The framebuffer and shadow
// map are checked because they are made on first use; the buffers and vertex arrays always come
// from the constructor.
GlRenderer::~GlRenderer() {
    Release(m_frame);
    Release(m_capture);
    Release(m_scene);
    if (m_shadowFramebuffer) glDeleteFramebuffers(1, &m_shadowFramebuffer);
    if (m_shadowMap) glDeleteTextures(1, &m_shadowMap);
    const GLuint buffers[] = {m_frameUbo, m_boneUbo, m_uiVbo, m_particleVbo, m_quadIbo, m_instanceVbo};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {m_uiVao, m_particleVao};
    glDeleteVertexArrays(2, arrays);
}

// Grows the shared index buffer to hold at least the given number of quads and never shrinks it.
// No vertex array may be bound while the buffer is bound for upload, or that array's own element
// binding would change, so callers have to bind their vertex array after this call.
void GlRenderer::EnsureQuadIndices(std::size_t quads) {
    if (quads <= m_quadCapacity) return;
    // At least doubles, so a slowly rising count does not cause an upload each time. From 256, a
    // request for 300 gives 512, while a request for 2000 gives exactly 2000.
    std::size_t cap = std::max<std::size_t>(m_quadCapacity * 2, quads);
    std::vector<std::uint32_t> idx(cap * 6);
    for (std::size_t q = 0; q < cap; ++q) {
        const auto b = static_cast<std::uint32_t>(q * 4);
        // Two triangles that share the diagonal from the first corner to the third. Quad 1 starts
        // at vertex 4 and gives 4, 5, 6 and 4, 6, 7, so vertices must be written in order around
        // the quad.
        const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(std::begin(quad), std::end(quad), idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The index buffer is bound in both dynamic vertex arrays; new contents keep those bindings.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    m_quadCapacity = cap;
}

// Sets blending, depth writes and culling in full for each draw, so nothing carries over from the
// item before. Depth writes may be left off afterwards, which would also stop glClear from
// clearing depth; RenderCamera turns them on again.
void GlRenderer::ApplyBlend(const BlendState& blend) {
    if (blend.Blends()) {
        glEnable(GL_BLEND);
        // Alpha uses its own factors whatever the color factors are, so the target gathers
        // coverage: alpha 0.5 drawn over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
        glBlendFuncSeparate(GlFactor(blend.src), GlFactor(blend.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(blend.zWrite ? GL_TRUE : GL_FALSE);
    if (blend.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(blend.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Uploads the program's listed uniforms and binds its textures. The program must already be in
// use, because glUniform calls act on the current one.
void GlRenderer::ApplyMaterial(GlProgram& program, const Material* material,
                               const MaterialPropertyBlock* block, FrameStats& stats) {
    // Uniform values stay in the program and textures stay on their units, so a repeat of the same
    // program, material and version needs no work. The version catches a material edited between
    // draws; a block rules the shortcut out because its values belong to one renderer.
    if (!block && material && &program == m_lastProgram && material == m_lastMaterial &&
        material->Version() == m_lastMaterialVersion)
        return;
    for (const auto& p : program.params) {
        switch (p.type) {
        case GlProgram::ParamType::Float:
            glUniform1f(p.location, FloatOf(p.name, material, block, GlProgramCache::DefaultFloat(p.name)));
            break;
        case GlProgram::ParamType::Vec4:
            glUniform4fv(p.location, 1, glm::value_ptr(VectorOf(p.name, material, block)));
            break;
        case GlProgram::ParamType::Sampler: {
            // A missing normal map needs a texture that means no bump; for other samplers white
            // leaves a multiplied color unchanged.
            const GLuint fallback = p.name == "_BumpMap" ? m_textures.FlatNormal() : m_textures.White();
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(p.unit));
            const GLuint tex = m_textures.Prepare(TextureOf(p.name, material, block), fallback, stats);
            glBindTexture(GL_TEXTURE_2D, tex);
            break;
        }
        }
    }
    if (program.fillLimit >= 0) {
        // Nail polish fills along v: texels past _StartPoint (scaled by _MaxMask) stay bare.
        float limit = 1e9f;
        // A limit of 1e9 lies far beyond any usual v, so without _StartPoint nothing is cut. With
        // _StartPoint 0.5 and _MaxMask 2 the limit is 1.0; a _MaxMask below 1 counts as 1 and
        // leaves it at 0.5.
        if (HasFloat(kStartPoint, material, block))
            limit = FloatOf(kStartPoint, material, block, 0) *
                    std::max(1.0f, FloatOf(kMaxMask, material, block, 1));
        glUniform1f(program.fillLimit, limit);
    }
    m_lastProgram = &program;
    // After a draw with a block the program holds that block's values, so no material is
    // remembered and the next draw uploads afresh.
    m_lastMaterial = block ? nullptr : material;
    m_lastMaterialVersion = material ? material->Version() : 0;
}

// The renderer must be a SkinnedMeshRenderer, as the cast is not checked. The matrix list is
// brought to exactly MaxBones, cutting any excess, so the upload below always has enough data to
// read. Slots past the last bone repeat the first bone's matrix; the identity is used only when
// there are no bones.
void GlRenderer::UploadBones(const Renderer& renderer) {
    const auto& skinned = static_cast<const SkinnedMeshRenderer&>(renderer);
    skinned.ComputeSkinMatrices(m_boneMatrices);
    // Unused slots hold the identity so stray indices stay harmless.
    m_boneMatrices.resize(SkinnedMeshRenderer::MaxBones,
                          skinned.BoneCount() ? m_boneMatrices.front() : Mat4(1.0f));
    glBindBuffer(GL_UNIFORM_BUFFER, m_boneUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0,
                    static_cast<GLsizeiptr>(sizeof(Mat4) * SkinnedMeshRenderer::MaxBones),
                    m_boneMatrices.data());
}

// Draws one camera's view in a fixed order: build the list, render shadows, upload the frame
// block, clear, then draw opaque and transparent items. The shadow pass comes first because it
// changes the framebuffer and viewport, and because its matrix goes into the frame block.
void GlRenderer::RenderCamera(const Camera& camera, const Target& target, const SceneContents& contents,
                              const RenderSettings& settings, FrameStats& stats) {
    // The size check also protects the divisions by width and height below.
    if (!target.framebuffer || target.width <= 0 || target.height <= 0) return;
    ++stats.cameras;
    const float aspect = static_cast<float>(target.width) / static_cast<float>(target.height);
    const Mat4 view = camera.ViewMatrix();
    const Mat4 proj = camera.ProjectionMatrix(aspect);
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, -1, 1));
    // The list is built with the unflipped matrix; only the matrices handed to the shaders carry
    // the vertical mirror.
    m_list.Build(contents, camera, proj * view);
    stats.visibleRenderers += m_list.visibleRenderers;

    // Zeroed so that a camera without a light or without shadows uploads zero light color and zero
    // shadow strength rather than leftovers.
    FrameUniforms u{};
    u.view = view;
    u.proj = flip * proj;
    u.viewProj = u.proj * view;
    // The w component tells the shader whether the camera is orthographic (1) or perspective (0).
    u.cameraPos = Vec4(camera.GetNode().Position(), camera.Orthographic() ? 1.0f : 0.0f);
    u.cameraForward = Vec4(camera.GetNode().Forward(), 0);
    u.ambient = settings.ambientColor.ToVec4();
    u.screenParams = Vec4(target.width, target.height, 1.0f / target.width, 1.0f / target.height);
    const DirectionalLight* light = contents.light;
    if (light) {
        const float i = light->Intensity();
        u.lightDir = Vec4(light->Direction(), 1);
        u.lightColor = Vec4(light->GetColor().r * i, light->GetColor().g * i, light->GetColor().b * i, 1);
    }
    // All of these must hold, since with any one missing the depth map would have no visible
    // effect and its pass can be saved.
    const bool shadows = light && light->Shadows() != LightShadows::None && light->ShadowStrength() > 0 &&
                         settings.shadowDistance > 0 && !m_list.shadowCasters.empty();
    if (shadows) {
        const ShadowFrustum sf = ShadowFrustum::Fit(camera, aspect, light->Direction(),
                                                    settings.shadowDistance, settings.shadowMapSize);
        RenderShadowMap(sf, m_list.shadowCasters, settings.shadowMapSize, stats);
        // Moves clip coordinates from -1..1 to the 0..1 range of texture coordinates and stored
        // depth: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 0.5 + 0.5 = 1. The scale is applied
        // first, being on the right.
        const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
        u.shadowMatrix = bias * sf.lightViewProjection;
        u.shadowParams = Vec4(light->ShadowStrength(), settings.shadowDistance,
                              static_cast<float>(std::clamp(settings.shadowFilterTaps, 1, 3)),
                              sf.texelWorldSize);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, m_frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &u);
    glActiveTexture(GL_TEXTURE0 + GlProgramCache::ShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? m_shadowMap : 0);

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // glClear obeys both the scissor box and the depth mask, so these must be reset before it or
    // parts of the target would keep old contents.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        const Color& c = camera.BackgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    // Two mirrors cancel: the view's (see Camera::ViewMatrix) and the vertical flip that keeps
    // the image's top row first. Front faces are counter-clockwise in GL's window space.
    glFrontFace(GL_CCW);
    // RenderShadowMap can bind its map to whichever texture unit is active, so what an earlier
    // camera left on the units cannot be relied on. The first draw then uploads its material in
    // full.
    m_lastProgram = nullptr;
    m_lastMaterial = nullptr;
    // Copies of one mesh in one material within a run of the same shader are drawn at once.
    // Only opaque ones: their order matters only where two surfaces are exactly as deep.
    m_batched.assign(m_list.opaque.size(), 0);
    // Each item gathers the later ones that match it, skipping over those that do not. For A B A A
    // the first round draws items 0, 2 and 3 together, the second draws B, and the marks in
    // m_batched skip the rest. The pointers in m_group point into m_list, which must not change
    // while drawing.
    for (std::size_t i = 0; i < m_list.opaque.size(); ++i) {
        if (m_batched[i]) continue;
        const atelier::DrawItem& first = m_list.opaque[i];
        m_group.clear();
        if (Instanceable(first))
            for (std::size_t k = i + 1; k < m_list.opaque.size(); ++k) {
                const atelier::DrawItem& other = m_list.opaque[k];
                // Ends the search at the first change of queue or variant, which keeps queues in
                // order and the scan short.
                if (other.blend.queue != first.blend.queue || other.variant.Key() != first.variant.Key()) break;
                if (m_batched[k] || !Instanceable(other) || other.mesh != first.mesh ||
                    other.subMesh != first.subMesh || other.material != first.material ||
                    other.renderer->ReceiveShadows() != first.renderer->ReceiveShadows())
                    continue;
                // The first item joins only once a partner is found, so an empty group means a
                // single draw.
                if (m_group.empty()) m_group.push_back(&first);
                m_group.push_back(&other);
                m_batched[k] = 1;
            }
        if (m_group.size() > 1) DrawInstanced(m_group, stats);
        else DrawItem(first, stats);
    }
    // See-through copies next to each other in the back-to-front order share a draw too: the GL
    // blends an instanced draw's copies in their order, so the picture is the same.
    for (std::size_t i = 0; i < m_list.transparent.size(); ++i) {
        const atelier::DrawItem& item = m_list.transparent[i];
        if (item.particles) {
            DrawParticles(item, camera, stats);
            continue;
        }
        m_group.clear();
        if (Instanceable(item))
            for (std::size_t k = i + 1; k < m_list.transparent.size(); ++k) {
                const atelier::DrawItem& other = m_list.transparent[k];
                // Here a mismatch ends the run instead of being skipped, because pulling a later
                // copy forward past another see-through item would change the blending order.
                if (other.particles || other.blend.queue != item.blend.queue || !Instanceable(other) ||
                    other.mesh != item.mesh || other.subMesh != item.subMesh || other.material != item.material ||
                    other.renderer->ReceiveShadows() != item.renderer->ReceiveShadows())
                    break;
                if (m_group.empty()) m_group.push_back(&item);
                m_group.push_back(&other);
            }
        if (m_group.size() > 1) {
            DrawInstanced(m_group, stats);
            // Steps over the copies just drawn: with i at 4 and a group of three, i becomes 6 and
            // the loop goes on at 7.
            i += m_group.size() - 1;
        } else {
            DrawItem(item, stats);
        }
    }
    // See-through items may leave depth writes off and blending on, so both are put back for
    // whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Tells whether an item can share a draw, which has one set of material values and one matrix per
// copy. That rules out particles, skins with several moving bones, renderers with their own
// property block, outlines with their two stencil passes, and materials with a fill limit, as
// DrawInstanced asks for programs without one.
bool GlRenderer::Instanceable(const atelier::DrawItem& item) {
    return !item.particles && item.renderer && (!item.skinned || RigidSkin(*item.renderer)) &&
           item.renderer->PropertyBlock().Empty() && FamilyOf(item.variant.kind) != ProgramFamily::OutlineFill &&
           !HasFloat(kStartPoint, item.material, nullptr);
}

// Tells whether a skinned mesh moves as one solid piece, so that a single matrix can replace its
// skinning. The bone count belongs to the renderer and is checked on each call; the vertex scan
// depends only on the mesh, so its answer is cached by render key and redone when the mesh version
// changes.
bool GlRenderer::RigidSkin(const Renderer& renderer) {
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    const Mesh* mesh = renderer.DrawnMesh();
    if (!skinned || skinned->BoneCount() != 1 || !mesh) return false;
    RigidSkinEntry& e = m_rigidSkins[mesh->RenderKey()];
    if (!e.known || e.version != mesh->Version()) {
        // Every vertex wholly on bone 0: the skin is that bone's matrix, the same for the whole mesh.
        bool rigid = mesh->boneIndices.size() == mesh->positions.size() &&
                     mesh->boneWeights.size() == mesh->positions.size();
        for (std::size_t i = 0; rigid && i < mesh->boneIndices.size(); ++i)
            rigid = mesh->boneIndices[i] == std::array<std::uint8_t, 4>{0, 0, 0, 0} &&
                    mesh->boneWeights[i] == Vec4(1, 0, 0, 0);
        e = {true, mesh->Version(), rigid};
    }
    return e.rigid;
}

// Gives the matrix that places one copy and, through the reference, the one for its normals. For a
// skinned renderer the result is right only if RigidSkin holds, since just the first bone is used.
// m_boneMatrices is overwritten as scratch space.
Mat4 GlRenderer::InstanceMatrix(const Renderer& renderer, Mat3& normalMatrix) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        // What the skinned shader would compute: the one bone's skin matrix, its mat3 for normals.
        skinned->ComputeSkinMatrices(m_boneMatrices);
        const Mat4 skin = m_boneMatrices.empty() ? Mat4(1.0f) : m_boneMatrices.front();
        normalMatrix = Mat3(skin);
        return skin;
    }
    const Mat4& world = renderer.GetNode().LocalToWorld();
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // scale of (2, 1, 1) turns into (0.5, 1, 1) for normals.
    normalMatrix = glm::transpose(glm::inverse(Mat3(world)));
    return world;
}

// Uploads m_instances and points the mesh's vertex array at them, leaving that array bound for the
// draw. The instance buffer must be bound first, because glVertexAttribPointer records the array
// buffer bound at the time of the call.
void GlRenderer::BindInstances(GLuint vao, bool withNormals) {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(InstanceData)),
                 m_instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(vao);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    // An attribute holds at most four floats, so the matrix goes in as four columns at locations 6
    // to 9. Column 2 is location 8, 32 bytes into the model. The divisor of 1 advances it once per
    // copy instead of once per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(6 + c);
        glVertexAttribPointer(6 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              at(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(6 + c, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        // The setting is stored in the mesh's vertex array, where an earlier color draw may have
        // turned the normals on, so the depth pass has to turn them off explicitly.
        if (!withNormals) {
            glDisableVertexAttribArray(10 + c);
            continue;
        }
        glEnableVertexAttribArray(10 + c);
        glVertexAttribPointer(10 + c, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              at(offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
        glVertexAttribDivisor(10 + c, 1);
    }
}

// Draws a group in one call. Mesh, submesh, material, blend state and shadow reception are taken
// from the first item, so the caller must group only items that agree on them. Copies are written
// in group order, which see-through groups depend on.
void GlRenderer::DrawInstanced(const std::vector<const atelier::DrawItem*>& group, FrameStats& stats) {
    const atelier::DrawItem& item = *group.front();
    const GlMeshCache::GpuMesh* gpu = m_meshes.Prepare(SharedMeshOf(*item.renderer));
    if (!gpu) return;
    const SubMesh sm = item.mesh->GetSubMesh(item.subMesh);
    // The range is checked against the indices actually uploaded, and widened first so that the
    // sum cannot wrap in a 32-bit type. A submesh outside it, or an empty one, is skipped.
    if (static_cast<std::size_t>(sm.firstIndex) + sm.indexCount > static_cast<std::size_t>(gpu->indexCount) ||
        sm.indexCount == 0)
        return;
    GlProgram* program =
        m_programs.Get({FamilyOf(item.variant.kind), item.variant.keywords, false, false, false, true});
    if (!program) return;
    m_instances.clear();
    for (const atelier::DrawItem* d : group) {
        // The same matrices a single draw would use, so the pixels are the same.
        Mat3 normalMatrix;
        const Mat4 world = InstanceMatrix(*d->renderer, normalMatrix);
        InstanceData in;
        std::memcpy(in.model, glm::value_ptr(world), sizeof(in.model));
        std::memcpy(in.normal, glm::value_ptr(normalMatrix), sizeof(in.normal));
        m_instances.push_back(in);
    }
    glUseProgram(program->id);
    ApplyBlend(item.blend);
    ApplyMaterial(*program, item.material, nullptr, stats);
    if (program->receiveShadows >= 0)
        glUniform1f(program->receiveShadows, item.renderer->ReceiveShadows() ? 1.0f : 0.0f);
    BindInstances(gpu->vao, true);
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(sm.firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(group.size()));
    ++stats.drawCalls;
    // Counts the triangles of all copies: 300 indices in four copies add 400.
    stats.triangles += static_cast<std::int64_t>(sm.indexCount / 3) * static_cast<std::int64_t>(group.size());
}

// Draws one mesh item with its own uniforms, in one pass, or in two for an outline. This is the
// path for whatever Instanceable turns down and for items with no matching partner.
void GlRenderer::DrawItem(const atelier::DrawItem& item, FrameStats& stats) {
    const GlMeshCache::GpuMesh* gpu = m_meshes.Prepare(SharedMeshOf(*item.renderer));
    if (!gpu) return;
    const SubMesh sm = item.mesh->GetSubMesh(item.subMesh);
    if (static_cast<std::size_t>(sm.firstIndex) + sm.indexCount > static_cast<std::size_t>(gpu->indexCount) ||
        sm.indexCount == 0)
        return;
    // Both the item and the uploaded mesh must be skinned, or the skinned program would read bone
    // attributes the mesh lacks.
    const bool skinned = item.skinned && gpu->skinned;
    const MaterialPropertyBlock* block =
        item.renderer->PropertyBlock().Empty() ? nullptr : &item.renderer->PropertyBlock();
    const Mat4& world = item.renderer->GetNode().LocalToWorld();
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(world)));
    // Done once ahead of the passes, since the fill and the shell of an outline read the same
    // bones.
    if (skinned) UploadBones(*item.renderer);

    const ProgramFamily family = FamilyOf(item.variant.kind);
    const bool fills = HasFloat(kStartPoint, item.material, block);
    // Runs one pass with the given family and blend state. A program that failed to build skips
    // just that pass; the return leaves only the lambda, so the stencil test is still turned off
    // at the end.
    const auto drawWith = [&](ProgramFamily f, const BlendState& blend) {
        GlProgram* program = m_programs.Get({f, item.variant.keywords, skinned, false, fills});
        if (!program) return;
        glUseProgram(program->id);
        ApplyBlend(blend);
        ApplyMaterial(*program, item.material, block, stats);
        if (program->model >= 0) glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(world));
        if (program->normalMatrix >= 0)
            glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        if (program->receiveShadows >= 0)
            glUniform1f(program->receiveShadows, item.renderer->ReceiveShadows() ? 1.0f : 0.0f);
        glBindVertexArray(gpu->vao);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(sm.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += sm.indexCount / 3;
    };
    if (family != ProgramFamily::OutlineFill) {
        drawWith(family, item.blend);
        return;
    }
    // The see-through fill marks its pixels in the stencil; the shell, pushed outwards, then
    // draws only around them, so it shows as a ring on the piece's silhouette.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // Writes 1 only where the fragment also passes the depth test, so hidden parts of the fill
    // leave no mark.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    drawWith(ProgramFamily::OutlineFill, item.blend);
    BlendState shell = item.blend;
    // The shell shows both of its sides and leaves the depth buffer alone, so it does not hide
    // things drawn after it.
    shell.cull = CullMode::Off;
    shell.zWrite = false;
    // Marks are not cleared between items, so the shell also stays off pixels marked by outlined
    // items drawn earlier since the last stencil clear.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    drawWith(ProgramFamily::OutlineShell, shell);
    glDisable(GL_STENCIL_TEST);
}

// Turns each particle into a quad facing the camera and draws them all in one call, in the order
// of the list. The vertices are rebuilt on the CPU each time from the camera's right and up axes.
void GlRenderer::DrawParticles(const atelier::DrawItem& item, const Camera& camera, FrameStats& stats) {
    const auto& particles = item.particles->Particles();
    GlProgram* program = m_programs.Get({ProgramFamily::Particle, 0, false, false});
    if (!program || particles.empty()) return;
    const Vec3 right = camera.GetNode().Right(), up = camera.GetNode().Up();
    m_particleVertices.resize(particles.size() * 4);
    // Corners run clockwise from the top left, matching the order EnsureQuadIndices expects, and
    // the texture's v grows downwards alongside.
    static const float kCorners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    static const float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const ParticleDraw& p = particles[i];
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        // Clamped first, because converting a float outside the byte range is undefined. Adding
        // 0.5 rounds to the nearest value: 0.5 gives 127.5 + 0.5 = 128.
        const std::uint8_t col[4] = {static_cast<std::uint8_t>(Clamp01(p.color.r) * 255 + 0.5f),
                                     static_cast<std::uint8_t>(Clamp01(p.color.g) * 255 + 0.5f),
                                     static_cast<std::uint8_t>(Clamp01(p.color.b) * 255 + 0.5f),
                                     static_cast<std::uint8_t>(Clamp01(p.color.a) * 255 + 0.5f)};
        for (int k = 0; k < 4; ++k) {
            const float x = kCorners[k][0] * p.size, y = kCorners[k][1] * p.size;
            // Rotates the corner within the camera plane before placing it. With size 2 and no
            // rotation the first corner is (-1, 1), one unit left of and one above the particle's
            // position.
            const Vec3 pos = p.position + right * (x * c - y * s) + up * (x * s + y * c);
            ParticleVertex& v = m_particleVertices[i * 4 + static_cast<std::size_t>(k)];
            v = {pos.x, pos.y, pos.z, kUv[k][0], kUv[k][1], {col[0], col[1], col[2], col[3]}};
        }
    }
    // Must come before m_particleVao is bound below, as growing the index buffer unbinds the
    // vertex array.
    EnsureQuadIndices(particles.size());
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_particleVertices.size() * sizeof(ParticleVertex)),
                 m_particleVertices.data(), GL_STREAM_DRAW);
    glUseProgram(program->id);
    ApplyBlend(item.blend);
    ApplyMaterial(*program, item.material, nullptr, stats);
    if (!item.material || !item.material->GetTexture("_MainTex")) {
        // Without a sprite of their own particles are soft round spots.
        if (program->mainTexUnit >= 0) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(program->mainTexUnit));
            glBindTexture(GL_TEXTURE_2D, m_textures.ParticleSprite());
        }
        // The unit now holds the sprite rather than what ApplyMaterial bound, so the next draw
        // must not take its shortcut.
        m_lastMaterial = nullptr;
    }
    glBindVertexArray(m_particleVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(particles.size()) * 2;
}

// Renders the casters' depth as seen from the light into m_shadowMap. Skins with several bones are
// drawn at once, as they share the one bone buffer; the rest are collected by mesh and drawn
// afterwards. It leaves its own framebuffer and viewport bound, which RenderCamera then replaces.
void GlRenderer::RenderShadowMap(const ShadowFrustum& frustum, const std::vector<const Renderer*>& casters,
                                 int mapSize, FrameStats& stats) {
    // Clamped before the comparison below, so a request of 8192 settles at 4096 and does not
    // rebuild the map for each camera.
    mapSize = std::clamp(mapSize, 256, 4096);
    if (!m_shadowMap || m_shadowSize != mapSize) {
        if (!m_shadowMap) glGenTextures(1, &m_shadowMap);
        glBindTexture(GL_TEXTURE_2D, m_shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mapSize, mapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a shadow sampler return the result of comparing depths instead of the depth
        // itself, which linear filtering can then blend into softer edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!m_shadowFramebuffer) glGenFramebuffers(1, &m_shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap, 0);
        // The framebuffer has only a depth attachment, so color output and reading are switched
        // off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        m_shadowSize = mapSize;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glViewport(0, 0, mapSize, mapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Both sides of a surface cast, so open or single-sided meshes such as cloth still give a
    // shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the light, more on steep slopes, so that lit surfaces
    // do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    const Frustum lightFrustum(frustum.lightViewProjection);
    // Depth alone is drawn here, so the order is free: rigid copies of one mesh go in one draw.
    m_shadowGroups.clear();
    const auto count = [&stats](GLsizei indices, std::size_t copies) {
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.triangles += static_cast<std::int64_t>(indices / 3) * static_cast<std::int64_t>(copies);
    };
    for (const Renderer* r : casters) {
        const GlMeshCache::GpuMesh* gpu = m_meshes.Prepare(SharedMeshOf(*r));
        if (!gpu) continue;
        const bool skinned = gpu->skinned && dynamic_cast<const SkinnedMeshRenderer*>(r);
        const Mat4& world = r->GetNode().LocalToWorld();
        // Skinned meshes are not tested, because their bones can carry vertices outside bounds
        // placed by the node's matrix alone.
        if (!skinned && !lightFrustum.Intersects(WorldSphere(r->DrawnMesh()->CachedBounds(), world)))
            continue;
        if (!skinned || RigidSkin(*r)) {
            // Groups are keyed by the GPU mesh pointer, which is kept while later casters are
            // prepared, so the mesh cache must not move its entries during this loop. The whole
            // index range is drawn, so submeshes and materials play no part.
            auto it = std::find_if(m_shadowGroups.begin(), m_shadowGroups.end(),
                                   [gpu](const ShadowGroup& g) { return g.gpu == gpu; });
            if (it == m_shadowGroups.end()) m_shadowGroups.push_back({gpu, {r}});
            else it->copies.push_back(r);
            continue;
        }
        GlProgram* program = m_programs.Get({ProgramFamily::Shadow, 0, true, false});
        if (!program) continue;
        glUseProgram(program->id);
        UploadBones(*r);
        glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(world));
        glUniformMatrix4fv(program->lightViewProj, 1, GL_FALSE, glm::value_ptr(frustum.lightViewProjection));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        count(gpu->indexCount, 1);
    }
    for (const ShadowGroup& g : m_shadowGroups) {
        const bool instanced = g.copies.size() > 1;
        // A lone caster uses the plain program with a model uniform, which saves filling the
        // instance buffer for one matrix.
        GlProgram* program = m_programs.Get({ProgramFamily::Shadow, 0, false, false, false, instanced});
        if (!program) continue;
        glUseProgram(program->id);
        glUniformMatrix4fv(program->lightViewProj, 1, GL_FALSE, glm::value_ptr(frustum.lightViewProjection));
        if (!instanced) {
            Mat3 unused;
            const Mat4 model = InstanceMatrix(*g.copies.front(), unused);
            glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(model));
            glBindVertexArray(g.gpu->vao);
            glDrawElements(GL_TRIANGLES, g.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        } else {
            m_instances.clear();
            for (const Renderer* r : g.copies) {
                // Zeroed because the normal part is never filled in for the depth pass, yet the
                // whole struct is uploaded.
                InstanceData in{};
                Mat3 unused;
                const Mat4 model = InstanceMatrix(*r, unused);
                std::memcpy(in.model, glm::value_ptr(model), sizeof(in.model));
                m_instances.push_back(in);
            }
            BindInstances(g.gpu->vao, false);
            glDrawElementsInstanced(GL_TRIANGLES, g.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(g.copies.size()));
        }
        count(g.gpu->indexCount, g.copies.size());
    }
    // The offset would otherwise also shift the depth of the camera's own draws. Blending and
    // culling need no reset here, as ApplyBlend sets them for each draw.
    glDisable(GL_POLYGON_OFFSET_FILL);
}
} // namespace atelier
