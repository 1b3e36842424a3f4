/*
 * Checks how Module_Material switches a material between rendering modes and how it copies one
 * renderer's look onto another. The copy is split in two: a fixed set of shading values lands in
 * the target renderer's property block, while the main texture and colour go into the target's
 * material. The tests build renderers in a scene, copy from source to target, then check block,
 * material and source separately. The copy may give the target a different material instance, so
 * the tests fetch it from the renderer again afterwards.
 */
#include "game/presentation/Module_Material.hpp"

#include "engine/di/Container.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace atelier {
namespace {
class Module_MaterialTest : public ::testing::Test {
protected:
    // A null material leaves the renderer without one, which the missing-material test needs.
    // Tests hold several of the returned references at once, so they must stay valid when later
    // pieces are added to the scene.
    SkinnedMeshRenderer& Piece(const char* name, std::shared_ptr<Material> material) {
        auto& r = scene.CreateNode(name).AddComponent<SkinnedMeshRenderer>();
        if (material) r.SetMaterial(std::move(material));
        return r;
    }

    Scene scene{"MainScene", 1};
    Module_Material materials;
};

// The look of a finished garment piece, with values the copy must leave behind.
std::shared_ptr<Material> SourceLook() {
    auto m = std::make_shared<Material>("Mat_Cloth_Finished");
    m->SetColor("_EmissionColor", Color(0.1f, 0.2f, 0.3f, 1));
    m->SetColor("_HColor", Color(0.9f, 0.8f, 0.7f, 1));
    m->SetColor("_SColor", Color(0.2f, 0.1f, 0.4f, 1));
    m->SetFloat("_Glossiness", 0.35f);
    m->SetFloat("_RampThreshold", 0.55f);
    m->SetFloat("_RampSmooth", 0.12f);
    m->SetFloat("_RampSmoothAdd", 0.4f);
    // _Color and _MainTex are the two values that travel through the target's material instead of
    // its property block.
    m->SetColor("_Color", Color(0.5f, 0.6f, 0.7f, 0.8f));
    m->SetTexture("_MainTex", std::make_shared<Texture>("Tex_Dress", 4, 4));
    // From here on nothing may reach the target: outline, bump map and keyword stay behind, and
    // the white _SpecColor shows up in the block as opaque black.
    m->SetFloat("_Outline", 0.02f);
    m->SetColor("_SpecColor", Color(1, 1, 1, 1));
    m->SetTexture("_BumpMap", std::make_shared<Texture>("Tex_DressBump", 4, 4));
    m->EnableKeyword("_ALPHABLEND_ON");
    return m;
}
} // namespace

TEST_F(Module_MaterialTest, RenderingModesSetTheBlendTable) {
    // Each row is the complete expected state for one mode. At most one of the three keywords is
    // on, so entering a mode also has to switch the others off.
    const struct {
        RenderingMode mode;
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    } rows[] = {
        {RenderingMode::Opaque, 1, 0, 1, false, false, false, -1},
        {RenderingMode::Cutout, 1, 0, 1, true, false, false, 2450},
        {RenderingMode::Fade, 5, 10, 0, false, true, false, 3000},
        {RenderingMode::Transparent, 1, 10, 0, false, false, true, 3000},
    };
    // Every mode is reached from every other, so a keyword or value left over from the previous
    // mode shows.
    for (const auto& before : rows) {
        for (const auto& r : rows) {
            // A fresh material for each pair means only the `before` mode can have left traces.
            // Four modes give 16 pairs, including each mode applied twice in a row.
            Material m("Mat_Piece");
            materials.SetMaterialRenderingMode(m, before.mode);
            Material& back = materials.SetMaterialRenderingMode(m, r.mode);
            const std::string what = "mode " + std::to_string(static_cast<int>(r.mode)) + " after " +
                                     std::to_string(static_cast<int>(before.mode));
            // The call hands back the very material it was given, not a copy.
            EXPECT_EQ(&back, &m) << what;
            // No row expects -99, so a property that was never set fails here instead of passing
            // as a plausible 0.
            EXPECT_EQ(m.GetFloat("_SrcBlend", -99), r.src) << what;
            EXPECT_EQ(m.GetFloat("_DstBlend", -99), r.dst) << what;
            EXPECT_EQ(m.GetFloat("_ZWrite", -99), r.zWrite) << what;
            EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), r.alphaTest) << what;
            EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), r.alphaBlend) << what;
            EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), r.premultiply) << what;
            EXPECT_EQ(m.RenderQueue(), r.queue) << what;
        }
    }
}

TEST_F(Module_MaterialTest, CopyMaterialCopiesTheLookAndNothingElse) {
    auto sourceMaterial = SourceLook();
    SkinnedMeshRenderer& source = Piece("Cloth_Old", sourceMaterial);
    auto targetMaterial = std::make_shared<Material>("Mat_Cloth_Normal");
    // Differs from the source's 0.02, so an outline copied by mistake would show.
    targetMaterial->SetFloat("_Outline", 0.05f);
    auto ownBump = std::make_shared<Texture>("Tex_NormalBump", 2, 2);
    targetMaterial->SetTexture("_BumpMap", ownBump);
    // Moving the pointer in leaves the renderer as the only holder of this material, so this test
    // does not depend on how shared materials are handled.
    SkinnedMeshRenderer& target = Piece("Cloth_New", std::move(targetMaterial));
    // The copy writes no value of this name, so it survives only if the block is merged instead of
    // replaced.
    target.PropertyBlock().SetFloat("_Leftover", 3.0f);
    // Taken after all set-up writes, so a later difference can only come from the copy.
    const std::uint64_t sourceVersion = sourceMaterial->Version();

    materials.CopyMaterial(target, source);

    const MaterialPropertyBlock& block = target.PropertyBlock();
    // Whole maps are compared, so an extra entry fails just like a missing one. _SpecColor is
    // black although the source holds white: the copy writes a constant there.
    const std::map<std::string, Color> colors{{"_SpecColor", Color(0, 0, 0, 1)},
                                              {"_EmissionColor", Color(0.1f, 0.2f, 0.3f, 1)},
                                              {"_HColor", Color(0.9f, 0.8f, 0.7f, 1)},
                                              {"_SColor", Color(0.2f, 0.1f, 0.4f, 1)}};
    const std::map<std::string, float> floats{
        {"_Glossiness", 0.35f}, {"_RampThreshold", 0.55f}, {"_RampSmooth", 0.12f}, {"_RampSmoothAdd", 0.4f}};
    EXPECT_EQ(block.Colors(), colors);
    EXPECT_EQ(block.Floats(), floats) << "the block is replaced: nothing else, nothing left over";
    EXPECT_TRUE(block.Vectors().empty());
    EXPECT_TRUE(block.Textures().empty());

    const Material& result = *target.GetMaterial();
    // Both materials must end up with the same texture object.
    EXPECT_EQ(result.GetTexture("_MainTex"), sourceMaterial->GetTexture("_MainTex"));
    EXPECT_EQ(result.GetColor("_Color"), Color(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(result.Name(), "Mat_Cloth_Normal");
    EXPECT_FLOAT_EQ(result.GetFloat("_Outline"), 0.05f);
    EXPECT_EQ(result.GetTexture("_BumpMap"), ownBump);
    EXPECT_FALSE(result.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(result.HasProperty("_EmissionColor")) << "the block carries the look, not the material";
    EXPECT_EQ(sourceMaterial->Version(), sourceVersion) << "the source is only read";
}

TEST_F(Module_MaterialTest, CopyMaterialPutsOnlyWhatTheSourceHasIntoTheBlock) {
    auto plain = std::make_shared<Material>("Mat_Plain");
    // With only _Glossiness set, the absent colours and ramp values must be skipped, not written
    // as defaults. _SpecColor is the exception and is written whatever the source has.
    plain->SetFloat("_Glossiness", 0.2f);
    SkinnedMeshRenderer& source = Piece("Cloth_Old", plain);
    SkinnedMeshRenderer& target = Piece("Cloth_New", std::make_shared<Material>("Mat_Cloth_Normal"));
    materials.CopyMaterial(target, source);
    EXPECT_EQ(target.PropertyBlock().Colors(),
              (std::map<std::string, Color>{{"_SpecColor", Color(0, 0, 0, 1)}}));
    EXPECT_EQ(target.PropertyBlock().Floats(), (std::map<std::string, float>{{"_Glossiness", 0.2f}}));
}

TEST_F(Module_MaterialTest, CopyMaterialNeverChangesAMaterialThatOthersShare) {
    auto shared = std::make_shared<Material>("Mat_Cloth_Normal");
    shared->SetColor("_Color", Color(1, 1, 1, 1));
    SkinnedMeshRenderer& source = Piece("Cloth_Old", SourceLook());
    // The same material sits on two renderers and in the test's own pointer, so writing to it
    // directly would also repaint `other`.
    SkinnedMeshRenderer& target = Piece("Cloth_New", shared);
    SkinnedMeshRenderer& other = Piece("Cloth_Other", shared);

    materials.CopyMaterial(target, source);

    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(other.GetMaterial(), shared.get());
    // The target has received its own material, and only that one carries the copied colour.
    EXPECT_NE(target.GetMaterial(), shared.get());
    EXPECT_EQ(target.GetMaterial()->GetColor("_Color"), Color(0.5f, 0.6f, 0.7f, 0.8f));

    // A material only the target holds is changed in place.
    Material* own = target.GetMaterial();
    materials.CopyMaterial(target, source);
    // The first copy already gave the target a private material. Keeping it on the second run
    // avoids a new instance for every call.
    EXPECT_EQ(target.GetMaterial(), own);
}

TEST_F(Module_MaterialTest, BindsAsASingleOfItsOwnType) {
    Container container;
    container.Bind<Module_Material>().AsSingleOwnType();
    container.Compose();
    Material m("Mat_Piece");
    // Fade's queue of 3000 shows that the resolved object does real work.
    container.Resolve<Module_Material>().SetMaterialRenderingMode(m, RenderingMode::Fade);
    EXPECT_EQ(m.RenderQueue(), 3000);
}

TEST_F(Module_MaterialTest, CopyMaterialWithoutAMaterialNamesTheRenderer) {
    SkinnedMeshRenderer& bare = Piece("Cloth_Bare", nullptr);
    SkinnedMeshRenderer& dressed = Piece("Cloth_Dressed", SourceLook());
    try {
        materials.CopyMaterial(dressed, bare);
        // FAIL() returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "a source without a material has no look to copy";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "material: CopyMaterial source renderer on 'Cloth_Bare' has no material");
    }
    // The opposite direction: a target without a material is refused too.
    EXPECT_THROW(materials.CopyMaterial(bare, dressed), std::invalid_argument);
}
} // namespace atelier
