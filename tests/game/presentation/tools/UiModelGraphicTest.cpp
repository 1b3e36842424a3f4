#include "game/presentation/tools/UiModelGraphic.hpp"

#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/render/UiDrawList.hpp"
#include "engine/ui/UiMeshBuilder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace atelier {
namespace {
// A flat square facing the viewer, its two triangles sharing the diagonal; and a smooth cylinder
// on its side, whose outline quads straddle the edge of what faces the viewer.
std::shared_ptr<Mesh> Square() {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}
std::shared_ptr<Mesh> Cylinder(int sides) {
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * float(i) / float(sides) + 0.13f;
        const Vec3 n(std::cos(a), 0, std::sin(a));
        m->positions.push_back(n + Vec3(0, -2, 0));
        m->positions.push_back(n + Vec3(0, 2, 0));
        m->normals.push_back(n);
        m->normals.push_back(n);
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t a = std::uint32_t(2 * i), b = a + 1, c = std::uint32_t(2 * ((i + 1) % sides)), d = c + 1;
        for (std::uint32_t v : {a, b, d, a, d, c}) m->indices.push_back(v);
    }
    return m;
}

struct Drawn {
    std::size_t triangles, fringes, quads, batches;
};
Drawn Draw(const std::shared_ptr<Mesh>& mesh) {
    Scene scene("Ui", 1);
    Node& root = scene.CreateNode("Model");
    auto& graphic = root.AddComponent<UiModelGraphic>();
    Node& part = scene.CreateNode("Part", &root);
    part.AddComponent<MeshRenderer>().SetMesh(mesh);
    UiDrawList list;
    UiMeshBuilder builder(list, nullptr);
    // 100 pixels a unit, y down, about the middle of the screen.
    builder.SetTransform(glm::translate(Mat4(1), Vec3(360, 640, 0)) * glm::scale(Mat4(1), Vec3(100, -100, 100)));
    graphic.Populate(builder, UiRect{});
    return {graphic.LastTriangleCount(), graphic.LastFringeCount(), list.Quads().size(), list.Batches().size()};
}
} // namespace

TEST(UiModelGraphicTest, OnlyTheOutlineGetsAFringeAndTheModelStaysOneBatch) {
    const Drawn square = Draw(Square());
    EXPECT_EQ(square.triangles, 2u);
    EXPECT_EQ(square.fringes, 4u) << "the four sides, not the shared diagonal";
    EXPECT_EQ(square.quads, 6u);
    EXPECT_EQ(square.batches, 1u);

    // Seen from the side, the near half of the cylinder is drawn: its outline is the two long
    // sides and the two rims' near halves. Whole quads are drawn or dropped, never half of one
    // (a serrated outline would add an edge per straddling quad).
    const int sides = 24;
    const Drawn cylinder = Draw(Cylinder(sides));
    EXPECT_EQ(cylinder.triangles % 2, 0u);
    EXPECT_EQ(cylinder.fringes, 2 + cylinder.triangles);
    EXPECT_EQ(cylinder.batches, 1u);
}
} // namespace atelier
