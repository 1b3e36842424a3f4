// The toon family, shadows and the outline shader, judged on captured pixels.
#include "GlRenderFixture.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/render/RenderQuality.hpp"
#include "engine/render/RenderingMode.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace atelier {
namespace {
using testkit::Near;
using testkit::PixelOf;
using testkit::Rgb;

// Adds a light, the toon material and a way to read the pixel at a world position to the scene
// helpers of the base fixture.
class GlShading : public testkit::GlRenderFixture {
protected:
    // Only the rotation matters for a directional light, so the node stays at the origin. Euler
    // {60, 0, 0} points it 60 degrees downwards, heading along +z. Shadow strength is left to the
    // test.
    DirectionalLight& AddLight(Vec3 euler) {
        Node& n = scene.CreateNode("Directional Light");
        n.SetLocalEulerDegrees(euler);
        auto& l = n.AddComponent<DirectionalLight>();
        l.SetColor({1, 1, 1, 1});
        return l;
    }
    static std::shared_ptr<Material> Toon(Color c) {
        auto m = std::make_shared<Material>("Mat_Toon", "Toon");
        m->SetColor("_Color", c);
        return m;
    }
    // Returns the captured pixel that shows a world point. The projection uses the image's own
    // size, so the aspect ratio matches the capture, and the camera must not have changed since.
    // Depth is not checked: if something stands in front of the point, its colour is what comes
    // back.
    Rgb At(const Texture& shot, const Camera& cam, Vec3 world) {
        const Vec3 s = cam.WorldToScreenPoint(
            world, {static_cast<float>(shot.Width()), static_cast<float>(shot.Height())});
        return PixelOf(shot, static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(GlShading, ShadowsFallWithinTheShadowDistanceAndVanishBeyondIt) {
    // Looking straight down from 8 units onto a floor with a pillar; the light comes in slanted
    // so the pillar's shadow lies beside it on the floor.
    Camera& cam = AddCamera({0, 8, 0}, {90, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(4);
    auto& light = AddLight({60, 0, 0});
    light.SetShadowStrength(1.0f);
    AddRenderer("Floor", testkit::Plane(12), Toon({0.9f, 0.9f, 0.9f, 1}));
    AddRenderer("Pillar", testkit::Box({1, 2, 1}), Toon({0.9f, 0.3f, 0.3f, 1}), {0, 1, 0});
    // The light drops at 60 degrees, so a pillar 2 high throws a shadow 2 / tan(60) = 1.15 long.
    // It starts at the pillar's face at z 0.5 and ends near 1.65, which puts z 1.2 inside it. The
    // other point lies on the far side of the pillar, in full light.
    const Vec3 inShadow{0, 0, 1.2f}, inLight{2.5f, 0, -2.5f};

    struct Case {
        float distance;
        bool shadowed;
    };
    // The floor is 8 units below the camera: 20 reaches it, 5 stops short of it and 0 leaves no
    // range at all.
    for (const Case c : {Case{20.0f, true}, Case{5.0f, false}, Case{0.0f, false}}) {
        backend->Settings().shadowDistance = c.distance;
        auto shot = backend->CaptureCamera(cam, 128, 128);
        const Rgb dark = At(*shot, cam, inShadow), lit = At(*shot, cam, inLight);
        // Sum adds the three channels, so a shadow has to be at least 60 darker in total. Without
        // one, both points are the same floor in the same light and must match closely.
        if (c.shadowed)
            EXPECT_LT(dark.Sum() + 60, lit.Sum()) << "distance " << c.distance;
        else
            EXPECT_TRUE(Near(dark, lit, 3)) << "distance " << c.distance;
    }
    // Strength 0 draws no shadow even within the distance.
    backend->Settings().shadowDistance = 20.0f;
    // The distance is back at 20, where the first case did show a shadow, so only the strength can
    // remove it now.
    light.SetShadowStrength(0.0f);
    auto shot = backend->CaptureCamera(cam, 128, 128);
    EXPECT_TRUE(Near(At(*shot, cam, inShadow), At(*shot, cam, inLight), 3));
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlShading, EveryQualityLevelDrawsTheShadowAndHighIsTheReference) {
    Camera& cam = AddCamera({0, 8, 0}, {90, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(4);
    AddLight({60, 0, 0}).SetShadowStrength(1.0f);
    AddRenderer("Floor", testkit::Plane(12), Toon({0.9f, 0.9f, 0.9f, 1}));
    AddRenderer("Pillar", testkit::Box({1, 2, 1}), Toon({0.9f, 0.3f, 0.3f, 1}), {0, 1, 0});
    backend->Settings().shadowDistance = 20.0f;
    const Vec3 inShadow{0, 0, 1.2f}, inLight{2.5f, 0, -2.5f};
    // Taken with the default settings and a shadow distance of 20, before any quality level is
    // applied.
    auto reference = backend->CaptureCamera(cam, 128, 128);
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
        ApplyRenderQuality(backend->Settings(), q);
        auto shot = backend->CaptureCamera(cam, 128, 128);
        // Every level must leave the shadow distance long enough to reach the floor 8 units away,
        // or the shadow would be gone.
        EXPECT_LT(At(*shot, cam, inShadow).Sum() + 60, At(*shot, cam, inLight).Sum()) << ToString(q);
        // High comes last, after Low and Medium have changed the same settings object. An exact
        // match therefore shows that it puts back everything they lowered.
        if (q == RenderQuality::High) {
            EXPECT_EQ(shot->Pixels(), reference->Pixels());
        }
    }
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlShading, CopiesOfOneMeshInOneMaterialShareADrawAndLookTheSame) {
    AddCamera({0, 5, -6}, {40, 0, 0});
    AddLight({50, 30, 0}).SetShadowStrength(1.0f);
    backend->Settings().shadowDistance = 30.0f;
    AddRenderer("Floor", testkit::Plane(12), Toon({0.9f, 0.9f, 0.9f, 1}));
    const auto box = testkit::Box({0.6f, 0.6f, 0.6f});
    const auto shared = Toon({0.3f, 0.6f, 0.9f, 1});
    std::vector<MeshRenderer*> copies;
    for (int i = 0; i < 6; ++i)
        copies.push_back(&AddRenderer("Box" + std::to_string(i), box, shared,
                                      {static_cast<float>(i) * 0.9f - 2.2f, 0.3f, static_cast<float>(i % 2) * 0.8f}));
    // Draws one frame and returns its image. The statistics are copied out because the next Render
    // replaces them.
    const auto frame = [&](FrameStats& stats) {
        backend->Render();
        stats = backend->LastFrameStats();
        return backend->ReadFrame();
    };
    FrameStats together, ownMaterials, apart;
    const auto shotTogether = frame(together);
    // Equal but separate materials: the main pass draws each box; the shadow pass still shares.
    for (MeshRenderer* r : copies) r->SetMaterial(Toon({0.3f, 0.6f, 0.9f, 1}));
    const auto shotOwnMaterials = frame(ownMaterials);
    // Separate meshes too: nothing is shared.
    for (MeshRenderer* r : copies) r->SetMesh(testkit::Box({0.6f, 0.6f, 0.6f}));
    const auto shotApart = frame(apart);

    ASSERT_TRUE(shotTogether && shotOwnMaterials && shotApart);
    // Exact equality, with no tolerance: sharing a draw may change the cost of a frame but not a
    // single byte of its image.
    EXPECT_EQ(shotTogether->Pixels(), shotApart->Pixels());
    EXPECT_EQ(shotOwnMaterials->Pixels(), shotApart->Pixels());
    // The floor and six boxes, each drawn alone, make 7. When the boxes share a draw, it is the
    // floor plus one, so 2.
    EXPECT_EQ(apart.shadowDrawCalls, 7);
    // The shadow pass still groups the boxes by mesh although their materials differ. The main
    // pass goes by material object, so equal values in separate materials do not share.
    EXPECT_EQ(ownMaterials.shadowDrawCalls, 2);
    EXPECT_EQ(together.shadowDrawCalls, 2);
    // drawCalls includes the shadow pass, so subtracting it leaves the main pass.
    EXPECT_EQ(apart.drawCalls - apart.shadowDrawCalls, 7);
    EXPECT_EQ(ownMaterials.drawCalls - ownMaterials.shadowDrawCalls, 7);
    EXPECT_EQ(together.drawCalls - together.shadowDrawCalls, 2);
    // A shared draw still counts the triangles of every copy.
    EXPECT_EQ(together.triangles, apart.triangles);
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlShading, OneBoneSkinnedCopiesShareADrawAndLookTheSame) {
    AddCamera({0, 5, -6}, {40, 0, 0});
    AddLight({50, 30, 0}).SetShadowStrength(1.0f);
    backend->Settings().shadowDistance = 30.0f;
    AddRenderer("Floor", testkit::Plane(12), Toon({0.9f, 0.9f, 0.9f, 1}));
    // Builds a new mesh on each call, with every vertex fully weighted to bone 0. Such a mesh
    // moves as a rigid whole, so copies differ by one transform only and can be drawn together.
    const auto rigid = [] {
        auto m = testkit::Box({0.4f, 1.2f, 0.4f});
        m->boneIndices.assign(m->positions.size(), {0, 0, 0, 0});
        m->boneWeights.assign(m->positions.size(), Vec4(1, 0, 0, 0));
        return m;
    };
    const auto shared = rigid();
    const auto material = Toon({0.8f, 0.4f, 0.3f, 1});
    std::vector<SkinnedMeshRenderer*> strands;
    for (int i = 0; i < 5; ++i) {
        Node& n = scene.CreateNode("Strand" + std::to_string(i));
        n.SetPosition({static_cast<float>(i) * 0.8f - 1.6f, 0.6f, 0});
        n.SetLocalEulerDegrees({0, 0, static_cast<float>(i) * 12.0f - 24.0f});
        auto& r = n.AddComponent<SkinnedMeshRenderer>();
        r.SetSharedMesh(shared);
        r.SetMaterial(material);
        // The node is its own single bone and is bound after being placed and turned, so the
        // strand is drawn undeformed where its node stands.
        r.SetBonesBoundHere({&n});
        strands.push_back(&r);
    }
    backend->Render();
    const FrameStats together = backend->LastFrameStats();
    const auto shotTogether = backend->ReadFrame();
    // Gives every strand a mesh object of its own with the same content, so that nothing can be
    // shared while the picture must stay the same.
    for (SkinnedMeshRenderer* r : strands) r->SetSharedMesh(rigid());
    backend->Render();
    const FrameStats apart = backend->LastFrameStats();
    const auto shotApart = backend->ReadFrame();
    ASSERT_TRUE(shotTogether && shotApart);
    EXPECT_EQ(shotTogether->Pixels(), shotApart->Pixels());
    EXPECT_EQ(apart.drawCalls, 12);   // floor and five strands, in both passes
    EXPECT_EQ(together.drawCalls, 4); // floor and one draw of the strands, in both passes
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlShading, SeeThroughCopiesInARowShareADrawAndBlendTheSame) {
    AddCamera({0, 0, -6});
    AddLight({30, 20, 0});
    const auto quad = testkit::Quad(1.2f);
    auto glass = Toon({0.3f, 0.6f, 0.9f, 0.5f});
    // Fade puts the panes among the transparent items, which are drawn from back to front. Pane 3
    // is the farthest, so the drawing order is the reverse of the order in which they were
    // created.
    ApplyRenderingMode(*glass, RenderingMode::Fade);
    std::vector<MeshRenderer*> panes;
    // Overlapping panes one behind the other: the blend depends on their order.
    for (int i = 0; i < 4; ++i)
        panes.push_back(&AddRenderer("Pane" + std::to_string(i), quad, glass,
                                     {static_cast<float>(i) * 0.3f - 0.45f, 0, static_cast<float>(i) * 0.5f}));
    backend->Render();
    const FrameStats together = backend->LastFrameStats();
    const auto shotTogether = backend->ReadFrame();
    // The same shape in separate mesh objects forces one draw per pane and gives the image to
    // compare with.
    for (MeshRenderer* r : panes) r->SetMesh(testkit::Quad(1.2f));
    backend->Render();
    const FrameStats apart = backend->LastFrameStats();
    const auto shotApart = backend->ReadFrame();
    ASSERT_TRUE(shotTogether && shotApart);
    EXPECT_EQ(shotTogether->Pixels(), shotApart->Pixels());
    EXPECT_EQ(apart.drawCalls - apart.shadowDrawCalls, 4);
    // The one draw has to keep the copies in back-to-front order inside it, or the blended pixels
    // would differ from the four separate draws.
    EXPECT_EQ(together.drawCalls - together.shadowDrawCalls, 1);
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlShading, ToonSphereHasARampRimAndHighlight) {
    Camera& cam = AddCamera({0, 0, -6}, {0, 0, 0}, {0.98f, 0.86f, 0.9f, 1}); // pastel pink
    cam.SetFieldOfView(35);
    AddLight({35, 40, 0}); // travels right, down and away: comes from the upper left
    auto mat = Toon({0.55f, 0.75f, 1.0f, 1});
    mat->SetColor("_HColor", {0.9f, 0.9f, 0.9f, 1});
    mat->SetColor("_SColor", {0.45f, 0.4f, 0.65f, 1});
    mat->SetFloat("_RampThreshold", 0.55f);
    mat->SetFloat("_RampSmooth", 0.08f);
    mat->SetColor("_SpecColor", {1, 1, 1, 0.6f});
    mat->SetFloat("_Glossiness", 0.6f);
    mat->SetColor("_RimColor", {1, 0.95f, 0.85f, 0.7f});
    AddRenderer("Sphere", testkit::Sphere(1.0f), mat);
    auto shot = backend->CaptureCamera(cam, 360, 640);
    // Leaves a picture to look at by eye. The assert makes a writable /tmp a condition of this
    // test.
    ASSERT_TRUE(WritePng(*shot, "/tmp/atelier_toon_sphere.png", log));

    // The light comes from the upper left: that side is lit, the lower right is in the ramp's shade.
    const Rgb lit = At(*shot, cam, {-0.45f, 0.45f, -0.77f}), shade = At(*shot, cam, {0.45f, -0.45f, -0.77f});
    // Both points lie on the front of the unit sphere. The cosine between surface and light is
    // about 0.98 at the first and about 0 at the second, so they fall on opposite sides of the
    // ramp.
    EXPECT_GT(lit.Sum(), shade.Sum() + 120);
    // Towards the dark side's silhouette the rim light brightens the shade again.
    const Rgb inner = At(*shot, cam, {0.5f, -0.5f, -0.7f}), edge = At(*shot, cam, {0.68f, -0.68f, -0.2f});
    // The edge point faces further away from the light than the inner one, so the light alone
    // could not make it brighter. The gain has to come from the rim colour.
    EXPECT_GT(edge.Sum(), inner.Sum() + 30);
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlShading, OutlineShellSurroundsThePieceInTheHologramColour) {
    Camera& cam = AddCamera({0, 0, -3}, {0, 0, 0}, {0, 0, 0, 1});
    auto outline = std::make_shared<Material>("Mat_PuzzleOutline", "Puzzle/HologramOutline");
    outline->SetFloat("_OutlineWidth", 20);
    outline->SetColor("_HologramColor", {0, 1, 1, 1});
    AddRenderer("Target", testkit::Box({1, 1, 0.2f}), outline);
    auto shot = backend->CaptureCamera(cam, 256, 256);
    // Just outside the piece's edge: the shell, cyan, 20 reference pixels = 4 pixels wide here.
    const Vec3 edge = cam.WorldToScreenPoint({0.5f, 0, -0.1f}, {256, 256});
    // Two pixels out is the middle of the 4-pixel ring; the 8 used below is twice the ring's width
    // and clear of it.
    const Rgb shell = PixelOf(*shot, static_cast<int>(edge.x) + 2, static_cast<int>(edge.y));
    EXPECT_TRUE(Near(shell, {0, 255, 255}, 10));
    // Beyond the ring nothing, and inside it the dim see-through fill.
    EXPECT_TRUE(Near(PixelOf(*shot, static_cast<int>(edge.x) + 8, static_cast<int>(edge.y)), {0, 0, 0}, 0));
    // The centre of the image shows the box's front face. The green bounds ask for a fill that is
    // visible but less than half as bright as the shell.
    const Rgb fill = PixelOf(*shot, 128, 128);
    EXPECT_GT(fill.g, 5);
    EXPECT_LT(fill.g, 128);
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlShading, EveryKeywordTheGameSetsBuildsAndDraws) {
    Camera& cam = AddCamera({0, 0, -3}, {0, 0, 0}, {0, 0, 0, 1});
    AddLight({30, 20, 0});
    auto mat = Toon({0.8f, 0.5f, 0.3f, 1});
    auto bump = std::make_shared<Texture>("Bump", 4, 4);
    std::fill(bump->Pixels().begin(), bump->Pixels().end(), std::uint8_t{200});
    mat->SetTexture("_BumpMap", bump);
    mat->SetColor("_EmissionColor", {0.2f, 0, 0, 1});
    AddRenderer("Piece", testkit::Sphere(1.0f, 12, 16), mat);
    const char* keywords[] = {
        ToonKeywords::NormalMap,         ToonKeywords::Emission,    ToonKeywords::SmoothnessFromAlbedoAlpha,
        ToonKeywords::NoWrappedLight,    MaterialKeys::AlphaTestOn, MaterialKeys::AlphaBlendOn,
        MaterialKeys::AlphaPremultiplyOn};
    // Each keyword is tried alone and switched off again, so a failure names the one that caused
    // it. The background is black, so a sum above 30 means the sphere was really drawn.
    for (const char* k : keywords) {
        mat->EnableKeyword(k);
        EXPECT_GT(PixelOf(*backend->CaptureCamera(cam, 32, 32), 16, 16).Sum(), 30) << k;
        mat->DisableKeyword(k);
    }
    // All keywords together only have to build and draw without a logged error; the colour of this
    // mix is not judged.
    for (const char* k : keywords)
        mat->EnableKeyword(k);
    backend->CaptureCamera(cam, 32, 32);
    // The material keeps its keywords, textures and colours while the shader changes, so these
    // shaders must cope with settings made for the toon one.
    for (const char* shader : {"Unlit", "Puzzle/Start", "Outline"}) {
        mat->SetShader(shader);
        backend->CaptureCamera(cam, 32, 32);
    }
    // The message is evaluated only when the expectation fails, and then the list has at least one
    // entry, so front() is valid.
    EXPECT_TRUE(RenderErrors().empty()) << RenderErrors().front();
}

TEST_F(GlShading, NailFillShowsColourUpToTheStartPoint) {
    Camera& cam = AddCamera({0, 0, -1.3f}, {0, 0, 0}, {0, 0, 0, 1});
    auto nail = Unlit({1, 0, 0, 1});
    // With v measured from the top, the sample at y 0.25 has v 0.25 and is painted, while y -0.25
    // has v 0.75, past the start point, and stays black.
    nail->SetFloat("_StartPoint", 0.5f);
    AddRenderer("Nail", testkit::Quad(1.0f), nail);
    auto shot = backend->CaptureCamera(cam, 64, 64);
    // v runs from the quad's top (0) to its bottom (1): the top half is painted.
    EXPECT_TRUE(Near(At(*shot, cam, {0, 0.25f, 0}), {255, 0, 0}));
    EXPECT_TRUE(Near(At(*shot, cam, {0, -0.25f, 0}), {0, 0, 0}));
    // Raising this value paints the lower half too, with the start point unchanged. The material
    // is altered between two captures, so the second must pick up the new value.
    nail->SetFloat("_MaxMask", 10);
    shot = backend->CaptureCamera(cam, 64, 64);
    EXPECT_TRUE(Near(At(*shot, cam, {0, -0.25f, 0}), {255, 0, 0}));
}
} // namespace
} // namespace atelier
