#include "PanelTestKit.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"

#include <set>

namespace atelier {
namespace {
class UIEffectPanelTest : public paneltest::PanelFixture {
protected:
    std::vector<std::string> loaded;
    // The flag is captured by value because the factory runs later, inside panels.Open. Left
    // unset, the source is an empty function, which selects the built-in effects.
    UIEffectPanel& Open(bool withTemplates) {
        panels.Register<UIEffectPanel>([this, withTemplates] {
            UIEffectPanel::TemplateSource source;
            if (withTemplates)
                source = [this](std::string_view name, Node& parent) -> Node& {
                    loaded.emplace_back(name);
                    Node& root = parent.GetScene().CreateNode(std::string(name), &parent);
                    Node& hidden = parent.GetScene().CreateNode("spark", &root);
                    // An inactive child shows whether the UI layer also reaches hidden parts.
                    hidden.SetActive(false);
                    // Deliberately off centre, so the zero position expected later proves that the
                    // panel resets it.
                    root.SetLocalPosition({5, 5, 5});
                    return root;
                };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        return panels.Open<UIEffectPanel>(PanelLayer::BelowPage);
    }
};

TEST_F(UIEffectPanelTest, PraiseTextsComeFromOneOfThreeTemplatesAtUiScale) {
    auto& p = Open(true);
    std::set<std::string> names;
    // The seed is fixed, so the 40 draws repeat from run to run, and they are enough for each of
    // the three names to turn up.
    for (int i = 0; i < 40; ++i) {
        Node& e = p.CreateStepClearEffect();
        EXPECT_EQ(e.Parent(), &p.Effect_StepClear());
        EXPECT_EQ(e.LocalPosition(), Vec3(0));
        EXPECT_EQ(e.LocalScale(), Vec3(1000));
        EXPECT_EQ(e.Layer(), UIEffectPanel::UiLayer);
        EXPECT_EQ(e.Child(0)->Layer(), UIEffectPanel::UiLayer); // inactive parts too
        names.insert(e.Name());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Effect_Text_1", "Effect_Text_2", "Effect_Text_3"}));
}

TEST_F(UIEffectPanelTest, TheSuccessBurstIsMadeOnceAndReused) {
    auto& p = Open(true);
    EXPECT_EQ(p.SuccessEffect(), nullptr);
    Node& first = p.CreateSuccessEffect();
    EXPECT_EQ(first.LocalScale(), Vec3(400));
    EXPECT_EQ(first.Parent(), &p.Effect_Success());
    EXPECT_EQ(&p.CreateSuccessEffect(), &first);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Effect_Success_UI"})); // loaded nothing the second time
}

TEST_F(UIEffectPanelTest, BuiltInEffectsAnimateAndThePraiseGoesAway) {
    auto& p = Open(false);
    Node& praise = p.CreateStepClearEffect();
    // Taken while the node lives. After the wait the praise is gone and its reference must not be
    // used, so the token answers instead.
    auto token = praise.LifeToken();
    Frames(5);
    EXPECT_LT(praise.LocalScale().x, 1000); // popping in
    Seconds(1.5f);
    EXPECT_TRUE(token.expired());
    Node& burst = p.CreateSuccessEffect();
    Seconds(1);
    ASSERT_GT(burst.ChildCount(), 0u);
    EXPECT_GT(glm::length(burst.Child(0)->LocalPosition()), 0.5f); // flown out
    // Switching the node off and on restarts the burst: a part that had flown beyond 0.5 is within
    // 0.2 of the centre one frame later.
    burst.SetActive(false);
    burst.SetActive(true); // replay
    Frame();
    EXPECT_LT(glm::length(burst.Child(0)->LocalPosition()), 0.2f);
}
} // namespace
} // namespace atelier
