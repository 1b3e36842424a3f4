#pragma once
// Compiled GL programs, one per variant (family, keywords, skinning), built on first use. Each
// program lists its material uniforms (names starting with '_') so a material is applied by
// walking that list. Internal to the GL back end.
#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"

#include "engine/render/GlApi.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
enum class ProgramFamily : std::uint8_t { Toon, Unlit, OutlineFill, OutlineShell, Shadow, Particle, Ui };

struct ProgramKey {
    ProgramFamily family = ProgramFamily::Toon;
    std::uint32_t keywords = 0; // ShaderVariant bits
    bool skinned = false;
    bool shine = false;
    bool fillLimit = false; // the material fills along v (nail polish): texels past a limit stay bare
    bool instanced = false; // model matrices per instance, from vertex attributes 6 to 12
    std::uint64_t Packed() const {
        return (static_cast<std::uint64_t>(family) << 40) | (static_cast<std::uint64_t>(instanced) << 35) |
               (static_cast<std::uint64_t>(fillLimit) << 34) |
               (static_cast<std::uint64_t>(skinned) << 33) |
               (static_cast<std::uint64_t>(shine) << 32) | keywords;
    }
};

struct GlProgram {
    enum class ParamType { Float, Vec4, Sampler };
    struct Param {
        std::string name;
        GLint location = -1;
        ParamType type = ParamType::Float;
        int unit = 0;
    };
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, receiveShadows = -1, fillLimit = -1, lightViewProj = -1,
          uiScale = -1;
    std::vector<Param> params;
    int mainTexUnit = -1; // unit of "_MainTex", if the program samples it
};

class GlProgramCache {
public:
    static constexpr int ShadowMapUnit = 7;
    static constexpr GLuint FrameBlockBinding = 0;
    static constexpr GLuint BoneBlockBinding = 1;

    explicit GlProgramCache(Logger& log) : m_log(log) {}
    ~GlProgramCache();
    GlProgramCache(const GlProgramCache&) = delete;
    GlProgramCache& operator=(const GlProgramCache&) = delete;

    // The program of a variant, or null when it failed to build (logged once).
    GlProgram* Get(const ProgramKey& key);
    std::size_t Count() const { return m_programs.size(); }

    // Values a property has when neither the material nor the renderer sets it.
    static float DefaultFloat(const std::string& name);
    static Vec4 DefaultVector(const std::string& name);

private:
    std::unique_ptr<GlProgram> Build(const ProgramKey& key);
    Logger& m_log;
    std::map<std::uint64_t, std::unique_ptr<GlProgram>> m_programs;
};
} // namespace atelier
