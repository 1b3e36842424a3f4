#pragma once
// Components that draw a mesh with one material per sub-mesh (material slots). The renderer back
// end walks the scenes for these; the physics and painting kits read their mesh and materials.
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>>& Materials() { return m_materials; }
    const std::vector<std::shared_ptr<Material>>& Materials() const { return m_materials; }
    // The first material (slot 0), or null.
    Material* GetMaterial() const { return m_materials.empty() ? nullptr : m_materials.front().get(); }
    void SetMaterial(std::shared_ptr<Material> m) {
        if (m_materials.empty()) m_materials.push_back(std::move(m));
        else m_materials.front() = std::move(m);
    }
    MaterialPropertyBlock& PropertyBlock() { return m_block; }
    const MaterialPropertyBlock& PropertyBlock() const { return m_block; }
    bool CastShadows() const { return m_castShadows; }
    void SetCastShadows(bool on) { m_castShadows = on; }
    bool ReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool on) { m_receiveShadows = on; }
    // Only cameras of the same sorting layer draw it (empty: the default layer of the 3D cameras).
    const std::string& SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string name) { m_sortingLayer = std::move(name); }
    virtual const Mesh* DrawnMesh() const = 0;

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    MaterialPropertyBlock m_block;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    std::string m_sortingLayer;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    const Mesh* DrawnMesh() const override { return m_mesh.get(); }

private:
    std::shared_ptr<Mesh> m_mesh;
};
} // namespace atelier
