/*
 * Tests how CharacterBuilder puts a character together from a look (skin, hair, eyes) and a signed
 * garment number. Assemble returns a ModelView whose anchors lead to the body, the head, the hair
 * and the clothes, and the tests walk those links and compare node and material names. Some
 * garments are combined: they bring their own body and hang where the separate body would
 * otherwise be. The shipped configuration is read as well, so a character or level entry that
 * can't be built fails here.
 */
#include "game/presentation/characters/CharacterBuilder.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/CharacterLooks.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/HairIndex.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using namespace atelier;

namespace {
// Reads the real configuration from the source assets instead of a fixture, so the tests below
// follow its entries as they change.
GameConfig ShippedConfig() {
    std::ifstream in(std::string(ATELIER_SOURCE_ASSET_DIR) + "/config/GameConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    return GameConfigRead::Parse(text.str());
}

// At rest every skin matrix must equal the renderer's own world matrix: the body then draws
// exactly where its mesh was modelled, wherever the character stands.
void ExpectBoundAtRest(const SkinnedMeshRenderer& r) {
    std::vector<Mat4> skin;
    r.ComputeSkinMatrices(skin);
    // Checked first so that an empty result can't pass the loop below without comparing anything.
    ASSERT_EQ(skin.size(), r.BoneCount());
    const Mat4 world = r.GetNode().LocalToWorld();
    // glm matrices are indexed by column, so this compares the four columns one at a time,
    // translation last.
    for (const auto& m : skin)
        for (int c = 0; c < 4; ++c) ASSERT_LT(glm::length(m[c] - world[c]), 1e-4f) << r.GetNode().Name();
}

class CharacterBuilderTest : public testing::Test {
protected:
    Scene scene{"Characters", 0};
};
} // namespace

TEST_F(CharacterBuilderTest, RootBodyAndHeadCarryTheNamedAnchors) {
    Node& stage = scene.CreateNode("Stage");
    // Off the origin on purpose: the check of the skin matrices would pass at the origin even if
    // they left out the character's placement.
    stage.SetPosition({3, 0, -2});
    // Skin 2, hair 4 and eyes 3 differ from one another, so a mix-up of the three numbers shows in
    // the names below. The minus sign asks for the finished garment, so -101 gives
    // Clothes_Finish_101.
    ModelView& view = CharacterBuilder::Assemble(scene, &stage, {2, 4, 3}, -101);
    Node& root = view.GetNode();
    EXPECT_EQ(root.Name(), "Avatar_Root");
    EXPECT_EQ(view.M_SelfTransform, &root);
    for (auto [anchor, name] : {std::pair{view.m_NudePoint, "m_NudePoint"}, std::pair{view.m_ClothPoint, "m_ClothPoint"},
                                std::pair{view.m_EffectPoint, "m_EffectPoint"}}) {
        ASSERT_NE(anchor, nullptr) << name;
        EXPECT_EQ(anchor->Name(), name);
        EXPECT_EQ(anchor->Parent(), &root);
    }
    Node* body = view.m_NudePoint->Find("Female_Model_Old_1");
    ASSERT_NE(body, nullptr);
    ModelPoint* point = body->GetComponent<ModelPoint>();
    // The view must point at the component on the body node itself, not at a second copy
    // elsewhere.
    ASSERT_EQ(view.M_Model, point);
    EXPECT_EQ(point->m_FacePoint->Name(), "m_FacePoint");
    EXPECT_EQ(point->m_FacePoint->Parent()->Name(), "Bip001 Head");
    EXPECT_EQ(point->m_HeadDecorationsPoint->Name(), "m_HeadDecorationsPoint");
    EXPECT_EQ(point->m_HeadDecorationsPoint->Parent()->Name(), "Bip001 Head");
    EXPECT_EQ(point->m_ChestPoint->Name(), "m_ChestPoint");
    ASSERT_NE(point->m_BodyRender, nullptr);
    EXPECT_EQ(point->m_BodyRender->GetMaterial()->Name(), "Mat_BaseBodySkin_2");
    ExpectBoundAtRest(*point->m_BodyRender);

    Node* head = point->m_FacePoint->Find("Female_Head_1");
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(view.M_Face, head->GetComponent<FacePoint>());
    EXPECT_EQ(view.M_Face->m_HeadRender->GetMaterial()->Name(), "Mat_FaceSkin_2");
    ASSERT_EQ(view.M_Face->m_EyesRenderers.size(), 2u);
    for (auto* eye : view.M_Face->m_EyesRenderers) EXPECT_EQ(eye->GetMaterial()->Name(), "Mat_Eyes_3");
    // Exactly one child, as the lines below take Child(0) to be the hair.
    ASSERT_EQ(point->m_HeadDecorationsPoint->ChildCount(), 1u);
    EXPECT_EQ(point->m_HeadDecorationsPoint->Child(0)->Name(), "Hair_4");
    EXPECT_EQ(point->m_HeadDecorationsPoint->Child(0)->GetComponent<HairIndex>()->Index(), 4);

    ASSERT_EQ(view.m_ClothPoint->ChildCount(), 1u);
    EXPECT_EQ(view.m_ClothPoint->Child(0)->Name(), "Clothes_Finish_101");
}

TEST_F(CharacterBuilderTest, ApplyingALookAgainLeavesOneHairAndTheNewMaterials) {
    ModelView& view = CharacterBuilder::Assemble(scene, nullptr, {1, 1, 1}, 102);
    CharacterBuilder::ApplyLook(view, {3, 6, 2});
    Node& deco = *view.M_Model->m_HeadDecorationsPoint;
    // No frame runs between the two looks, so the old hair has to be gone as soon as ApplyLook
    // returns. Hair_1 still attached would make the count 2.
    ASSERT_EQ(deco.ChildCount(), 1u);
    EXPECT_EQ(deco.Child(0)->Name(), "Hair_6");
    EXPECT_EQ(view.M_Model->m_BodyRender->GetMaterial()->Name(), "Mat_BaseBodySkin_3");
    EXPECT_EQ(view.M_Face->m_HeadRender->GetMaterial()->Name(), "Mat_FaceSkin_3");
    EXPECT_EQ(view.M_Face->m_EyesRenderers.front()->GetMaterial()->Name(), "Mat_Eyes_2");
}

TEST_F(CharacterBuilderTest, EveryCharacterEntryOfTheConfigurationBuilds) {
    const GameConfig config = ShippedConfig();
    ASSERT_FALSE(config.Characters.empty());
    for (const auto& [key, text] : config.Characters) {
        const auto looks = CharacterLooks::TryParse(text);
        // Asserted before looks is dereferenced, and the message gives the key and text of the
        // entry that didn't parse.
        ASSERT_TRUE(looks) << "character " << key << " \"" << text << "\"";
        ModelView& view = CharacterBuilder::Assemble(scene, nullptr, {looks->Skin, looks->Hair, looks->Eyes}, 1001);
        EXPECT_EQ(view.M_Model->m_HeadDecorationsPoint->Child(0)->Name(), "Hair_" + std::to_string(looks->Hair)) << text;
        EXPECT_EQ(view.M_Face->m_HeadRender->GetMaterial()->Name(), "Mat_FaceSkin_" + std::to_string(looks->Skin)) << text;
    }
}

TEST_F(CharacterBuilderTest, EveryGarmentTheLevelsUseBuildsInitialAndFinished) {
    // Fixed numbers that are tested whatever the levels use; the set drops those that a level
    // repeats.
    std::set<int> numbers = {101, 102, 1001, 1002, 2001, 3001, 3002, 3003, 3004, 3005, 3006,
                             3007, 3008, 4001, 4002, 5001, 5002, 6001, 7001};
    const GameConfig config = ShippedConfig();
    for (const auto& levels : {config.Levels, config.VipLevels})
        for (const auto& [key, level] : levels) numbers.insert(level.GarmentNumber());
    for (int a : numbers) {
        // The sign picks the state: 3001 must build Clothes_Initial_3001 and -3001 must build
        // Clothes_Finish_3001.
        for (int signedNumber : {a, -a}) {
            ModelView& view = CharacterBuilder::Assemble(scene, nullptr, {1, 1, 1}, signedNumber);
            const std::string name = (signedNumber > 0 ? "Clothes_Initial_" : "Clothes_Finish_") + std::to_string(a);
            // Just the combined flag is read from this style, so looking it up for the Initial
            // state serves both signs.
            const GarmentStyle style = GarmentStyles::For(a, GarmentState::Initial);
            // A combined garment includes the body and so hangs under m_NudePoint. Other garments
            // hang under m_ClothPoint and leave m_NudePoint to the separate body.
            Node* garment = style.combined ? view.m_NudePoint->Child(0) : view.m_ClothPoint->Child(0);
            ASSERT_NE(garment, nullptr) << name;
            EXPECT_EQ(garment->Name(), name);
            std::vector<SkinnedMeshRenderer*> renderers;
            garment->GetComponentsInChildren(renderers);
            // Without this, a garment that has no renderers would pass the loop below unchecked.
            ASSERT_FALSE(renderers.empty()) << name;
            for (auto* r : renderers) ExpectBoundAtRest(*r);
            if (style.combined) {
                auto* cls = garment->GetComponent<ModelClass>();
                ASSERT_NE(cls, nullptr) << name;
                EXPECT_EQ(cls->m_Character.size(), 1u) << name;
                EXPECT_FALSE(cls->m_ClothPaint.empty()) << name;
                // The garment node doubles as the body here, so code that goes through M_Model for
                // the hair or face points has to land on the garment's own ModelPoint.
                EXPECT_EQ(view.M_Model, garment->GetComponent<ModelPoint>()) << name;
            } else {
                // Separate garments numbered 4001 to 5000 are worn on the new body and the rest on
                // the old one: 4002 needs Female_Model_New_1, while 101 needs Female_Model_Old_1.
                EXPECT_EQ(view.m_NudePoint->Child(0)->Name(),
                          a >= 4001 && a <= 5000 ? "Female_Model_New_1" : "Female_Model_Old_1") << name;
            }
        }
    }
}

TEST_F(CharacterBuilderTest, CombinedUndoneUsesItsOwnTemplateName) {
    // The last argument selects the undone state, which wins over the Initial state that a
    // positive number would otherwise mean.
    ModelView& view = CharacterBuilder::Assemble(scene, nullptr, {1, 1, 1}, 6001, true);
    EXPECT_EQ(view.m_NudePoint->Child(0)->Name(), "Clothes_Undone_6001");
}

TEST_F(CharacterBuilderTest, UnknownNumbersFailNamingThem) {
    // Each case has one bad number among valid ones, so the message can be tied to it. Skin 4, for
    // instance, must be reported as Mat_BaseBodySkin_4.
    const struct {
        CharacterLook look;
        int cloth;
        const char* named;
    } cases[] = {
        {{4, 1, 1}, 101, "Mat_BaseBodySkin_4"},
        {{1, 1, 0}, 101, "Mat_Eyes_0"},
        {{1, 7, 1}, 101, "hair style 7"},
        {{1, 1, 1}, 8001, "Clothes_Initial_8001"},
    };
    for (const auto& c : cases) {
        try {
            CharacterBuilder::Assemble(scene, nullptr, c.look, c.cloth);
            // Reached only if Assemble didn't throw.
            ADD_FAILURE() << c.named << " built";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // Each entry point takes its own kind of number: 3001 is a combined garment and 101 a separate
    // one, so swapping them must throw instead of building half a character.
    EXPECT_THROW(CharacterBuilder::Garment(scene, nullptr, 3001, GarmentState::Initial), std::invalid_argument);
    EXPECT_THROW(CharacterBuilder::Combined(scene, nullptr, 101, GarmentState::Initial), std::invalid_argument);
}
