#pragma once
// Which uv island owns each texel of a texture, rasterised once from a mesh. Brushes paint only the
// texels of the island they hit: a neighbour island packed next to it in the texture is usually far
// away on the model (the back of a dress beside its front), so paint must not bleed onto it.
//
// Ownership: a texel whose centre lies in a triangle with area belongs to that triangle's island
// (Shared when islands overlap in uv, as mirrored halves do; any stroke on either may paint it). A
// texel covered only by the seam fixer's border strips belongs to the island whose boundary is
// nearest, so two islands packed closer than twice the border split the gap between them.
#include "engine/paint/TexelSpace.hpp"
#include "engine/paint/UvTopology.hpp"

#include <cstdint>
#include <vector>

namespace atelier {
class UvIslandMap {
public:
    static constexpr int None = -1;      // on no triangle: never painted
    static constexpr int Shared = -2;    // inside two or more islands
    static constexpr int AnyIsland = -3; // a stamp that does not know its island paints every owned texel

    // subMesh < 0 rasterises every sub-mesh.
    UvIslandMap(const Mesh& mesh, const UvTopology& topology, int subMesh, int width, int height);

    const TexelSpace& Space() const { return m_space; }
    int OwnerAt(std::size_t index) const { return m_owner[index]; }
    const std::vector<int>& Owners() const { return m_owner; }
    bool Allows(std::size_t index, int island) const {
        int o = m_owner[index];
        return o != None && (o == island || o == Shared || island == AnyIsland);
    }
    std::size_t OwnedCount() const { return m_ownedCount; }

private:
    TexelSpace m_space;
    std::vector<int> m_owner;
    std::size_t m_ownedCount = 0;
};
} // namespace atelier
