/*
 * Creates praise words and the success burst under two holder nodes that OnInit makes, so OnInit
 * must run before either is asked for. Both kinds pass through M_create, which takes the effect
 * from the template source or, without one, builds it here, then resets its pose, scale and layer.
 * Built-in effects are driven by tweens: a praise word destroys itself through the scheduler,
 * while the success burst stays and restarts whenever it is enabled.
 */
#include "game/presentation/effects/UIEffectPanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// Built-in effects are authored in template units: 1/1000 (praise) or 1/400 (burst) of a canvas
// unit, so that the panel's scales bring them to screen size.
constexpr const char* kPraise[3] = {"Great!", "Perfect!", "Amazing!"};
// Outline colours, matched by index to kPraise; the letters themselves are white.
const Color kPraiseColors[3] = {Color(1.0f, 0.62f, 0.74f, 1), Color(0.55f, 0.78f, 0.95f, 1), Color(0.55f, 0.85f, 0.72f, 1)};

// The built-in burst: its pieces fly out from the centre and fade each time it is switched on, so
// the caller replays it by switching it off and on again.
class SuccessBurst : public Component {
public:
    explicit SuccessBurst(TweenManager& tweens) : m_tweens(tweens) {}

protected:
    void OnEnable() override {
        // Every child is taken as a piece and must carry an Image, which is used below without a
        // null check.
        const auto& pieces = GetNode().Children();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Node& n = *pieces[i];
            auto* img = n.GetComponent<Image>();
            // A replay may come before the last run has ended. The fade is registered under the
            // image and the motion belongs to the node, so both are killed before the pose is
            // reset; an old tween would otherwise fight the new one.
            m_tweens.Kill(&n);
            m_tweens.Kill(img);
            n.SetLocalPosition(Vec3(0));
            n.SetLocalScale(Vec3(0.4f));
            img->SetAlpha(1);
            const float a = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(pieces.size()));
            // With 12 pieces the angles are 30 degrees apart, so piece 3 flies straight along y.
            // Even pieces, the stars, reach 1.1 and odd ones, the hearts, 0.8, which at the
            // panel's scale of 400 gives rings of 440 and 320 units.
            const float reach = i % 2 == 0 ? 1.1f : 0.8f;
            m_tweens.LocalMove(n, Vec3(std::cos(a), std::sin(a), 0) * reach, 0.8f).SetEase(Ease::OutCubic);
            m_tweens.Scale(n, 1.0f, 0.3f).SetEase(Ease::OutBack);
            // The fade runs from 0.5 to 1.1 seconds, overlapping the end of the 0.8 second flight.
            // The lambdas hold a raw image pointer, so the tween is tied to the node's life token.
            m_tweens.To([img] { return img->Alpha(); }, [img](float v) { img->SetAlpha(v); }, 0.0f, 0.6f)
                .SetDelay(0.5f)
                .SetTarget(img)
                .SetLifeToken(n.LifeToken());
        }
    }

private:
    TweenManager& m_tweens;
};
} // namespace

UIEffectPanel::UIEffectPanel(Random& random, TweenManager& tweens, SequenceScheduler& scheduler, TemplateSource templates,
                             AssetCache* cache)
    : m_random(random), m_tweens(tweens), m_scheduler(scheduler), m_templates(std::move(templates)), m_cache(cache) {}

UIEffectPanel::~UIEffectPanel() = default;

// Without a cache this returns an empty sprite, and the burst falls back to tinted plain shapes.
// The atlas is loaded only when the first picture is needed.
Sprite UIEffectPanel::M_sprite(const char* name) {
    if (!m_cache) return {};
    if (!m_atlas.IsLoaded()) m_atlas.Load(m_cache);
    return m_atlas.Require(name);
}

void UIEffectPanel::OnInit() {
    m_stepClear = &UiBuilder::AddRect(Root(), "Effect_StepClear", UiPlace::At({0, 180}, {0, 0})).GetNode();
    m_success = &UiBuilder::AddRect(Root(), "Effect_Success", UiPlace::At({0, 0}, {0, 0})).GetNode();
}

Node& UIEffectPanel::CreateStepClearEffect() {
    const int n = m_random.Range(1, 4);
    return M_create(fmt::format("Effect_Text_{}", n), *m_stepClear, StepClearScale);
}

// The pointer is kept for later calls, so the burst node must not be destroyed while the panel is
// in use.
Node& UIEffectPanel::CreateSuccessEffect() {
    if (!m_SuccessEffect) m_SuccessEffect = &M_create("Effect_Success_UI", *m_success, SuccessScale);
    return *m_SuccessEffect;
}

Node& UIEffectPanel::M_create(std::string_view templateName, Node& parent, float scale) {
    Node& effect = m_templates ? m_templates(templateName, parent) : M_builtIn(templateName, parent);
    // A template source may have put the effect elsewhere; the pose set below is relative to this
    // parent.
    if (effect.Parent() != &parent) effect.SetParent(&parent, false);
    effect.SetLocalPosition(Vec3(0));
    effect.SetLocalRotation(Quat(1, 0, 0, 0));
    effect.SetLocalScale(Vec3(scale));
    // Inactive descendants too: an effect may switch parts of itself on later.
    effect.SetLayerRecursively(UiLayer);
    return effect;
}

Node& UIEffectPanel::M_builtIn(std::string_view templateName, Node& parent) {
    if (templateName.starts_with("Effect_Text_")) {
        // The last character picks the word: "Effect_Text_2" gives index 1, "Perfect!". The clamp
        // keeps an unexpected ending inside the arrays.
        const int n = std::clamp(templateName.back() - '0', 1, 3) - 1;
        auto& rt = UiBuilder::AddRect(parent, std::string(templateName), UiPlace::At({0, 0}, {0.6f, 0.16f}));
        Node& node = rt.GetNode();
        auto& text = node.AddComponent<Text>(kPraise[n], 0.1f, Color(1, 1, 1, 1));
        text.SetBold(true);
        text.SetOutline(0.008f, kPraiseColors[n]);
        text.SetRaycastTarget(false);
        auto& group = node.AddComponent<FadeGroup>(1.0f);
        // Pop in, hold, float up and fade; then the praise removes itself.
        m_tweens.Scale(node, StepClearScale, 0.35f).SetFrom(Vec3(StepClearScale * 0.3f)).SetEase(Ease::OutBack);
        // After the 0.35 second pop the word holds until 0.8, then rises and fades until 1.3; the
        // removal at 1.4 leaves a small margin. Change these times together. The rise is in the
        // parent's units, so the word's own scale does not multiply it.
        m_tweens.LocalMoveY(node, 60.0f, 0.5f).SetDelay(0.8f);
        m_tweens.To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 0.0f, 0.5f)
            .SetDelay(0.8f)
            .SetTarget(&group)
            .SetLifeToken(node.LifeToken());
        m_scheduler.After(1.4f, [&node, token = node.LifeToken()] {
            if (!token.expired()) node.GetScene().Destroy(node);
        });
        return node;
    }
    if (templateName == "Effect_Success_UI") {
        auto& rt = UiBuilder::AddRect(parent, std::string(templateName), UiPlace::At({0, 0}, {0, 0}));
        Node& node = rt.GetNode();
        for (int i = 0; i < 12; ++i) {
            const bool star = i % 2 == 0;
            // A piece of 0.2 units becomes 80 units wide at the burst scale of 400.
            auto& img = UiBuilder::AddImage(node, "Burst", UiPlace::At({0, 0}, {0.2f, 0.2f}), M_sprite(star ? "Icon_Star" : "Icon_Heart"));
            img.SetRaycastTarget(false);
            if (!img.HasSprite()) img.SetColor(star ? Color(1.0f, 0.82f, 0.4f, 1) : Color(0.97f, 0.6f, 0.72f, 1));
        }
        // Added last, so its first OnEnable sees the pieces.
        node.AddComponent<SuccessBurst>(m_tweens);
        return node;
    }
    // Reached only without a template source, since a source handles the names itself.
    throw std::invalid_argument(fmt::format("UIEffectPanel: no effect template named '{}'", templateName));
}
} // namespace atelier
