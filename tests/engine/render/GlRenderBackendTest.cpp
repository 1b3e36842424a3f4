/*
 * Draws small scenes through the GL back end and judges the pixels and statistics it hands back. A
 * test builds its scene with the fixture's helpers, then either calls CaptureCamera for one camera
 * at a chosen image size, or Render followed by LastFrameStats and ReadFrame for a whole frame
 * with its UI. Where a sample depends on a world position, the point is projected with the same
 * image size, so the pixel follows the camera's settings. UI quads have to be queued and changed
 * texels marked dirty before the Render that should show them.
 */
#include "engine/platform/GlRenderBackend.hpp"

#include "GlRenderFixture.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/RenderingMode.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace atelier {
namespace {
using testkit::Near;
using testkit::PixelOf;
using testkit::Rgb;

// kBlue is also the fixture's default camera background, so in these tests a blue pixel means that
// nothing was drawn there.
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

// The suite takes its name from this class. Inside the unnamed namespace it hides the engine class
// of the same name, so the tests reach the real one through the fixture's backend pointer.
class GlRenderBackend : public testkit::GlRenderFixture {};

TEST_F(GlRenderBackend, CaptureShowsWhatTheCameraSeesAtTheRequestedSize) {
    Camera& cam = AddCamera({0, 0, -3});
    AddRenderer("Red", testkit::Quad(1.0f), Unlit({1, 0, 0, 1}));
    const Vec3 greenAt{-0.8f, 1.2f, 0.0f}; // left of and above the red quad
    AddRenderer("Green", testkit::Quad(0.3f), Unlit({0, 1, 0, 1}), greenAt);

    auto shot = backend->CaptureCamera(cam, 64, 96);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 64);
    EXPECT_EQ(shot->Height(), 96);
    EXPECT_EQ(shot->Format(), TextureFormat::RGB8);
    EXPECT_TRUE(Near(PixelOf(*shot, 32, 48), kRed));
    // All four corners must keep the clear colour. The quad covers only the middle, and the green
    // one lies off the corners too.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 95}, {63, 95}})
        EXPECT_TRUE(Near(PixelOf(*shot, x, y), kBlue)) << x << "," << y;
    // Project with the captured size, 64 by 96: another aspect ratio would give a pixel that does
    // not match the image. The two asserts below make sure the point falls in the upper-left
    // quarter, which also pins down that rows count from the top.
    const Vec3 g = cam.WorldToScreenPoint(greenAt, {64, 96});
    ASSERT_LT(g.x, 32);
    ASSERT_LT(g.y, 48);
    EXPECT_TRUE(Near(PixelOf(*shot, static_cast<int>(g.x), static_cast<int>(g.y)), kGreen));

    // Reading a part takes the lower-left corner of the image.
    auto corner = backend->CaptureCamera(cam, 64, 96, 32, 48);
    EXPECT_EQ(corner->Width(), 32);
    EXPECT_EQ(corner->Height(), 48);
    // The part covers columns 0 to 31 and rows 48 to 95 of the full image. Its top-right pixel
    // (31, 0) is therefore (31, 48) there, next to the red centre, and its bottom-left pixel (0,
    // 47) is the full image's bottom-left corner.
    EXPECT_TRUE(Near(PixelOf(*corner, 31, 0), kRed));
    EXPECT_TRUE(Near(PixelOf(*corner, 0, 47), kBlue));
    EXPECT_TRUE(RenderErrors().empty());
}

TEST_F(GlRenderBackend, CullingMaskHidesExcludedLayers) {
    Camera& cam = AddCamera({0, 0, -3});
    AddRenderer("Red", testkit::Quad(1.0f), Unlit({1, 0, 0, 1})).GetNode().SetLayer(9);
    // Bit n of the mask stands for layer n. First every layer but 9 is drawn, then only layer 9,
    // so the same quad has to vanish and come back.
    cam.SetCullingMask(~(1u << 9));
    EXPECT_TRUE(Near(PixelOf(*backend->CaptureCamera(cam, 32, 32), 16, 16), kBlue));
    cam.SetCullingMask(1u << 9);
    EXPECT_TRUE(Near(PixelOf(*backend->CaptureCamera(cam, 32, 32), 16, 16), kRed));
}

TEST_F(GlRenderBackend, PaintedTexelsUploadOnlyTheirRectangle) {
    AddCamera({0, 0, -1.3f}); // the quad fills the frame's middle
    auto tex = std::make_shared<Texture>("Paintable", 8, 8);
    std::fill(tex->Pixels().begin(), tex->Pixels().end(), std::uint8_t{255});
    auto mat = Unlit({1, 1, 1, 1});
    mat->SetTexture("_MainTex", tex);
    // Point filtering keeps the red and white texels from mixing, so the samples below can expect
    // pure colours.
    tex->SetFilter(TextureFilter::Point);
    AddRenderer("Canvas", testkit::Quad(1.0f), mat);

    backend->Render();
    // The first use sends the whole texture: 8 by 8 texels of 4 bytes, 256 bytes. Drawing also
    // clears the dirty region, so the next frame starts with nothing to upload.
    EXPECT_EQ(backend->LastFrameStats().uploadedBytes, 8 * 8 * 4);
    EXPECT_TRUE(tex->Dirty().Empty());

    // Paint the top-left quarter red.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Zeroing green and blue turns a white texel red and leaves its alpha at 255. The
            // bytes are written through a raw pointer, so the changed rectangle is reported by
            // hand afterwards.
            std::uint8_t* p = tex->PixelAt(x, y);
            p[1] = p[2] = 0;
        }
    tex->MarkDirty({0, 0, 4, 4});
    backend->Render();
    EXPECT_EQ(backend->LastFrameStats().textureUploads, 1);
    // 64 bytes instead of 256: only the marked 4 by 4 block travels again. Marking too small a
    // rectangle would leave old texels on the GPU.
    EXPECT_EQ(backend->LastFrameStats().uploadedBytes, 4 * 4 * 4);
    EXPECT_TRUE(tex->Dirty().Empty());

    auto frame = backend->ReadFrame();
    ASSERT_TRUE(frame);
    Camera& cam = *scene.FindComponent<Camera>();
    const Vec2 size = backend->FrameSize();
    // On the quad of side 1 this point lies 0.2 in from the left and top edges, which is texel 1
    // of 8 both ways and inside the painted quarter. The other point falls on texel 6, which was
    // neither painted nor uploaded again.
    const Vec3 topLeft = cam.WorldToScreenPoint({-0.3f, 0.3f, 0}, size);
    const Vec3 bottomRight = cam.WorldToScreenPoint({0.3f, -0.3f, 0}, size);
    EXPECT_TRUE(Near(PixelOf(*frame, static_cast<int>(topLeft.x), static_cast<int>(topLeft.y)), kRed));
    EXPECT_TRUE(Near(PixelOf(*frame, static_cast<int>(bottomRight.x), static_cast<int>(bottomRight.y)),
                     {255, 255, 255}));
}

TEST_F(GlRenderBackend, PropertyBlockChangesOnlyItsRenderer) {
    Camera& cam = AddCamera({0, 0, -3});
    // Both quads use this one material object. If the property block wrote into the material
    // instead of overriding it for one renderer, the left quad would turn green as well.
    auto shared = Unlit({1, 0, 0, 1});
    AddRenderer("Left", testkit::Quad(0.8f), shared, {-0.5f, 0, 0});
    AddRenderer("Right", testkit::Quad(0.8f), shared, {0.5f, 0, 0})
        .PropertyBlock()
        .SetColor("_Color", {0, 1, 0, 1});
    auto shot = backend->CaptureCamera(cam, 96, 96);
    const Vec3 l = cam.WorldToScreenPoint({-0.5f, 0, 0}, {96, 96}),
               r = cam.WorldToScreenPoint({0.5f, 0, 0}, {96, 96});
    EXPECT_TRUE(Near(PixelOf(*shot, static_cast<int>(l.x), static_cast<int>(l.y)), kRed));
    EXPECT_TRUE(Near(PixelOf(*shot, static_cast<int>(r.x), static_cast<int>(r.y)), kGreen));
}

TEST_F(GlRenderBackend, RenderingModesBlendAsTheirTableSays) {
    struct Case {
        RenderingMode mode;
        float alpha;
        Rgb expected;
    };
    // Expected colours for red over the blue background. Opaque ignores alpha; Cutout drops the
    // pixel at 0.3 and keeps it whole at 0.7; the blended modes at 0.5 give half of each colour,
    // 255 * 0.5 = 127.5, so about 128 in red and blue.
    const Case cases[] = {
        {RenderingMode::Opaque, 0.5f, kRed},
        {RenderingMode::Cutout, 0.3f, kBlue},
        {RenderingMode::Cutout, 0.7f, kRed},
        {RenderingMode::Fade, 0.5f, {128, 0, 128}},
        {RenderingMode::Transparent, 0.5f, {128, 0, 128}},
        {RenderingMode::Fade, 0.0f, kBlue},
    };
    Camera& cam = AddCamera({0, 0, -3});
    auto mat = Unlit({1, 0, 0, 1});
    AddRenderer("Quad", testkit::Quad(1.0f), mat);
    // One material passes through all the modes in turn, so blend or cutout state left over from
    // the previous case would show as a wrong colour in the next.
    for (const Case& c : cases) {
        mat->SetColor("_Color", {1, 0, 0, c.alpha});
        ApplyRenderingMode(*mat, c.mode);
        const Rgb got = PixelOf(*backend->CaptureCamera(cam, 32, 32), 16, 16);
        EXPECT_TRUE(Near(got, c.expected, 3)) << static_cast<int>(c.mode) << " alpha " << c.alpha << " got "
                                              << got.r << "," << got.g << "," << got.b;
    }
}

TEST_F(GlRenderBackend, CameraWithTargetTextureFeedsMaterialsAndReadsBack) {
    auto target = std::make_shared<Texture>(Texture::RenderTarget("GlueCamera", 16, 16));
    Node& side = scene.CreateNode("Side");
    side.SetPosition({100, 0, -3});
    auto& sideCam = side.AddComponent<Camera>();
    sideCam.SetClearFlags(CameraClearFlags::SolidColor);
    sideCam.SetBackgroundColor({0, 1, 0, 1});
    sideCam.SetTargetTexture(target);
    // No node is put on layer 3, so this camera draws nothing and its target holds just the green
    // clear colour. The main camera is limited to layer 0.
    sideCam.SetCullingMask(1u << 3);

    Camera& main = AddCamera({0, 0, -1.3f});
    main.SetCullingMask(1u);
    auto screen = Unlit({1, 1, 1, 1});
    screen->SetTexture("_MainTex", target);
    AddRenderer("Screen", testkit::Quad(1.0f), screen);

    // A single Render has to fill the target before the main camera samples it; in the other order
    // the quad could not show this frame's green.
    backend->Render();
    auto frame = backend->ReadFrame();
    EXPECT_TRUE(Near(PixelOf(*frame, 360, 640), kGreen));
    // Copies the rendered image into the texture's own pixel memory. The first texel's red and
    // green bytes are then 0 and 255.
    backend->ReadRenderTarget(*target);
    EXPECT_EQ(target->Pixels()[0], 0);
    EXPECT_EQ(target->Pixels()[1], 255);
    EXPECT_EQ(backend->LastFrameStats().cameras, 2);
}

// Builds an axis-aligned UI quad from two opposite corners in screen pixels. Positions and texture
// coordinates go round in the same order, starting at min, so the image is neither turned nor
// mirrored. The texture is only pointed to and has to outlive the frame that draws it; a clip of
// -1 means unclipped.
UiQuad RectQuad(Vec2 min, Vec2 max, Color color, const Texture* texture, int clip = -1) {
    UiQuad q;
    q.position = {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
    q.uv = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    q.color = color;
    q.texture = texture;
    q.clip = clip;
    return q;
}

TEST_F(GlRenderBackend, CanvasDrawListDrawsOnTopInScreenPixelsOneCallPerBatch) {
    AddCamera({0, 0, -3});
    AddRenderer("Red", testkit::Quad(1.0f), Unlit({1, 0, 0, 1}));
    Texture icon("Icon", 2, 2), other("Other", 1, 1);
    std::fill(icon.Pixels().begin(), icon.Pixels().end(), std::uint8_t{255});
    std::fill(other.Pixels().begin(), other.Pixels().end(), std::uint8_t{255});
    UiDrawList list;
    list.Add(RectQuad({0, 0}, {100, 100}, {0, 1, 0, 1}, &icon));
    list.Add(RectQuad({340, 620}, {380, 660}, {1, 1, 0, 1}, &icon));
    // Clipped to its left half.
    const int clip = list.AddClip({600, 0, 60, 100});
    list.Add(RectQuad({600, 0}, {720, 100}, {1, 1, 1, 1}, &other, clip));
    backend->DrawUi(list);
    backend->Render();
    // The first two quads follow each other with the same texture and no clip, so they share a
    // call despite their different colours. The third changes both texture and clip and needs its
    // own.
    EXPECT_EQ(backend->LastFrameStats().uiDrawCalls, 2);
    EXPECT_EQ(backend->LastFrameStats().uiQuads, 3);
    auto frame = backend->ReadFrame();
    EXPECT_TRUE(Near(PixelOf(*frame, 10, 10), kGreen));
    // The middle of the screen is covered by the red quad in the scene, so yellow here shows that
    // the UI comes after it.
    EXPECT_TRUE(Near(PixelOf(*frame, 360, 640), {255, 255, 0}));
    // The quad spans x 600 to 720 and the clip keeps 600 to 660: column 630 is drawn, column 690
    // is cut away.
    EXPECT_TRUE(Near(PixelOf(*frame, 630, 50), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelOf(*frame, 690, 50), kBlue));
    EXPECT_TRUE(Near(PixelOf(*frame, 700, 1270), kBlue));

    // The queue empties with each frame.
    backend->Render();
    EXPECT_EQ(backend->LastFrameStats().uiQuads, 0);
    EXPECT_TRUE(Near(PixelOf(*backend->ReadFrame(), 10, 10), kBlue));
}

TEST_F(GlRenderBackend, LentUiTextureUploadsAgainWhenItChanges) {
    AddCamera({0, 0, -3});
    Texture label("Label", 4, 4);
    std::fill(label.Pixels().begin(), label.Pixels().end(), std::uint8_t{255});
    // The quad lends a const texture. Unlike a material's texture, whose dirty region Render
    // clears, this one keeps its region for the owner to deal with.
    const UiQuad q = RectQuad({0, 0}, {100, 100}, {1, 1, 1, 1}, &label);
    backend->DrawUiQuads(std::span(&q, 1), nullptr);
    backend->Render();
    EXPECT_TRUE(Near(PixelOf(*backend->ReadFrame(), 50, 50), {255, 255, 255}));
    // Steps over 4-byte texels and clears green and blue, which turns the white label red.
    for (std::size_t i = 0; i < label.Pixels().size(); i += 4)
        label.Pixels()[i + 1] = label.Pixels()[i + 2] = 0;
    label.MarkAllDirty();
    backend->DrawUiQuads(std::span(&q, 1), nullptr);
    backend->Render();
    EXPECT_TRUE(Near(PixelOf(*backend->ReadFrame(), 50, 50), kRed));
    // Read, not consumed: the owner still sees what changed.
    EXPECT_FALSE(label.Dirty().Empty());
}

TEST_F(GlRenderBackend, SkinnedMeshFollowsItsBones) {
    Camera& cam = AddCamera({0, 0, -3});
    auto mesh = testkit::Quad(0.6f);
    // Each vertex lists bones 0 and 1, and its weights decide which of them moves it. All weight
    // goes to bone 0 first; the loop below then hands the right half to bone 1.
    mesh->boneIndices.assign(mesh->VertexCount(), {0, 1, 0, 0});
    mesh->boneWeights.assign(mesh->VertexCount(), Vec4(1, 0, 0, 0));
    // The right-hand vertices follow bone 1 instead.
    for (std::size_t i = 0; i < mesh->VertexCount(); ++i)
        if (mesh->positions[i].x > 0) mesh->boneWeights[i] = Vec4(0, 1, 0, 0);
    Node& skin = scene.CreateNode("Body");
    Node& root = scene.CreateNode("Hips", &skin);
    Node& arm = scene.CreateNode("Arm", &root);
    auto& r = skin.AddComponent<SkinnedMeshRenderer>();
    r.SetSharedMesh(mesh);
    r.SetMaterial(Unlit({1, 0, 0, 1}));
    // Takes the current pose, with every node still at the origin, as the bind pose. It has to
    // come before the bones move, since the mesh is deformed by movement relative to this pose.
    r.SetBonesBoundHere({&root, &arm});

    root.SetLocalPosition({-0.8f, 0, 0}); // the whole quad moves left
    arm.SetLocalPosition({0.8f, 0, 0});   // but its right edge stays where it was
    auto shot = backend->CaptureCamera(cam, 96, 96);
    // Samples the capture at a world position, projected with the capture's own 96 by 96 size.
    const auto px = [&](Vec3 w) {
        const Vec3 s = cam.WorldToScreenPoint(w, {96, 96});
        return PixelOf(*shot, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // Bone 0 shifts the left edge from -0.3 to -1.1. The arm's 0.8 cancels its parent's -0.8, so
    // the right edge stays at 0.3 and the quad spans -1.1 to 0.3.
    EXPECT_TRUE(Near(px({-1.0f, 0, 0}), kRed)); // left edge moved to -1.1
    EXPECT_TRUE(Near(px({0.0f, 0, 0}), kRed));  // stretched across the middle
    EXPECT_TRUE(Near(px({0.6f, 0, 0}), kBlue)); // the right edge is still at 0.3
    EXPECT_TRUE(Near(px({-1.3f, 0, 0}), kBlue));
}

TEST_F(GlRenderBackend, ParticlesDrawAsCameraFacingSpots) {
    Camera& cam = AddCamera({0, 0, -3});
    Node& n = scene.CreateNode("Spray");
    auto& p = n.AddComponent<ParticleRenderer>();
    p.Particles().push_back({Vec3(0), 1.0f, Color(1, 0, 0, 1), 0.3f});
    auto shot = backend->CaptureCamera(cam, 64, 64);
    const Rgb centre = PixelOf(*shot, 32, 32);
    EXPECT_GT(centre.r, 220);
    EXPECT_LT(centre.b, 40);
    // The spot is soft and round: its square's corner stays background.
    const Vec3 corner = cam.WorldToScreenPoint({0.48f, 0.48f, 0}, {64, 64});
    // The point is inside a square reaching 0.5 each way, but its distance from the centre is
    // about 0.68, outside a circle of radius 0.5.
    EXPECT_TRUE(Near(PixelOf(*shot, static_cast<int>(corner.x), static_cast<int>(corner.y)), kBlue, 12));
}

TEST_F(GlRenderBackend, FrameStatsCountDrawCallsAndTriangles) {
    AddCamera({0, 0, -6});
    auto mat = Unlit({1, 0, 0, 1});
    // Each quad gets a mesh of its own. Copies of one mesh in one material could share a draw, and
    // the count below would no longer be 5.
    for (int i = 0; i < 5; ++i)
        AddRenderer("Q" + std::to_string(i), testkit::Quad(0.5f), mat, {i * 0.6f - 1.2f, 0, 0});
    AddRenderer("Gone", testkit::Quad(0.5f), mat, {0, 0, -50}); // behind the camera
    backend->Render();
    const FrameStats& s = backend->LastFrameStats();
    EXPECT_EQ(s.drawCalls, 5);
    // Five quads of two triangles each. The one behind the camera adds to none of the counts.
    EXPECT_EQ(s.triangles, 10);
    EXPECT_EQ(s.visibleRenderers, 5);
    EXPECT_EQ(s.cameras, 1);
}

TEST_F(GlRenderBackend, MeshWithIndicesPastItsVerticesIsRefusedNotDrawn) {
    Camera& cam = AddCamera({0, 0, -3});
    auto broken = testkit::Quad(1.0f);
    // Spoils a single index in the second triangle. The whole mesh has to be refused, not just
    // that triangle.
    broken->indices[4] = 99;
    AddRenderer("Broken", broken, Unlit({1, 0, 0, 1}));
    EXPECT_TRUE(Near(PixelOf(*backend->CaptureCamera(cam, 32, 32), 16, 16), kBlue));
    // The assert stops the test before the first error is read from an empty list.
    ASSERT_EQ(RenderErrors().size(), 1u);
    EXPECT_NE(RenderErrors()[0].find("index 99"), std::string::npos);
}

TEST_F(GlRenderBackend, CamerasThatDrawOverTheUiCoverTheCanvasAndTheOthersDoNot) {
    Camera& stage = AddCamera({0, 0, -3});
    AddRenderer("Red", testkit::Quad(1.0f), Unlit({1, 0, 0, 1}));
    // A second camera far away sees only its own sorting layer, over the UI, keeping the stage's image.
    Camera& overlay = AddCamera({50, 0, -3});
    // Clearing depth alone keeps the colours already on screen, the stage and the card, while the
    // overlay's model is not hidden by their depth.
    overlay.SetClearFlags(CameraClearFlags::DepthOnly);
    overlay.SetSortingLayer("UIForward");
    overlay.SetDrawsOverUi(true);
    // By depth alone this camera would draw first and the stage camera's clear would wipe its
    // picture. Drawing over the UI must outrank the depth order.
    overlay.SetDepth(-5); // before the stage camera by depth: the UI still comes between
    AddRenderer("Green", testkit::Quad(0.5f), Unlit({0, 1, 0, 1}), {50, 0, 0}).SetSortingLayer("UIForward");
    (void)stage;
    // A plain white card over the middle of the screen.
    UiDrawList list;
    list.Add(RectQuad({200, 400}, {520, 880}, {1, 1, 1, 1}, nullptr));
    backend->DrawUi(list);
    backend->Render();
    auto frame = backend->ReadFrame();
    // The middle: the overlay's model over the card; the card's rim: the card over the stage's quad.
    EXPECT_TRUE(Near(PixelOf(*frame, 360, 640), kGreen));
    // Ten pixels inside the card's left edge at 200, far enough from the centre to miss the green
    // model.
    EXPECT_TRUE(Near(PixelOf(*frame, 210, 640), {255, 255, 255}));
    // Outside the card the stage shows: the overlay cleared depth only.
    EXPECT_TRUE(Near(PixelOf(*frame, 10, 10), kBlue));
    EXPECT_EQ(backend->LastFrameStats().cameras, 2);
    EXPECT_TRUE(RenderErrors().empty());
}
} // namespace
} // namespace atelier
