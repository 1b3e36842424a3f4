#pragma once
// The director of the 3D stage. It walks customers and the salesman in and out, switches the
// camera set-up, the light and the height of the model parent as the game moves between the shop
// and a level, and decides on the stage side what follows a finished level: the furniture panel
// after a day, the salesman's offer, or the next customer. It follows the current step number too:
// every change puts the play process into its changing state, blends the camera to the step (or,
// for step 0, to the shop), and 0.21 s later has the level builder build the step.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelManager.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/types/CameraType.hpp"
#include "game/types/ModelAnimatorStates.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/types/GameStateChange.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <memory>
#include <optional>

namespace atelier {
class AssetCache;
class StepRegistry;
struct StepDescriptor;

class Module_StageActing : public IInitializable, public IDisposable {
public:
    static constexpr float StepCameraBlend = 0.5f;
    static constexpr float StepBuildDelay = 0.21f;
    static constexpr int CustomerSlot = 0;
    static constexpr int RetiredSlot = 1;
    static constexpr int SalesmanSlot = 2;
    static constexpr int LeftBehindSlot = 3;

    Module_StageActing(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, Random& random,
                       AssetCache& cache, StageRigObjects& stage, GameMainSettings& gameMainSettings,
                       LevelManager& levelManager, ModelFacade& modelFacade,
                       Module_DataInGame& moduleDataInGame, Module_Controller& moduleController,
                       Module_Light& moduleLight, LevelFacade& levelFacade,
                       Module_SpecialEvent& moduleSpecialEvent, Module_Effect& moduleEffect, const StepRegistry& steps);

    // Subscribes to the game states, the stage events and Step (its current value counts as a change).
    void Initialize() override;
    void Dispose() override;

    // The entry camera and the play height of a level by its first step's descriptor; Null and
    // nullopt leave the camera and the height as they are (so does a step that is not registered).
    static CameraType GetEnterCameraType(const StepDescriptor* firstStep);
    static std::optional<float> GetPlayHeight(const StepDescriptor* firstStep, const GameMainSettings& settings);

private:
    void M_onGameState(GameStateChange state);
    void M_run(Sequence sequence);

    void StepChange(int step);
    Sequence StepChangeIE(int step);
    void M_initMainScene();
    Sequence ModelEnterIE(int slot, bool salesman);
    Sequence ModelOutIE(bool happy, bool salesman);
    Sequence GameStartIE();
    Sequence GameSuccessIE();
    Sequence GameNextLevelIE();
    // Whether any part of the success effect is playing; play or stop every part of it.
    bool M_successPlaying() const;
    void M_playSuccess(bool play);
    void M_judgeNextLevelPart2();
    void M_judgeModelTake();
    void M_openFurniturePanel();
    void M_closeFurniturePanel();
    Sequence M_closeAutoOpenFurniturePanelIE();
    void M_salesmanEnter();
    Sequence M_salesmanOutIE();
    void M_showNextModel();
    void M_createCustomer(bool vip);
    void M_setVipEffect();
    Sequence RemoveVipIE();

    void M_setModelParentY(float y);
    void M_turnTo(Node& root, float yaw, float duration);
    void M_animate(ModelAnimatorStates state, float value);
    float M_variant() { return static_cast<float>(m_random.Range(1, 4)); }

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    Random& m_random;
    GameMainSettings& _gameMainSettings;
    LevelManager& _levelManager;
    ModelFacade& _modelFacade;
    // The customer hidden while the furniture panel is open, shown again when it closes.
    Node* m_furnitureHidden = nullptr;
    std::weak_ptr<const void> m_furnitureHiddenLife;
    Module_DataInGame& _moduleDataInGame;
    Module_Controller& _moduleController;
    Module_Light& _moduleLight;
    LevelFacade& _levelFacade;
    Module_SpecialEvent& m_moduleSpecialEvent;
    Module_Effect& _moduleEffect;
    const StepRegistry& m_steps;
    Node* m_modelParent = nullptr;
    // Made by the first success and replayed at every later one.
    Node* _successEffect = nullptr;
    std::weak_ptr<const void> m_successEffectLife;
    ResourceLoader m_loader; // the VIP money effect template
    // Only the walk-in started by InitMainScene; cleared at the next InitMainScene.
    DisposableBag _disposable;
    // The subscriptions and every other running sequence; they end only with the scene.
    DisposableBag m_sequences;
};
} // namespace atelier
