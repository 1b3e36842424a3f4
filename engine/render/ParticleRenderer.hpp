#pragma once
// Draws a particle system's live particles as camera-facing quads. The simulation (a particle
// system component) fills Particles() each frame in world space; the renderer only draws. One
// draw call per renderer, in the transparent queue of its material.
#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
struct ParticleDraw {
    Vec3 position{0};  // world space, the quad's centre
    float size = 1.0f; // world units, the quad's side
    Color color{1, 1, 1, 1};
    float rotation = 0.0f; // radians about the view axis
};

class ParticleRenderer : public Component {
public:
    std::vector<ParticleDraw>& Particles() { return m_particles; }
    const std::vector<ParticleDraw>& Particles() const { return m_particles; }
    // Null draws with a soft round white sprite, alpha blended.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }
    // Only cameras of the same sorting layer draw it (empty: the default layer of the 3D cameras).
    const std::string& SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string name) { m_sortingLayer = std::move(name); }

private:
    std::vector<ParticleDraw> m_particles;
    std::shared_ptr<Material> m_material;
    std::string m_sortingLayer;
};
} // namespace atelier
