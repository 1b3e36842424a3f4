/*
 * Classifies a shader name into a family by case-insensitive text matching and returns that
 * family's default draw state. A name that matches nothing is not an error: it keeps the toon
 * defaults of ShaderInfo.
 */
#include "engine/render/ShaderLibrary.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace atelier {
namespace {
bool Contains(const std::string& lower, std::string_view part) {
    return lower.find(part) != std::string::npos;
}
} // namespace

// The tests run in order and the first match wins, so "Particles/Unlit" is Particle, not Unlit.
ShaderInfo FindShader(std::string_view shaderName) {
    std::string lower(shaderName);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ShaderInfo info;
    if (Contains(lower, "outline") || Contains(lower, "hologram")) {
        info.kind = ShaderKind::Outline;
        info.defaultQueue = Material::QueueTransparent;
        info.src = BlendFactor::SrcAlpha;
        info.dst = BlendFactor::OneMinusSrcAlpha;
        info.zWrite = false;
    } else if (lower == "ui" || lower.rfind("ui/", 0) == 0 || lower.rfind("ui_", 0) == 0) {
        // Matched as a whole name or a prefix, since "ui" anywhere in the name would also catch
        // "Fruit".
        info.kind = ShaderKind::Ui;
        info.defaultQueue = Material::QueueTransparent;
        info.src = BlendFactor::SrcAlpha;
        info.dst = BlendFactor::OneMinusSrcAlpha;
        info.zWrite = false;
        info.cull = CullMode::Off;
    } else if (Contains(lower, "particle")) {
        info.kind = ShaderKind::Particle;
        info.defaultQueue = Material::QueueTransparent;
        info.src = BlendFactor::SrcAlpha;
        info.dst = BlendFactor::OneMinusSrcAlpha;
        info.zWrite = false;
        info.cull = CullMode::Off;
    } else if (Contains(lower, "unlit")) {
        info.kind = ShaderKind::Unlit;
    }
    return info;
}
} // namespace atelier
