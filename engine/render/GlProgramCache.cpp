/*
 * Turns a program key into a linked GL program, built on first request and kept until the cache is
 * destroyed. Get looks the key up and on a miss calls Build, which picks the family's sources,
 * puts the key's defines in front, compiles, links, and then lists the material uniforms with
 * their types and texture units. DefaultFloat and DefaultVector supply fallback values by uniform
 * name. Building, and destroying built programs, needs the GL context to be current.
 */
#include "engine/render/GlProgramCache.hpp"

#include "engine/render/GlShaderSources.hpp"
#include "engine/render/RenderList.hpp"

#include <fmt/format.h>
#include <unordered_map>

namespace atelier {
namespace {
// Returns a shader the caller must delete, or 0 with the compile log in error. On success error is
// left as it was.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// One line per set option, so a key with NormalMap and skinned yields "#define _NORMALMAP"
// followed by "#define SKINNED". The two outline families share their sources; OUTLINE_SHELL is
// what tells them apart.
std::string Defines(const ProgramKey& key) {
    struct Bit {
        std::uint32_t bit;
        const char* name;
    };
    static constexpr Bit kBits[] = {
        {ShaderVariant::NormalMap, "_NORMALMAP"},
        {ShaderVariant::Emission, "_EMISSION"},
        {ShaderVariant::SmoothnessFromAlbedoAlpha, "_SMOOTHNESS_TEXTURE_ALBEDO_CHANNEL_A"},
        {ShaderVariant::NoWrappedLight, "_WRAPPED_LIGHTING_OFF"},
        {ShaderVariant::AlphaTest, "_ALPHATEST_ON"},
        {ShaderVariant::AlphaBlend, "_ALPHABLEND_ON"},
        {ShaderVariant::AlphaPremultiply, "_ALPHAPREMULTIPLY_ON"},
    };
    std::string out;
    for (const auto& b : kBits)
        if (key.keywords & b.bit) out += fmt::format("#define {}\n", b.name);
    if (key.skinned) out += "#define SKINNED\n";
    if (key.shine) out += "#define SHINE\n";
    if (key.fillLimit) out += "#define FILL_LIMIT\n";
    if (key.instanced) out += "#define INSTANCED\n";
    if (key.family == ProgramFamily::OutlineShell) out += "#define OUTLINE_SHELL\n";
    return out;
}

const char* FamilyName(ProgramFamily f) {
    switch (f) {
    case ProgramFamily::Toon:
        return "toon";
    case ProgramFamily::Unlit:
        return "unlit";
    case ProgramFamily::OutlineFill:
        return "outline fill";
    case ProgramFamily::OutlineShell:
        return "outline shell";
    case ProgramFamily::Shadow:
        return "shadow";
    case ProgramFamily::Particle:
        return "particle";
    case ProgramFamily::Ui:
        return "ui";
    }
    return "?";
}
} // namespace

GlProgramCache::~GlProgramCache() {
    // Null entries are builds that failed and hold no GL object.
    for (auto& [k, p] : m_programs)
        if (p && p->id) glDeleteProgram(p->id);
}

GlProgram* GlProgramCache::Get(const ProgramKey& key) {
    auto it = m_programs.find(key.Packed());
    // A failed build is stored as null too, so a broken shader is compiled and logged once per key
    // rather than at every request. Callers must handle the null.
    if (it == m_programs.end()) it = m_programs.emplace(key.Packed(), Build(key)).first;
    return it->second.get();
}

std::unique_ptr<GlProgram> GlProgramCache::Build(const ProgramKey& key) {
    // Toon's pair is the starting point; Unlit and the outlines replace only the fragment source
    // and keep the mesh vertex shader.
    const char* vs = glsl::kMeshVertex;
    const char* fs = glsl::kToonFragment;
    switch (key.family) {
    case ProgramFamily::Toon:
        break;
    case ProgramFamily::Unlit:
        fs = glsl::kUnlitFragment;
        break;
    case ProgramFamily::OutlineFill:
    case ProgramFamily::OutlineShell:
        fs = glsl::kOutlineFragment;
        break;
    case ProgramFamily::Shadow:
        vs = glsl::kShadowVertex;
        fs = glsl::kShadowFragment;
        break;
    case ProgramFamily::Particle:
        vs = glsl::kParticleVertex;
        fs = glsl::kParticleFragment;
        break;
    case ProgramFamily::Ui:
        vs = glsl::kUiVertex;
        fs = glsl::kUiFragment;
        break;
    }
    // GLSL ES 3.00 has no default float precision in fragment shaders nor any for shadow samplers.
    const char* version = ATELIER_GLES ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                         "precision highp sampler2DShadow;\n"
                                       : "#version 330 core\n";
    // The order matters: GLSL wants #version first, and the defines must precede the common code
    // and the stage source for their conditionals to see them.
    const std::string head = version + Defines(key) + glsl::kCommon;
    std::string error;
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
    // Skipped after a vertex failure, so error still holds the vertex log.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, head + fs, error) : 0;
    if (!v || !f) {
        m_log.Error(fmt::format("render: {} shader (keywords {:#x}) does not compile: {}",
                                FamilyName(key.family), key.keywords, error));
        // Only the vertex shader can be left here: either it failed itself, or the fragment shader
        // did.
        if (v) glDeleteShader(v);
        return nullptr;
    }
    auto prog = std::make_unique<GlProgram>();
    prog->id = glCreateProgram();
    glAttachShader(prog->id, v);
    glAttachShader(prog->id, f);
    glLinkProgram(prog->id);
    // GL only marks attached shaders for deletion; they go when the program is deleted, so the
    // failed-link path needs no extra cleanup.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint linked = 0;
    glGetProgramiv(prog->id, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint len = 0;
        glGetProgramiv(prog->id, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(prog->id, len, nullptr, log.data());
        m_log.Error(fmt::format("render: {} shader (keywords {:#x}) does not link: {}",
                                FamilyName(key.family), key.keywords, log));
        glDeleteProgram(prog->id);
        return nullptr;
    }

    // A variant that doesn't use a block has no index for it. Fixed binding points let one bound
    // buffer serve different programs.
    const GLuint frameBlock = glGetUniformBlockIndex(prog->id, "FrameData");
    if (frameBlock != GL_INVALID_INDEX) glUniformBlockBinding(prog->id, frameBlock, FrameBlockBinding);
    const GLuint boneBlock = glGetUniformBlockIndex(prog->id, "BoneData");
    if (boneBlock != GL_INVALID_INDEX) glUniformBlockBinding(prog->id, boneBlock, BoneBlockBinding);

    // glUniform1i writes to the current program, so it has to be bound while sampler units are
    // assigned. Those values stay with the program afterwards.
    glUseProgram(prog->id);
    // Uniforms a variant lacks get location -1, which the glUniform calls silently ignore.
    prog->model = glGetUniformLocation(prog->id, "u_model");
    prog->normalMatrix = glGetUniformLocation(prog->id, "u_normalMatrix");
    prog->receiveShadows = glGetUniformLocation(prog->id, "u_receiveShadows");
    prog->fillLimit = glGetUniformLocation(prog->id, "u_fillLimit");
    prog->lightViewProj = glGetUniformLocation(prog->id, "u_lightViewProj");
    prog->uiScale = glGetUniformLocation(prog->id, "u_uiScale");
    // The loop below skips this sampler because of its u_ prefix. ShadowMapUnit must stay clear of
    // the units counted up from 0 there, as two sampler types may not share a unit in a draw.
    if (GLint shadow = glGetUniformLocation(prog->id, "u_shadowMap"); shadow >= 0)
        glUniform1i(shadow, ShadowMapUnit);

    GLint count = 0;
    glGetProgramiv(prog->id, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(prog->id, static_cast<GLuint>(i), sizeof(name), &len, &size, &type, name);
        // A leading underscore marks a material parameter; u_ uniforms and gl_ built-ins are
        // passed over.
        if (len <= 0 || name[0] != '_') continue;
        GlProgram::Param p;
        p.name.assign(name, static_cast<std::size_t>(len));
        p.location = glGetUniformLocation(prog->id, p.name.c_str());
        // Members of uniform blocks are listed as active but have no location.
        if (p.location < 0) continue;
        if (type == GL_FLOAT)
            p.type = GlProgram::ParamType::Float;
        else if (type == GL_FLOAT_VEC4)
            p.type = GlProgram::ParamType::Vec4;
        else if (type == GL_SAMPLER_2D) {
            p.type = GlProgram::ParamType::Sampler;
            // Two samplers get units 0 and 1 in whatever order GL lists them, so the same texture
            // name can have different units in different programs. Read the unit from the
            // parameter instead of assuming it.
            p.unit = nextUnit++;
            glUniform1i(p.location, p.unit);
            if (p.name == "_MainTex") prog->mainTexUnit = p.unit;
        } else {
            // Other types, such as vec3 or matrices, never reach the parameter list.
            continue;
        }
        prog->params.push_back(std::move(p));
    }
    // A cache miss therefore leaves no program bound, so callers must bind theirs after Get, not
    // before.
    glUseProgram(0);
    return prog;
}

// Names outside the table give 0: "_OutlineWidth" returns 2.5, an unlisted name 0.
float GlProgramCache::DefaultFloat(const std::string& name) {
    static const std::unordered_map<std::string, float> kDefaults = {
        {"_RampThreshold", 0.5f}, {"_RampSmooth", 0.1f},   {"_RampSmoothAdd", 0.5f}, {"_Glossiness", 0.5f},
        {"_SpecSmooth", 0.1f},    {"_RimMin", 0.55f},      {"_RimMax", 0.95f},       {"_Cutoff", 0.5f},
        {"_BumpScale", 1.0f},     {"_OutlineWidth", 2.5f}, {"_ShineLocation", 0.0f}, {"_ShineWidth", 0.15f},
    };
    auto it = kDefaults.find(name);
    return it == kDefaults.end() ? 0.0f : it->second;
}

// Unlisted names give zero in all four components, whereas the listed emission colours are black
// with alpha 1.
Vec4 GlProgramCache::DefaultVector(const std::string& name) {
    static const std::unordered_map<std::string, Vec4> kDefaults = {
        {"_Color", Vec4(1)},
        {"_MainColor", Vec4(1)},
        {"_MainTex_ST", Vec4(1, 1, 0, 0)},
        {"_HColor", Vec4(0.8f, 0.8f, 0.8f, 1)},
        {"_SColor", Vec4(0.35f, 0.33f, 0.4f, 1)},
        {"_SpecColor", Vec4(0.3f, 0.3f, 0.3f, 1)},
        {"_RimColor", Vec4(1, 1, 1, 0.3f)},
        {"_EmissionColor", Vec4(0, 0, 0, 1)},
        {"_Emission", Vec4(0, 0, 0, 1)},
        {"_HologramColor", Vec4(1)},
        {"_ShineColor", Vec4(1, 1, 1, 0.8f)},
    };
    auto it = kDefaults.find(name);
    return it == kDefaults.end() ? Vec4(0) : it->second;
}
} // namespace atelier
