#pragma once
// The UI-space parent of the praise text that ends a step and of the level-success burst; the
// effect service asks it for them. Effects come from templates ("Effect_Text_1" to "Effect_Text_3",
// "Effect_Success_UI"), instantiated through the template source it is given; without one it
// builds its own small UI versions of them (a popping praise word, a burst of stars).
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace atelier {
class AssetCache;
class Random;
class SequenceScheduler;
class TweenManager;

class UIEffectPanel : public Panel {
public:
    // Instantiates the named template under `parent` and returns its root.
    using TemplateSource = std::function<Node&(std::string_view templateName, Node& parent)>;
    static constexpr int UiLayer = 5;
    static constexpr float StepClearScale = 1000.0f;
    static constexpr float SuccessScale = 400.0f;

    // The cache supplies the built-in effects' pictures (plain shapes without it).
    UIEffectPanel(Random& random, TweenManager& tweens, SequenceScheduler& scheduler, TemplateSource templates = {},
                  AssetCache* cache = nullptr);
    ~UIEffectPanel() override;

    // A new praise text under Effect_StepClear; the panel keeps no reference to it.
    Node& CreateStepClearEffect();
    // The success burst under Effect_Success, made on the first call and returned again later.
    Node& CreateSuccessEffect();

    Node& Effect_StepClear() const { return *m_stepClear; }
    Node& Effect_Success() const { return *m_success; }
    Node* SuccessEffect() const { return m_SuccessEffect; }

protected:
    void OnInit() override;

private:
    Node& M_create(std::string_view templateName, Node& parent, float scale);
    Node& M_builtIn(std::string_view templateName, Node& parent);
    Sprite M_sprite(const char* name);

    Random& m_random;
    TweenManager& m_tweens;
    SequenceScheduler& m_scheduler;
    TemplateSource m_templates;
    AssetCache* m_cache;
    PanelAtlas m_atlas;
    Node* m_stepClear = nullptr;
    Node* m_success = nullptr;
    Node* m_SuccessEffect = nullptr;
};
} // namespace atelier
