/*
 * Swaps a material's texture for a paintable copy and keeps the uv islands in step with the drawn
 * mesh. Activation is lazy: the queries and Stamp activate first, then refresh the islands, so
 * callers need no set-up order. The refresh is cheap while the mesh is unchanged, as it returns
 * after comparing pointer, version and triangle count.
 */
#include "engine/paint/PaintableTexture.hpp"

#include "engine/paint/MaterialCloner.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
void PaintableTexture::SetSlot(std::string slotName, int materialIndex) {
    if (m_canvas)
        throw std::logic_error(fmt::format(
            "paint: PaintableTexture on '{}' is active; slot '{}' cannot change", GetNode().Path(), m_slot));
    if (materialIndex < 0)
        throw std::invalid_argument(fmt::format("paint: PaintableTexture material index {}", materialIndex));
    m_slot = std::move(slotName);
    m_materialIndex = materialIndex;
}

void PaintableTexture::SetConversion(PaintConversion c) {
    // Kept here as well, so a conversion set before activation reaches the canvas when Activate
    // creates it.
    m_conversion = c;
    if (m_canvas) m_canvas->SetConversion(c);
}

Renderer& PaintableTexture::FindRenderer() const {
    auto* renderer = GetNode().GetComponent<Renderer>();
    if (!renderer)
        throw std::logic_error("paint: PaintableTexture on '" + GetNode().Path() + "' without a renderer");
    return *renderer;
}

void PaintableTexture::Activate() {
    if (m_canvas) return;
    // Must precede the material lookup, so that the copy is set on the materials the cloner leaves
    // on the renderer.
    if (auto* cloner = GetNode().GetComponent<MaterialCloner>()) cloner->Clone();
    Renderer& renderer = FindRenderer();
    auto& materials = renderer.Materials();
    if (m_materialIndex >= static_cast<int>(materials.size()) || !materials[m_materialIndex])
        throw std::logic_error(
            fmt::format("paint: PaintableTexture on '{}' has no material {} (renderer has {})",
                        GetNode().Path(), m_materialIndex, materials.size()));
    Material& material = *materials[m_materialIndex];
    auto source = material.GetTexture(m_slot);
    if (!source)
        throw std::logic_error(
            fmt::format("paint: PaintableTexture on '{}' finds no texture in slot '{}' of material {} ('{}')",
                        GetNode().Path(), m_slot, m_materialIndex, material.Name()));
    auto copy = std::make_shared<Texture>(*source);
    copy->TakeDirty();
    copy->MarkAllDirty(); // a new texture for the back end: upload it whole once
    // The canvas takes its start pixels here, so the copy must already hold the source image.
    // RefreshIslands below needs m_canvas to exist.
    m_canvas = std::make_unique<PaintCanvas>(copy);
    m_canvas->SetConversion(m_conversion);
    material.SetTexture(m_slot, copy);
    RefreshIslands();
}

PaintCanvas& PaintableTexture::Canvas() {
    Activate();
    return *m_canvas;
}

void PaintableTexture::RefreshIslands() {
    const Mesh* mesh = FindRenderer().DrawnMesh();
    // Null matches the initial null, so a renderer without a mesh returns here on activation and
    // the canvas keeps its null islands, which leave the whole texture paintable.
    if (mesh == m_islandMesh &&
        (!mesh || (mesh->Version() == m_islandVersion && mesh->TriangleCount() == m_islandTriangles)))
        return;
    // Recorded before the uv check, so a mesh without uvs or triangles is not examined again on
    // each stamp.
    m_islandMesh = mesh;
    m_islandVersion = mesh ? mesh->Version() : 0;
    m_islandTriangles = mesh ? mesh->TriangleCount() : 0;
    m_topology.reset();
    if (!mesh || mesh->uv.empty() || mesh->TriangleCount() == 0) {
        m_canvas->SetIslands(nullptr); // nothing to map: the whole texture is paintable
        return;
    }
    m_topology = std::make_unique<UvTopology>(*mesh, IslandWeld);
    m_multiPart = mesh->SubMeshCount() > 1;
    auto space = m_canvas->Space();
    // The islands must match Covers: with three sub-meshes and material index 2 they are built for
    // sub-mesh 2, while a one-part mesh passes -1 because Covers then accepts every triangle,
    // whatever the index.
    m_canvas->SetIslands(std::make_shared<const UvIslandMap>(
        *mesh, *m_topology, m_multiPart ? m_materialIndex : -1, space.width, space.height));
}

int PaintableTexture::IslandOf(std::uint32_t triangle) {
    Activate();
    RefreshIslands();
    int island = m_topology ? m_topology->IslandOf(triangle) : -1;
    // A negative island becomes AnyIsland, so the stamp is not restricted to one island.
    return island >= 0 ? island : UvIslandMap::AnyIsland;
}

int PaintableTexture::SubMeshOf(std::uint32_t triangle) {
    Activate();
    RefreshIslands();
    return m_topology ? m_topology->SubMeshOf(triangle) : -1;
}

bool PaintableTexture::Covers(std::uint32_t triangle) {
    Activate();
    RefreshIslands();
    // The topology test guards the lookup below: m_multiPart keeps its old value when the mesh
    // loses its uvs.
    if (!m_topology || !m_multiPart) return true;
    return m_topology->SubMeshOf(triangle) == m_materialIndex;
}

PaintCanvas::StampResult PaintableTexture::Stamp(Vec2 from, Vec2 to, int island, const PaintBrush& brush) {
    // `island` has to come from IslandOf for the same drawn mesh, since a refresh here can
    // renumber the islands.
    Activate();
    RefreshIslands();
    return m_canvas->Stamp(from, to, brush, island);
}
} // namespace atelier
