/*
 * Fires rays at mesh colliders and checks each hit against answers worked out by hand from a small
 * quad. The first test poses the quad in several ways and reads triangle, uv, point and normal
 * from both sides. The second checks which mesh the collider holds after the caller's mesh
 * changes, and that it can take one from a renderer. The last drops a convex cube on a mesh floor,
 * stepping the world through the fixture, and then casts at the cube.
 */
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

#include "PhysicsTestKit.hpp"

using namespace atelier;
using namespace atelier::physics_test;

namespace {
// A 2 × 2 quad in the XY plane facing +z, uv (0,0) at its (-1,-1) corner and (1,1) at (1,1).
// Triangle 0 is the half below the diagonal (y < x), triangle 1 the half above it.
Mesh FloorQuad() {
    Mesh m;
    m.name = "quad";
    m.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles run counter-clockwise seen from +z, which gives the face its +z front. They
    // share the diagonal from corner 0 to corner 2.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// A closed box mesh (12 triangles) centred on the origin.
Mesh Cube(float half) {
    Mesh m;
    // The bits of i choose the signs of x, y and z: i = 5 (binary 101) gives (half, -half, half).
    // The index list below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        m.positions.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
    // Two triangles per side, wound so that their normals point outwards.
    m.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return m;
}

class MeshColliderTest : public PhysicsFixture {};

enum class Mount { Static, ScaledAndTurned, OnKinematicBody };

// One pose and one point with the expected answer. The uv is (local + 1) / 2, so (0.5, -0.2) gives
// (0.75, 0.4), and y < x puts it in triangle 0.
struct UvCase {
    const char* name;
    Mount mount;
    Vec2 local; // point on the quad
    int triangle;
    Vec2 uv;
};

TEST_F(MeshColliderTest, RaycastReportsTriangleAndTextureCoordinate) {
    const UvCase cases[] = {
        {"static, lower half", Mount::Static, {0.5f, -0.2f}, 0, {0.75f, 0.4f}},
        {"static, upper half", Mount::Static, {-0.5f, 0.3f}, 1, {0.25f, 0.65f}},
        {"scaled and turned", Mount::ScaledAndTurned, {0.5f, -0.2f}, 0, {0.75f, 0.4f}},
        {"scaled and turned, corner", Mount::ScaledAndTurned, {-0.9f, 0.9f}, 1, {0.05f, 0.95f}},
        {"on a kinematic body", Mount::OnKinematicBody, {-0.5f, 0.3f}, 1, {0.25f, 0.65f}},
    };
    int k = 0;
    for (const auto& c : cases) {
        Node& holder = scene.CreateNode(std::string("holder") + std::to_string(k));
        // Holders stand 100 units apart, so the quads of different cases don't overlap. k goes up
        // here, after the name above has used it.
        holder.SetLocalPosition({100.0f * static_cast<float>(k++), 0, 0});
        Node& quad = scene.CreateNode("quad", &holder);
        quad.SetLayer(4);
        quad.SetLocalPosition({0, 0, 3});
        if (c.mount == Mount::ScaledAndTurned) {
            quad.SetLocalScale({2, 3, 1});
            // The right-hand turn applies first: 20 degrees about x, then 90 about y. Uneven scale
            // must not alter the uv, which belongs to the point on the mesh.
            quad.SetLocalRotation(EulerDegrees(0, 90, 0) * EulerDegrees(20, 0, 0));
        }
        // The body sits on the parent and the collider on the child, so the hit must still name
        // the child node.
        if (c.mount == Mount::OnKinematicBody) holder.AddComponent<Rigidbody>(world).SetKinematic(true);
        quad.AddComponent<MeshCollider>(world, FloorQuad());

        // The local point goes through the whole pose, so one expected uv serves every mount. The
        // ray starts 5 units in front of it and runs straight back along the face's normal.
        Vec3 target = quad.TransformPoint({c.local, 0});
        Vec3 facing = glm::normalize(quad.Rotation() * Vec3(0, 0, 1));
        auto hit = world.Raycast(Ray{target + facing * 5.0f, -facing}, 100, LayerBit(4));
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->node, &quad) << c.name;
        EXPECT_EQ(hit->triangleIndex, c.triangle) << c.name;
        EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(hit->point - target), 0, 1e-4f) << c.name;
        EXPECT_GT(glm::dot(hit->normal, facing), 0.99f) << c.name;
        EXPECT_NEAR(hit->barycentric.x + hit->barycentric.y + hit->barycentric.z, 1, 1e-5f) << c.name;
        // From behind: the same texel, the normal facing the ray.
        auto back = world.Raycast(Ray{target - facing * 5.0f, facing}, 100, LayerBit(4));
        ASSERT_TRUE(back) << c.name;
        EXPECT_NEAR(back->textureCoord.x, c.uv.x, 1e-4f) << c.name;
        EXPECT_LT(glm::dot(back->normal, facing), -0.99f) << c.name;
        holder.SetActive(false);
    }
}

TEST_F(MeshColliderTest, KeepsTheMeshAsItWasSetAndTakesTheRenderersMesh) {
    Mesh posed = FloorQuad();
    Node& n = scene.CreateNode("skin");
    auto& col = n.AddComponent<MeshCollider>(world, posed);
    // Only the caller's mesh moves; the collider must go on answering at z = 0 until SetMesh hands
    // it the new pose.
    for (auto& p : posed.positions) p.z += 2; // the caller poses the mesh again
    Ray ray{{0.5f, -0.2f, 10}, {0, 0, -1}};
    EXPECT_NEAR(world.Raycast(ray, 100)->point.z, 0, 1e-4f) << "the copy taken at set-up";
    col.SetMesh(posed);
    EXPECT_NEAR(world.Raycast(ray, 100)->point.z, 2, 1e-4f) << "set again after posing";

    Node& drawn = scene.CreateNode("drawn");
    drawn.SetLocalPosition({10, 0, 0});
    auto& r = drawn.AddComponent<MeshRenderer>();
    r.SetMesh(std::make_shared<Mesh>(FloorQuad()));
    // Built without a mesh argument, so the two triangles counted below can only come from the
    // renderer's quad.
    auto& fromRenderer = drawn.AddComponent<MeshCollider>(world);
    EXPECT_EQ(fromRenderer.TriangleCount(), 2u);
    EXPECT_TRUE(world.Raycast(Ray{{10.5f, -0.2f, 10}, {0, 0, -1}}, 100));

    Mesh broken = FloorQuad();
    // Index 9 points past the last vertex, 3, and leaves seven indices, which don't make whole
    // triangles.
    broken.indices.push_back(9);
    EXPECT_THROW(col.SetMesh(broken), std::invalid_argument);
}

TEST_F(MeshColliderTest, ConvexMeshOnADynamicBodyLandsOnStaticMeshGround) {
    Node& ground = scene.CreateNode("ground");
    Mesh floor = FloorQuad();
    ground.SetLocalRotation(EulerDegrees(-90, 0, 0)); // face up
    // The 2 × 2 quad becomes a 10 × 10 floor at y = 0.
    ground.SetLocalScale(Vec3(5));
    ground.AddComponent<MeshCollider>(world, floor);
    Node& gem = scene.CreateNode("gem");
    gem.SetLocalPosition({0, 1, 0});
    gem.AddComponent<MeshCollider>(world, Cube(0.05f), true);
    auto& body = gem.AddComponent<Rigidbody>(world);
    body.SetMass(0.05f);
    Seconds(2);
    // The cube's half size is 0.05, so its centre rests that far above the floor.
    EXPECT_NEAR(body.Position().y, 0.05f, 0.01f);
    Vec3 p = body.Position();
    // Starts one unit above the cube's centre, so the ray meets the cube before the ground.
    auto hit = world.Raycast(Ray{p + Vec3(0, 1, 0), {0, -1, 0}}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, &gem);
    EXPECT_EQ(hit->triangleIndex, -1) << "a convex hull reports no triangle";
    EXPECT_EQ(hit->rigidbody, &body);
}
} // namespace
