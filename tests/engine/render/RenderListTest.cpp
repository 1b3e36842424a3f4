/*
 * Checks which renderers a camera's render list holds and in what order, without a GL context or
 * any pixels. A test fills the scene with quads, calls Build and compares the names behind the
 * resulting items. The list keeps opaque items, transparent items and shadow casters apart, and
 * each has its own rules for order or for what is left out. Build gathers the scene afresh on
 * every call, so changes to the camera or the scene show in the next list.
 */
#include "engine/render/RenderList.hpp"

#include "RenderTestKit.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/RenderingMode.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
class RenderListFixture : public testing::Test {
protected:
    // The camera looks along +z from z -10, so a quad at z has the depth z + 10, and anything
    // below -10 is behind it.
    RenderListFixture() {
        Node& camNode = scene.CreateNode("Camera");
        camNode.SetPosition({0, 0, -10});
        camera = &camNode.AddComponent<Camera>();
    }
    MeshRenderer& AddQuad(const std::string& name, Vec3 pos, std::shared_ptr<Material> mat, int layer = 0) {
        Node& n = scene.CreateNode(name);
        n.SetPosition(pos);
        n.SetLayer(layer);
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetMaterial(std::move(mat));
        return r;
    }
    // The gathered contents are gone on return, but the items point at renderers that the scene
    // owns. The list stays usable as long as those renderers exist.
    RenderList Build() {
        SceneContents contents;
        contents.Gather({&scene});
        RenderList list;
        list.Build(contents, *camera, camera->ViewProjection(720.0f / 1280.0f));
        return list;
    }
    // Keeps the order of the items, so a comparison with expected names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (auto& i : items)
            out.push_back(i.renderer->GetNode().Name());
        return out;
    }
    Scene scene{"RenderList", 0};
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> mesh = testkit::Quad();
};

TEST_F(RenderListFixture, CullingMaskLeavesOutExcludedLayers) {
    auto mat = std::make_shared<Material>("Mat");
    AddQuad("OnDefault", {0, 0, 0}, mat, 0);
    AddQuad("OnLayer5", {0, 0, 1}, mat, 5);
    camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(Names(Build().opaque), (std::vector<std::string>{"OnDefault"}));
    camera->SetCullingMask(1u << 5);
    EXPECT_EQ(Names(Build().opaque), (std::vector<std::string>{"OnLayer5"}));
}

TEST_F(RenderListFixture, InactiveDisabledAndOutOfViewRenderersAreLeftOut) {
    auto mat = std::make_shared<Material>("Mat");
    AddQuad("Visible", {0, 0, 0}, mat);
    AddQuad("Behind", {0, 0, -20}, mat);
    AddQuad("FarLeft", {-500, 0, 0}, mat);
    AddQuad("Inactive", {0, 0, 1}, mat).GetNode().SetActive(false);
    AddQuad("Disabled", {0, 0, 2}, mat).SetEnabled(false);
    // Of the five quads, Behind and FarLeft are dropped from the opaque items for being out of
    // view, and Inactive and Disabled for being switched off. The last two cast no shadow either,
    // which leaves three casters.
    const RenderList list = Build();
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"Visible"}));
    // Shadow casters are not limited to the view: something behind the camera can still cast into it.
    EXPECT_EQ(list.shadowCasters.size(), 3u);
}

TEST_F(RenderListFixture, OpaqueFrontToBackTransparentBackToFrontTiesInSceneOrder) {
    auto a = std::make_shared<Material>("A");
    auto b = std::make_shared<Material>("B");
    auto glass = std::make_shared<Material>("Glass");
    ApplyRenderingMode(*glass, RenderingMode::Fade);
    AddQuad("A_far", {0, 0, 5}, a);
    AddQuad("B_near", {0, 0, 1}, b);
    AddQuad("A_near", {0, 0, 2}, a);
    // Equally deep: the first in the scene is drawn first whichever material sits at the lower
    // address, so the winner of a depth tie is the same in every run.
    AddQuad("TieB_first", {0, 0, 3}, b);
    // The two ties list the materials in opposite orders, B then A here and A then B at depth 14.
    // Sorting ties by material would get one of the pairs wrong, whatever the addresses.
    AddQuad("TieA_second", {0, 0, 3}, a);
    AddQuad("TieA_first", {0, 0, 4}, a);
    AddQuad("TieB_second", {0, 0, 4}, b);
    AddQuad("Glass_near", {0, 0, 0}, glass);
    AddQuad("Glass_far", {0, 0, 6}, glass);
    const RenderList list = Build();
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"B_near", "A_near", "TieB_first", "TieA_second",
                                                            "TieA_first", "TieB_second", "A_far"}));
    // Transparent items form a list of their own, so Glass_near is not mixed in with the opaque
    // quads although it is the nearest of all.
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"Glass_far", "Glass_near"}));
}

TEST_F(RenderListFixture, EachMaterialSlotDrawsItsSubMeshAndExtraSlotsRepeatTheLast) {
    auto two = std::make_shared<Mesh>(*testkit::Quad());
    // Works on a copy of the quad, split into two sub-meshes of three indices each, one triangle
    // apiece.
    two->subMeshes = {{0, 3}, {3, 3}};
    auto& r = AddQuad("Two", {0, 0, 0}, std::make_shared<Material>("M0"));
    r.SetMesh(two);
    r.Materials().push_back(std::make_shared<Material>("M1"));
    r.Materials().push_back(std::make_shared<Material>("M2"));
    // Four slots for two sub-meshes: the third material repeats sub-mesh 1, and the empty slot
    // yields no item, so three remain.
    r.Materials().push_back(nullptr);
    const RenderList list = Build();
    ASSERT_EQ(list.opaque.size(), 3u);
    // The items are equally deep, so they are looked up by material name rather than by position
    // in the list.
    std::map<std::string, std::uint32_t> slotOf;
    for (auto& i : list.opaque)
        slotOf[i.material->Name()] = i.subMesh;
    EXPECT_EQ(slotOf["M0"], 0u);
    EXPECT_EQ(slotOf["M1"], 1u);
    EXPECT_EQ(slotOf["M2"], 1u);
}

TEST_F(RenderListFixture, CamerasDrawOnlyTheRenderersOfTheirSortingLayer) {
    auto mat = std::make_shared<Material>("Mat");
    AddQuad("Stage", {0, 0, 0}, mat);
    AddQuad("InPanel", {0, 0, 1}, mat).SetSortingLayer("UIForward");
    Node& sparkNode = scene.CreateNode("Sparks");
    auto& sparks = sparkNode.AddComponent<ParticleRenderer>();
    sparks.Particles().push_back(ParticleDraw{Vec3(0, 0, 2), 0.1f});
    sparks.SetSortingLayer("UIForward");
    struct Case {
        const char* cameraLayer;
        std::vector<std::string> opaque;
        std::size_t particles;
        std::size_t shadowCasters;
    };
    // The two UIForward renderers give one opaque item and one transparent item but a single
    // shadow caster, since particles cast none. A layer that no renderer uses gives an empty list.
    const Case cases[] = {{"", {"Stage"}, 0, 1}, {"UIForward", {"InPanel"}, 1, 1}, {"Other", {}, 0, 0}};
    for (const Case& c : cases) {
        camera->SetSortingLayer(c.cameraLayer);
        const RenderList list = Build();
        EXPECT_EQ(Names(list.opaque), c.opaque) << c.cameraLayer;
        EXPECT_EQ(list.transparent.size(), c.particles) << c.cameraLayer;
        // A panel's model never casts into the stage's shadow map, nor the other way round.
        EXPECT_EQ(list.shadowCasters.size(), c.shadowCasters) << c.cameraLayer;
    }
}
} // namespace
} // namespace atelier
