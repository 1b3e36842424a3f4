/*
 * Checks the generated meshes for bodies, heads, eyes, hair and garments. The shared helpers cover
 * what these have in common, namely normals, texture coordinates and bone weights, while the tests
 * here add what depends on the shape, such as which bone leads a limb and which way the head's
 * faces point. Skinned meshes are checked against the bone list of the body shape they were built
 * for, because their bone indices mean nothing without it.
 */
#include "game/presentation/characters/CharacterMeshes.hpp"

#include "MeshChecks.hpp"
#include "game/presentation/characters/GarmentMeshes.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace atelier;
using namespace atelier::testkit;

namespace {
struct Named {
    std::string name;
    std::shared_ptr<Mesh> mesh;
};

// Collects the meshes that are tested without bone weights. Eye takes a side, -1 for left and 1
// for right, and hair styles are numbered from 1, so the loop includes HairStyleCount.
std::vector<Named> AllStaticMeshes() {
    std::vector<Named> out = {{"head", CharacterMeshes::Head()},
                              {"left eye", CharacterMeshes::Eye(-1)},
                              {"right eye", CharacterMeshes::Eye(1)}};
    for (int h = 1; h <= CharacterMeshes::HairStyleCount; ++h) out.push_back({"hair " + std::to_string(h), CharacterMeshes::Hair(h)});
    return out;
}
} // namespace

TEST(CharacterMeshes, BodiesHaveNormalsCleanUvsAndWeightsThatSumToOne) {
    for (BodyBuild build : {BodyBuild::Old, BodyBuild::New}) {
        const BodyShape shape = BipedSkeleton::ShapeOf(build);
        const auto body = CharacterMeshes::Body(shape);
        const std::string what = build == BodyBuild::Old ? "old body" : "new body";
        ExpectUnitNormalsAndUvs(*body, what);
        ExpectWeightsSumToOne(*body, BipedSkeleton::Definitions(shape).size(), what);
        EXPECT_EQ(UvOverlapSamples(*body), 0) << what;
        const Bounds b = body->ComputeBounds();
        // The lowest vertex may be up to 0.03 above or below zero, so the soles needn't be
        // perfectly level.
        EXPECT_NEAR(b.min.y, 0.0f, 0.03f) << what << ": feet on the floor";
        EXPECT_GT(b.max.z, 0.12f) << what << ": toes point to +z";
    }
}

TEST(CharacterMeshes, LimbsFollowTheirOwnBones) {
    const BodyShape shape = BipedSkeleton::ShapeOf(BodyBuild::Old);
    const auto defs = BipedSkeleton::Definitions(shape);
    const auto body = CharacterMeshes::Body(shape);
    // A bone's index is its position in the definitions, the same numbering the mesh's boneIndices
    // use. -1 means that the name isn't in the list.
    const auto boneIndex = [&](const std::string& n) {
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (defs[i].name == n) return static_cast<int>(i);
        return -1;
    };
    // The vertex nearest each probe point must be led by that bone (her right hand at +x, the
    // left knee at -x): a swapped side or a torso weight on a hand would show here.
    const struct {
        // The hand probe sits 0.07 beyond the wrist joint along the arm, and the other two are
        // halfway along their bones. All three keep away from the joints, where neighbouring bones
        // share the weight.
        const char* bone;
        Vec3 probe;
    } probes[] = {
        {"Bip001 R Hand", BipedSkeleton::RestPosition(defs, "Bip001 R Hand") + BipedSkeleton::ArmDirection(1) * 0.07f},
        {"Bip001 L Calf", glm::mix(BipedSkeleton::RestPosition(defs, "Bip001 L Calf"), BipedSkeleton::RestPosition(defs, "Bip001 L Foot"), 0.5f)},
        {"Bip001 R Forearm", glm::mix(BipedSkeleton::RestPosition(defs, "Bip001 R Forearm"), BipedSkeleton::RestPosition(defs, "Bip001 R Hand"), 0.5f)},
    };
    for (const auto& p : probes) {
        // Plain search over the vertices, starting from vertex 0; on a tie the lower index stays.
        std::size_t best = 0;
        for (std::size_t i = 0; i < body->positions.size(); ++i)
            if (glm::length(body->positions[i] - p.probe) < glm::length(body->positions[best] - p.probe)) best = i;
        EXPECT_EQ(body->boneIndices[best][0], boneIndex(p.bone)) << p.bone;
        // Weights sum to one, so a first weight above 0.5 means that no other bone can pull as
        // hard on this vertex.
        EXPECT_GT(body->boneWeights[best].x, 0.5f) << p.bone;
    }
}

TEST(CharacterMeshes, HeadEyesAndHairHaveNormalsAndNonOverlappingUvs) {
    for (const auto& m : AllStaticMeshes()) {
        ExpectUnitNormalsAndUvs(*m.mesh, m.name);
        EXPECT_EQ(UvOverlapSamples(*m.mesh), 0) << m.name;
        EXPECT_GT(m.mesh->TriangleCount(), 50u) << m.name;
    }
}

TEST(CharacterMeshes, NormalsPointOutOfTheHead) {
    const auto head = CharacterMeshes::Head();
    // Outward is measured from this centre: a normal counts as pointing out when it makes less
    // than a right angle with the line from the centre to its vertex.
    const Vec3 c = CharacterMeshes::HeadCentre();
    for (std::size_t i = 0; i < head->positions.size(); ++i)
        ASSERT_GT(glm::dot(head->normals[i], head->positions[i] - c), 0.0f) << "vertex " << i;
    // Front faces face outwards too (a face's normal is cross(b - a, c - a)).
    for (std::size_t t = 0; t + 2 < head->indices.size(); t += 3) {
        const Vec3 a = head->positions[head->indices[t]], b = head->positions[head->indices[t + 1]],
                   d = head->positions[head->indices[t + 2]];
        // The sum over three is the triangle's middle. With the centre at the origin and corners
        // (1,0,0), (0,1,0), (0,0,1), the cross product is (1,1,1) and the dot product 1. Swapping
        // two corners gives -1, so reversed winding fails.
        ASSERT_GT(glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - c), 0.0f) << "triangle " << t / 3;
    }
}

TEST(CharacterMeshes, UnknownHairStyleIsRefusedByNumber) {
    // 0 and 7 lie just outside the valid styles 1 to 6.
    for (int bad : {0, 7, -1}) {
        try {
            CharacterMeshes::Hair(bad);
            ADD_FAILURE() << "hair " << bad << " built";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos) << e.what();
        }
    }
}

TEST(GarmentMeshes, EveryGarmentPieceIsSkinnedWithCleanUvs) {
    for (int number : GarmentStyles::Numbers())
        for (GarmentState state : {GarmentState::Initial, GarmentState::Finish, GarmentState::Undone}) {
            const GarmentStyle style = GarmentStyles::For(number, state);
            // The bone count comes from the garment's own build, since old and new bodies have
            // separate definitions.
            const std::size_t bones = BipedSkeleton::Definitions(BipedSkeleton::ShapeOf(style.build)).size();
            for (const auto& piece : GarmentMeshes::Build(style)) {
                const std::string what = GarmentStyles::TemplateName(number, state) + " " + piece.name;
                ExpectUnitNormalsAndUvs(*piece.mesh, what);
                ExpectWeightsSumToOne(*piece.mesh, bones, what);
                // A grid of 256 takes 65,536 samples per piece instead of the default's 147,456,
                // which matters with every garment built in three states.
                EXPECT_EQ(UvOverlapSamples(*piece.mesh, 256), 0) << what;
            }
        }
}

TEST(GarmentMeshes, FinishedSkirtIsShorterThanTheInitialOne) {
    // The hem is the lowest y of the dress piece, so a shorter skirt has the larger value. An
    // initial hem at 0.50 would need a finished one above 0.54.
    const auto hemOf = [](GarmentState state) {
        for (const auto& p : GarmentMeshes::Build(GarmentStyles::For(1002, state)))
            if (p.name == "Cloth_Dress") return p.mesh->ComputeBounds().min.y;
        return 0.0f;
    };
    EXPECT_GT(hemOf(GarmentState::Finish), hemOf(GarmentState::Initial) + 0.04f);
}
