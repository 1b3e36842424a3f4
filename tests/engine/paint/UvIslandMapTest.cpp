/*
 * Tests how triangles are grouped into uv islands and how texels get an owner. UvTopology finds
 * the islands of a mesh, UvIslandMap lays them out at a texture size, and PaintCanvas uses that
 * map to limit a stamp. The island ids passed to Stamp and Allows come from the topology the map
 * was built with.
 */
#include "engine/paint/UvIslandMap.hpp"

#include "PaintTestKit.hpp"
#include "engine/paint/PaintCanvas.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

// Two islands packed two texels apart: a disc on one, reaching over the gap, stays on it.
TEST(UvIslandMap, StampsStayOnTheIslandTheyHit) {
    auto mesh = TwoIslandMesh({0.1f, 0.1f, 0.45f, 0.9f}, {0.48f, 0.1f, 0.9f, 0.9f});
    UvTopology topology(*mesh, 1e-6f);
    ASSERT_EQ(topology.IslandCount(), 2);
    EXPECT_EQ(topology.BoundaryEdges().size(), 8u) << "each quad is bounded on all four sides (the seam too)";
    auto map = std::make_shared<const UvIslandMap>(*mesh, topology, -1, 64, 64);

    struct Case {
        int island;
        bool paintsA, paintsB;
    };
    // Two triangles make a quad, so triangle 0 lies in the first island and triangle 2 in the
    // second.
    const int a = topology.IslandOf(0), b = topology.IslandOf(2);
    for (Case c : {Case{a, true, false}, Case{b, false, true}, Case{UvIslandMap::AnyIsland, true, true}}) {
        SCOPED_TRACE(c.island);
        // A new canvas per case, or paint from the previous case would still be there.
        PaintCanvas canvas(MakeTexture(64, 64, {0, 0, 0, 255}));
        canvas.SetIslands(map);
        PaintBrush brush;
        brush.radius = 0.12f;
        // Centred in the gap (0.45 to 0.48), the disc spans u 0.345 to 0.585 and so overlaps both
        // islands.
        canvas.Stamp({0.465f, 0.5f}, brush, c.island);
        bool paintedA = false, paintedB = false;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                bool white = PixelOf(canvas.GetTexture(), x, y)[0] == 255;
                int owner = map->OwnerAt(canvas.Space().Index(x, y));
                if (owner == UvIslandMap::None) {
                    ASSERT_FALSE(white) << "off every island: " << x << "," << y;
                }
                if (owner == a) paintedA |= white;
                if (owner == b) paintedB |= white;
                if (owner == a && !c.paintsA) {
                    ASSERT_FALSE(white) << x << "," << y;
                }
                if (owner == b && !c.paintsB) {
                    ASSERT_FALSE(white) << x << "," << y;
                }
            }
        EXPECT_EQ(paintedA, c.paintsA);
        EXPECT_EQ(paintedB, c.paintsB);
    }
}

// Pieces stacked in uv share the texels where they overlap: a stroke on either paints them.
TEST(UvIslandMap, OverlappingIslandsShareTheirTexels) {
    auto mesh = std::make_shared<Mesh>();
    AddQuad(*mesh, 0, 1, {0.2f, 0.2f, 0.7f, 0.7f});
    AddQuad(*mesh, 1, 2, {0.3f, 0.3f, 0.8f, 0.8f});
    UvTopology topology(*mesh, 1e-6f);
    ASSERT_NE(topology.IslandOf(0), topology.IslandOf(2));
    UvIslandMap map(*mesh, topology, -1, 32, 32);
    // Texel 16 of 32 has its centre at 0.516, inside both quads, whose common part runs from 0.3
    // to 0.7.
    EXPECT_EQ(map.OwnerAt(map.Space().Index(16, 16)), UvIslandMap::Shared);
    EXPECT_TRUE(map.Allows(map.Space().Index(16, 16), topology.IslandOf(0)));
    EXPECT_TRUE(map.Allows(map.Space().Index(16, 16), topology.IslandOf(2)));
    // Its centre at 0.047 is outside both quads: AnyIsland lifts the choice of island, not the
    // need for one.
    EXPECT_FALSE(map.Allows(map.Space().Index(1, 1), UvIslandMap::AnyIsland));
}

TEST(UvIslandMap, MalformedMeshesAreRefusedByName) {
    auto mesh = OneIslandMesh();
    mesh->uv.pop_back();
    EXPECT_THROW(UvTopology(*mesh, 1e-6f), std::invalid_argument);
    mesh = OneIslandMesh();
    // The mesh has four vertices, so 99 is out of range; the message has to give both the mesh's
    // name and the index.
    mesh->indices.back() = 99;
    try {
        UvTopology t(*mesh, 1e-6f);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("one-island"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("99"), std::string::npos);
    }
}
