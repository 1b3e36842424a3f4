#pragma once
// A texture of the node's renderer that can be painted: the texture in a named slot ("_MainTex",
// "_BumpMap") of one material is replaced by a CPU copy that brushes paint into; the texture it
// started from is kept as the reference for change counters. Only brushes of the same group paint it.
//
// Activation (at Start, or on first use) copies the texture and rasterises the drawn mesh's uv islands
// for that material's sub-mesh; a later change of the drawn mesh (the seam-fixed copy) is picked up
// before the next stamp.
#include "engine/paint/PaintCanvas.hpp"
#include "engine/paint/UvTopology.hpp"
#include "engine/scene/Component.hpp"

#include <memory>
#include <string>

namespace atelier {
class Mesh;
class Renderer;

class PaintableTexture : public Component {
public:
    // Uvs this close are one point when finding islands: the game's seam-fixing threshold.
    static constexpr float IslandWeld = 1e-6f;

    // Before activation; fails afterwards.
    void SetSlot(std::string slotName, int materialIndex = 0);
    const std::string& SlotName() const { return m_slot; }
    int MaterialIndex() const { return m_materialIndex; }
    void SetGroup(int group) { m_group = group; }
    int Group() const { return m_group; }
    // Any time (the ironing step switches to normal map a frame after set-up).
    void SetConversion(PaintConversion c);
    PaintConversion Conversion() const { return m_conversion; }

    // Idempotent. Fails (std::logic_error naming node, slot and material) without a renderer, a
    // material in that slot index or a texture under that slot name.
    void Activate();
    bool IsActivated() const { return m_canvas != nullptr; }
    PaintCanvas& Canvas();
    std::shared_ptr<Texture> Current() { return Canvas().TexturePtr(); }
    std::shared_ptr<const Texture> StartTexture() { return Canvas().StartTexture(); }

    // Island and sub-mesh of a triangle of the drawn mesh; AnyIsland / -1 when unknown.
    int IslandOf(std::uint32_t triangle);
    int SubMeshOf(std::uint32_t triangle);
    // Whether a triangle belongs to this texture's material (every triangle for a one-part mesh).
    bool Covers(std::uint32_t triangle);

    PaintCanvas::StampResult Stamp(Vec2 from, Vec2 to, int island, const PaintBrush& brush);

protected:
    void Start() override { Activate(); }

private:
    Renderer& FindRenderer() const;
    void RefreshIslands();

    std::string m_slot = "_MainTex";
    int m_materialIndex = 0;
    int m_group = 0;
    PaintConversion m_conversion = PaintConversion::None;
    std::unique_ptr<PaintCanvas> m_canvas;
    std::unique_ptr<UvTopology> m_topology;
    // The drawn mesh the islands were built from (pointer, version and size guard against reuse).
    const Mesh* m_islandMesh = nullptr;
    std::uint64_t m_islandVersion = 0;
    std::size_t m_islandTriangles = 0;
    bool m_multiPart = false;
};
} // namespace atelier
