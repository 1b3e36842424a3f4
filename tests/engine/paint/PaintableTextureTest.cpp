/*
 * Tests that a PaintableTexture paints a copy of its slot's texture and keeps to the islands and
 * sub-mesh of the mesh being drawn. A PaintScene supplies node, material and slot; a test stamps
 * in uv units, then reads texels back through Painted(). Some tests call Activate first, while the
 * sub-mesh test relies on Covers and Stamp working without it.
 */
#include "engine/paint/PaintableTexture.hpp"

#include "PaintTestKit.hpp"
#include "engine/paint/MaterialCloner.hpp"
#include "engine/paint/SeamFixer.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

// Two pieces share one material; painting one must not paint the other.
TEST(PaintableTexture, PaintsACopyInItsOwnMaterial) {
    PaintScene s(OneIslandMesh(), MakeTexture(16, 16, {1, 2, 3, 255}));
    auto shared = s.renderer->Materials()[0];
    Node& other = s.scene.CreateNode("other piece");
    other.AddComponent<MeshRenderer>().SetMaterial(shared);
    s.node->AddComponent<MaterialCloner>();
    s.texture->Activate();

    // Read after Activate, because by then the renderer holds a material of its own instead of the
    // shared one.
    Material* own = s.renderer->GetMaterial();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->GetTexture("_MainTex"), s.texture->Current());
    EXPECT_EQ(shared->GetTexture("_MainTex"), s.original) << "the shared material keeps the original";
    EXPECT_EQ(s.Painted().Dirty().w, 16) << "the copy is uploaded whole once";

    PaintBrush b;
    s.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, UvIslandMap::AnyIsland, b);
    EXPECT_EQ(PixelOf(s.Painted(), 8, 8)[0], 255);
    EXPECT_EQ(PixelOf(*s.original, 8, 8)[0], 1);
    EXPECT_EQ(PixelOf(*s.texture->StartTexture(), 8, 8)[0], 1);
}

TEST(PaintableTexture, MissingSlotOrMaterialFailsNamingIt) {
    struct Case {
        const char* slot;
        int material;
        const char* mentions;
    };
    for (Case c : {Case{"_BumpMap", 0, "slot '_BumpMap'"}, Case{"_MainTex", 2, "no material 2"}}) {
        PaintScene s(OneIslandMesh(), MakeTexture(8, 8, {0, 0, 0, 255}));
        s.texture->SetSlot(c.slot, c.material);
        try {
            s.texture->Activate();
            // Not FAIL, which would return from the test and skip the remaining case.
            ADD_FAILURE() << c.slot;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("cloth"), std::string::npos) << e.what();
        }
    }
}

// The garment's mesh is swapped for its seam-fixed copy after the texture was set up: the next stamp
// uses the new islands (with their borders).
TEST(PaintableTexture, FollowsAReplacedDrawnMesh) {
    // The island ends at u 0.75, texel 48 of 64. The probe at 0.76 falls in texel 48, whose centre
    // (0.758) is just outside; a radius of 0.5 reaches it easily, so the island limit is what
    // keeps it black.
    PaintScene s(OneIslandMesh({0.25f, 0.25f, 0.75f, 0.75f}), MakeTexture(64, 64, {0, 0, 0, 255}));
    s.texture->Activate();
    PaintBrush b;
    b.radius = 0.5f;
    const Vec2 justOutside{0.76f, 0.5f};
    auto texel = s.texture->Canvas().Space().ToTexel(justOutside);
    s.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, s.texture->IslandOf(0), b);
    EXPECT_EQ(PixelOf(s.Painted(), int(texel.x), int(texel.y))[0], 0);
    // A border of 0.02 carries the island out to 0.77, past the probe's texel. Activate is not
    // called again: the stamp itself has to notice the new mesh.
    s.renderer->SetMesh(SeamFixer::Generate(*s.renderer->GetMesh(), 0, 1e-6f, 0.02f));
    s.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, s.texture->IslandOf(0), b);
    EXPECT_EQ(PixelOf(s.Painted(), int(texel.x), int(texel.y))[0], 255);
}

// A renderer with two materials: the texture of material 1 takes paint on sub-mesh 1's triangles only.
TEST(PaintableTexture, PaintsOnlyTheSubMeshOfItsMaterial) {
    auto mesh = TwoIslandMesh({0, 0, 0.5f, 1}, {0.5f, 0, 1, 1});
    mesh->subMeshes = {{0, 6}, {6, 6}};
    PaintScene s(mesh, MakeTexture(16, 16, {0, 0, 0, 255}));
    s.renderer->Materials().push_back(std::make_shared<Material>("Mat_Second"));
    s.renderer->Materials()[1]->SetTexture("_MainTex", MakeTexture(16, 16, {0, 0, 0, 255}));
    s.texture->SetSlot("_MainTex", 1);
    // Triangles 0 and 1 use material 0, triangles 2 and 3 use material 1.
    EXPECT_FALSE(s.texture->Covers(0));
    EXPECT_TRUE(s.texture->Covers(2));
    PaintBrush b;
    // Longer than the uv square's diagonal (about 1.41), so the disc alone would paint both
    // halves.
    b.radius = 2;
    s.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, UvIslandMap::AnyIsland, b);
    EXPECT_EQ(PixelOf(s.Painted(), 12, 8)[0], 255);
    EXPECT_EQ(PixelOf(s.Painted(), 3, 8)[0], 0) << "sub-mesh 0's half of the texture";
}
