#pragma once
// The painted pixels of one texture, headless: stamps blend a brush into the texture's CPU pixels,
// restricted to the texels of the island that was hit, record the changed rectangle for the upload and
// tell the watchers (counters) exactly which texels changed. A copy of the pixels at creation stays as
// the start texture, the reference the change counters compare against.
#include "engine/paint/CanvasWatcher.hpp"
#include "engine/paint/PaintBrush.hpp"
#include "engine/paint/TexelSpace.hpp"
#include "engine/paint/UvIslandMap.hpp"
#include "engine/render/Texture.hpp"

#include <memory>
#include <vector>

namespace atelier {
enum class PaintConversion {
    None,
    // The texture is a tangent-space normal map (rgb = n × 0.5 + 0.5): brushes blend normals as
    // vectors and renormalise, so half-ironed creases flatten instead of darkening. The brush's
    // channel weight r weights the whole normal; a weights alpha.
    NormalMap,
};

class PaintCanvas {
public:
    struct StampResult {
        std::size_t changed = 0; // texels whose value changed
        PixelRect rect;          // their bounding rectangle (empty when none)
    };

    explicit PaintCanvas(std::shared_ptr<Texture> texture);
    ~PaintCanvas();
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    Texture& GetTexture() const { return *m_texture; }
    const std::shared_ptr<Texture>& TexturePtr() const { return m_texture; }
    const std::shared_ptr<const Texture>& StartTexture() const { return m_start; }
    TexelSpace Space() const { return {m_texture->Width(), m_texture->Height()}; }

    // Null paints every texel; otherwise only texels owned by the stamped island.
    void SetIslands(std::shared_ptr<const UvIslandMap> islands);
    const UvIslandMap* Islands() const { return m_islands.get(); }
    void SetConversion(PaintConversion c) { m_conversion = c; }
    PaintConversion Conversion() const { return m_conversion; }

    // Paints a capsule: every texel within the brush radius of the uv segment from -> to, each once,
    // with the falloff of its distance to the segment (from == to paints a disc).
    StampResult Stamp(Vec2 from, Vec2 to, const PaintBrush& brush, int island = UvIslandMap::AnyIsland);
    StampResult Stamp(Vec2 at, const PaintBrush& brush, int island = UvIslandMap::AnyIsland) {
        return Stamp(at, at, brush, island);
    }

    // Back to the start pixels (all dirty); watchers count again.
    void RestoreStart();
    // Call after editing the texture's pixels other than through Stamp.
    void NotifyExternalChange();

    void AddWatcher(CanvasWatcher& w);
    void RemoveWatcher(CanvasWatcher& w);

private:
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<const Texture> m_start;
    std::shared_ptr<const UvIslandMap> m_islands;
    PaintConversion m_conversion = PaintConversion::None;
    std::vector<CanvasWatcher*> m_watchers;
    std::vector<TexelChange> m_changes; // reused between stamps
};
} // namespace atelier
