#pragma once
// The makeup step (step code "4"): one button per accessory of the step's needs; the chosen one is
// put on the customer at once (replacing the one before) at the anchor its number selects, and
// the step completes with it.
//
// The services' headers are included whole: the state factory injects them by type.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/TweenManager.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/PlayProcessState_MakeupSettings.hpp"

#include <string_view>

namespace atelier {
class ModelView;
class Node;

class PlayProcessState_Makeup final : public PlayProcessState {
public:
    using Settings = PlayProcessState_MakeupSettings;
    static constexpr std::string_view Title = "Dress with accessories";
    static constexpr float TurnBackTime = 0.2f;

    enum class Anchor { Head, Chest, SceneRoot };
    // Up to 999 the head, 1000 to 1999 the chest, from 2000 the scene's root.
    static Anchor AnchorOf(int number);

    PlayProcessState_Makeup(EventBus& bus, TweenManager& tweens, AssetCache& cache, const Settings& settings,
                            LevelFacade& levelFacade, ModelFacade& modelFacade, Module_DataInGame& dataInGame,
                            Module_Effect& effect, StageRigObjects& stage, Logger& log);
    ~PlayProcessState_Makeup() override;

    void Start() override;
    void Update() override {}
    void Dispose() override;

    // The accessory worn now, or null before the first choice.
    Node* Shown() const { return m_shown; }

private:
    void M_onChoose(int index);
    Node* M_anchor(int number) const;

    TweenManager& m_tweens;
    LevelFacade& m_levelFacade;
    ModelFacade& m_modelFacade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    StageRigObjects& m_stage;
    Logger& m_log;
    ResourceLoader m_loader;
    ModelView* m_view = nullptr;
    Node* m_shown = nullptr;
    DisposableBag m_subscriptions;
};
} // namespace atelier
