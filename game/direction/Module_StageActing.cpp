/*
 * Plays out the stage side of the game as timed coroutines, started by events and step changes. A
 * game state or stage event reaches a handler, which changes things at once or hands a sequence to
 * M_run; the sequences wait on the scheduler, move models with tweens and publish further events.
 * After a won level the chain runs through the customer's exit, an optional furniture panel and an
 * optional salesman, and ends in NextLevelPart2, which brings in the next customer. Slots identify
 * models, so a slot must be filled or retired before a sequence looks it up.
 */
#include "game/direction/Module_StageActing.hpp"

#include "game/play/StepRegistry.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/EffectBurst.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_ModelsTakePanel.hpp"
#include "game/types/events/Event_RemoveVip.hpp"
#include "game/types/events/Event_RemoveVipDataChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"
#include "game/types/events/Event_Res_DisuseModelView.hpp"
#include "game/types/events/Event_SalesmanEnter.hpp"
#include "game/types/events/Event_SalesmanOut.hpp"
#include "game/types/events/Event_ShowStartButton.hpp"
#include "game/presentation/characters/SalesmanLook.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"

#include <algorithm>
#include <memory>

namespace atelier {
namespace {
// Local x positions. A model enters from -3 to 0 in 1.5 s and leaves from 0 to 3 in 5 s, so it
// crosses the stage in one direction and goes out much more slowly than it came in.
constexpr float WalkInStartX = -3.0f;
constexpr float WalkOutEndX = 3.0f;
constexpr float FurnitureBlend = 0.5f;

// Children of a node that are not already on their way out.
void DestroyChildren(Node& node) {
    for (const auto& child : node.Children())
        if (!child->IsDestroyPending()) node.GetScene().Destroy(*child);
}

void ResetLocal(Node& node) {
    node.SetLocalPosition(Vec3(0.0f));
    node.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    node.SetLocalScale(Vec3(1.0f));
}
} // namespace

// Only stores references; nothing is subscribed until Initialize. The address of the stage's model
// anchor is kept, so the anchor has to outlive this object.
Module_StageActing::Module_StageActing(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                       Random& random, AssetCache& cache, StageRigObjects& stage,
                                       GameMainSettings& gameMainSettings, LevelManager& levelManager,
                                       ModelFacade& modelFacade, Module_DataInGame& moduleDataInGame,
                                       Module_Controller& moduleController, Module_Light& moduleLight,
                                       LevelFacade& levelFacade, Module_SpecialEvent& moduleSpecialEvent,
                                       Module_Effect& moduleEffect, const StepRegistry& steps)
    : m_bus(bus), m_scheduler(scheduler), m_tweens(tweens), m_random(random),
      _gameMainSettings(gameMainSettings), _levelManager(levelManager), _modelFacade(modelFacade),
      _moduleDataInGame(moduleDataInGame), _moduleController(moduleController), _moduleLight(moduleLight),
      _levelFacade(levelFacade), m_moduleSpecialEvent(moduleSpecialEvent), _moduleEffect(moduleEffect),
      m_steps(steps), m_modelParent(&stage.modelAnchor), m_loader(cache) {}

// The callbacks capture this, so their handles go into m_sequences and stay there until Dispose.
void Module_StageActing::Initialize() {
    m_sequences += m_bus.Subscribe<Event_GameStateChange>(
        [this](const Event_GameStateChange& e) { M_onGameState(e._GameStateChange); });
    m_sequences += m_bus.Subscribe<Event_RemoveVip>([this](const Event_RemoveVip&) { M_run(RemoveVipIE()); });
    m_sequences += m_bus.Subscribe<Event_UI_OpenFurniturePanel>(
        [this](const Event_UI_OpenFurniturePanel&) { M_openFurniturePanel(); });
    m_sequences += m_bus.Subscribe<Event_UI_ClsoeFurniturePanel>(
        [this](const Event_UI_ClsoeFurniturePanel&) { M_closeFurniturePanel(); });
    m_sequences +=
        m_bus.Subscribe<Event_SalesmanEnter>([this](const Event_SalesmanEnter&) { M_salesmanEnter(); });
    m_sequences +=
        m_bus.Subscribe<Event_SalesmanOut>([this](const Event_SalesmanOut&) { M_run(M_salesmanOutIE()); });
    m_sequences += _moduleDataInGame.SubscribeStep([this](const int& step) { StepChange(step); });
}

// Both bags hold work that runs on this object, so they have to be emptied before it is destroyed.
void Module_StageActing::Dispose() {
    _disposable.Clear();
    m_sequences.Clear();
}

CameraType Module_StageActing::GetEnterCameraType(const StepDescriptor* firstStep) {
    return firstStep ? firstStep->EnterCamera : CameraType::Null;
}

std::optional<float> Module_StageActing::GetPlayHeight(const StepDescriptor* firstStep, const GameMainSettings& settings) {
    if (!firstStep) return std::nullopt;
    switch (firstStep->Height) {
    case PlayHeight::GameBase: return settings.GameBasePos_Y;
    case PlayHeight::CatwalkBase: return settings.CatwalkBasePos_Y;
    case PlayHeight::Shop: return std::nullopt; // the table rooms are played in the shop itself
    }
    // The switch has no default, which lets a compiler warn when a new height is added without a
    // case. This return covers a value outside the listed ones.
    return std::nullopt;
}

void Module_StageActing::M_onGameState(GameStateChange state) {
    switch (state) {
    case GameStateChange::InitMainScene:
        M_initMainScene();
        break;
    case GameStateChange::Start:
        M_run(GameStartIE());
        break;
    case GameStateChange::Success:
        M_run(GameSuccessIE());
        break;
    case GameStateChange::NextLevelPart1:
        M_run(GameNextLevelIE());
        break;
    case GameStateChange::NextLevelPart2:
        M_showNextModel();
        break;
    default:
        break;
    }
}

// Starts a sequence without waiting for it and keeps its handle for Dispose. Sequences already
// running are not stopped, so two can overlap, as an exit and the next entrance do.
void Module_StageActing::M_run(Sequence sequence) {
    m_sequences += m_scheduler.Start(std::move(sequence));
}

void Module_StageActing::StepChange(int step) {
    M_run(StepChangeIE(step));
}

Sequence Module_StageActing::StepChangeIE(int step) {
    _moduleController.ChangeState(PlayProcessStates::Changing);
    m_bus.Publish(Event_CameraChange{
        step != 0 ? CameraType::Game_FocusWomanDefault : CameraType::Idle_MainDefault, StepCameraBlend});
    co_await m_scheduler.Wait(StepBuildDelay);
    // The build comes 0.21 s into the 0.5 s camera blend, so the camera still has about 0.29 s to
    // travel. Step 0 is the shop and builds nothing.
    if (step != 0) _levelManager.CreateLevel();
}

// Ends a walk-in left from an earlier call before the level is set up again. No model is created
// here: CustomerSlot must be filled by the time ModelEnterIE asks for it, 0.1 s later.
void Module_StageActing::M_initMainScene() {
    _disposable.Clear();
    _levelManager.InitLevelFirst();
    M_setModelParentY(_gameMainSettings.IdleBasePos_Y);
    _disposable += m_scheduler.Start(ModelEnterIE(CustomerSlot, false));
}

// Walks the model of a slot to the middle of the stage. Counted from the start: placed at 0.1 s,
// walking from 0.2 s, turning at 1.7 s, idle at 1.8 s. The salesman's offer opens right then; for
// a customer the start button follows at 2.8 s.
Sequence Module_StageActing::ModelEnterIE(int slot, bool salesman) {
    co_await m_scheduler.Wait(0.1f);
    ModelView& view = _modelFacade.RequireView(slot);
    Node& root = view.GetNode();
    // The model can be destroyed during any of the waits, which would leave root dangling. The
    // token expires with the node and is tested before root is used again.
    const std::weak_ptr<const void> life = root.LifeToken();
    if (view.m_NudePoint && !view.m_NudePoint->Children().empty())
        ResetLocal(*view.m_NudePoint->Children().front());
    root.SetLocalEulerDegrees(Vec3(0.0f, 90.0f, 0.0f));
    Vec3 p = root.LocalPosition();
    // Only x is replaced; the model keeps its own height and depth.
    root.SetLocalPosition(Vec3(WalkInStartX, p.y, p.z));
    co_await m_scheduler.Wait(0.1f);
    M_animate(ModelAnimatorStates::Walk, 0.0f);
    if (life.expired()) co_return;
    m_tweens.LocalMoveX(root, 0.0f, 1.5f);
    co_await m_scheduler.Wait(1.5f);
    if (life.expired()) co_return;
    M_turnTo(root, 180.0f, 0.5f);
    // From here on only events are published and root is no longer touched, so the token needs no
    // further test.
    co_await m_scheduler.Wait(0.1f);
    M_animate(ModelAnimatorStates::Idle, M_variant());
    if (salesman) {
        m_bus.Publish(Event_ModelsTakePanel{});
        co_return;
    }
    co_await m_scheduler.Wait(1.0f);
    m_bus.Publish(Event_ShowStartButton{});
}

// Walks off whatever is in RetiredSlot, so callers publish Event_Res_DisuseModelView first. A
// customer reacts at 0.1 s, turns at 2.1 s, moves from 2.45 s and is destroyed at 7.45 s. The
// salesman skips the 2 s reaction and is gone at 5.45 s.
Sequence Module_StageActing::ModelOutIE(bool happy, bool salesman) {
    co_await m_scheduler.Wait(0.1f);
    Node* root = _modelFacade.GetRoot(RetiredSlot);
    if (!root) co_return; // nobody was retired: nothing walks off
    const std::weak_ptr<const void> life = root->LifeToken();
    if (!salesman) {
        // The same state is sent for both moods and only the value differs: a random variant when
        // happy, -1 when a VIP is sent away.
        m_bus.Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Happy, happy ? M_variant() : -1.0f});
        co_await m_scheduler.Wait(2.0f);
        if (life.expired()) co_return;
    }
    M_turnTo(*root, 90.0f, 0.5f);
    M_animate(ModelAnimatorStates::Walk, 0.0f);
    co_await m_scheduler.Wait(0.35f);
    if (life.expired()) co_return;
    m_tweens.LocalMoveX(*root, WalkOutEndX, 5.0f);
    // Matches the length of the move, so the node is destroyed when it has reached WalkOutEndX and
    // not on the way.
    co_await m_scheduler.Wait(5.0f);
    if (!life.expired()) root->GetScene().Destroy(*root);
    // Looked up only now, so it removes what the slot holds at the end of the walk, even if the
    // retired model itself has already gone.
    if (Node* leftBehind = _modelFacade.GetRoot(LeftBehindSlot))
        if (!leftBehind->IsDestroyPending()) leftBehind->GetScene().Destroy(*leftBehind);
}

// Moves from the shop into the level. The first camera blend takes 0.3 s and is waited out; then
// the entry camera, the light and the height change with no wait between them, so the switch is
// seen as one cut.
Sequence Module_StageActing::GameStartIE() {
    _levelManager.GameStart();
    m_bus.Publish(Event_CameraChange{CameraType::Idle_MainChange, 0.3f});
    co_await m_scheduler.Wait(0.3f);
    // Clears what hangs on the effect point, such as the VIP effect added by M_setVipEffect,
    // before play begins.
    if (ModelView* customer = _modelFacade.GetView(CustomerSlot); customer && customer->m_EffectPoint)
        DestroyChildren(*customer->m_EffectPoint);
    // A level without steps gives a null descriptor, and both helpers answer that with their value
    // for no change.
    const StepDescriptor* first = _levelFacade.StepIndexes().empty() ? nullptr : m_steps.Find(_levelFacade.StepIndexes().front());
    if (CameraType enter = GetEnterCameraType(first); enter != CameraType::Null)
        m_bus.Publish(Event_CameraChange{enter, 0.0f});
    _moduleLight.ChangeLight(false);
    if (auto height = GetPlayHeight(first, _gameMainSettings)) M_setModelParentY(*height);
}

// The raw pointer is only followed while its life token holds, because the effect node can be
// destroyed from elsewhere.
bool Module_StageActing::M_successPlaying() const {
    if (!_successEffect || m_successEffectLife.expired()) return false;
    std::vector<ParticleSystem*> systems;
    _successEffect->GetComponentsInChildren(systems, true);
    std::vector<EffectBurst*> bursts;
    _successEffect->GetComponentsInChildren(bursts, true);
    return std::any_of(systems.begin(), systems.end(), [](ParticleSystem* p) { return p->IsPlaying(); }) ||
           // A burst switched off keeps its playing mark, as it is no longer updated.
           std::any_of(bursts.begin(), bursts.end(),
                       [](EffectBurst* b) { return b->GetNode().ActiveInHierarchy() && b->IsPlaying(); });
}

// The effect is made of particle systems and picture bursts; a burst plays each time its node is
// switched on, so switching it off stops it and on again replays it.
void Module_StageActing::M_playSuccess(bool play) {
    if (!_successEffect || m_successEffectLife.expired()) return;
    std::vector<ParticleSystem*> systems;
    _successEffect->GetComponentsInChildren(systems, true);
    for (ParticleSystem* p : systems)
        play ? p->Play() : p->Stop();
    std::vector<EffectBurst*> bursts;
    _successEffect->GetComponentsInChildren(bursts, true);
    for (EffectBurst* b : bursts) {
        Node& node = b->GetNode();
        // A burst still switched on from the last success would see no change from
        // SetActive(true), so it goes off first and then on. When stopping, the single call below
        // is enough.
        if (play) node.SetActive(false);
        node.SetActive(play);
    }
}

// Celebrates, then undoes GameStartIE: after about 1.2 s the shop camera, light and height return
// together in one cut.
Sequence Module_StageActing::GameSuccessIE() {
    _moduleController.ChangeState(PlayProcessStates::Changing);
    co_await m_scheduler.NextFrame();
    M_animate(ModelAnimatorStates::Idle, M_variant());
    if (!_successEffect || m_successEffectLife.expired()) {
        _successEffect = _moduleEffect.Create(EffectType::Success, 0.0f);
        // If Create gives null the token stays empty and counts as expired, so the next success
        // tries to make the effect again. The same happens when the effect was destroyed in
        // between.
        m_successEffectLife = _successEffect ? _successEffect->LifeToken() : std::weak_ptr<const void>{};
    } else {
        // The effect is made once and replayed; its jingle belongs to every success, not to the making.
        _moduleEffect.PlaySuccessSound();
    }
    co_await m_scheduler.NextFrame();
    // A new effect may have started by itself during the frame just waited; starting it again
    // would restart its bursts.
    if (!M_successPlaying()) M_playSuccess(true);
    co_await m_scheduler.Wait(1.2f);
    m_bus.Publish(Event_CameraChange{CameraType::Idle_MainDefault, 0.0f});
    _moduleLight.ChangeLight(true);
    M_setModelParentY(_gameMainSettings.IdleBasePos_Y);
}

// The customer is retired first because ModelOutIE looks in RetiredSlot. The exit runs alongside:
// after 3 s the old customer has been moving for about 0.55 s and is still walking off while the
// next stage is decided.
Sequence Module_StageActing::GameNextLevelIE() {
    M_playSuccess(false);
    m_bus.Publish(Event_Res_DisuseModelView{CustomerSlot});
    M_run(ModelOutIE(true, false));
    co_await m_scheduler.Wait(3.0f);
    M_judgeNextLevelPart2();
}

// With the flag set, the chain pauses at the furniture panel. The flag is left as it is here,
// since M_closeFurniturePanel reads it to know that the chain must go on.
void Module_StageActing::M_judgeNextLevelPart2() {
    if (_moduleDataInGame.m_ShouldAutoOpenFurniturePanel)
        m_bus.Publish(Event_UI_OpenFurniturePanel{});
    else
        M_judgeModelTake();
}

// Both branches lead to NextLevelPart2: directly, or through M_salesmanOutIE once the salesman
// leaves.
void Module_StageActing::M_judgeModelTake() {
    if (m_moduleSpecialEvent.M_ModelsTake())
        m_bus.Publish(Event_SalesmanEnter{});
    else
        m_bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart2});
}

void Module_StageActing::M_openFurniturePanel() {
    m_bus.Publish(Event_CameraChange{CameraType::UI_Furniture, FurnitureBlend});
    // A waiting customer stands between the furniture camera and the room, right over the upgrade
    // cards: she steps out of the picture while the room is being decorated.
    m_furnitureHidden = nullptr;
    // A customer who is already inactive is not remembered, so closing the panel does not show
    // someone this method did not hide.
    if (Node* customer = _modelFacade.GetRoot(CustomerSlot); customer && customer->ActiveSelf()) {
        customer->SetActive(false);
        m_furnitureHidden = customer;
        m_furnitureHiddenLife = customer->LifeToken();
    }
}

void Module_StageActing::M_closeFurniturePanel() {
    m_bus.Publish(Event_CameraChange{CameraType::Idle_MainDefault, FurnitureBlend});
    // The customer may have been destroyed while the panel was open, so the token is tested before
    // the pointer is used.
    if (m_furnitureHidden && !m_furnitureHiddenLife.expired()) m_furnitureHidden->SetActive(true);
    m_furnitureHidden = nullptr;
    // Opened by the player from the start panel: only the camera returns.
    if (!_moduleDataInGame.m_ShouldAutoOpenFurniturePanel) return;
    // Cleared before the chain resumes, so it resumes once; a later close by the player just moves
    // the camera.
    _moduleDataInGame.m_ShouldAutoOpenFurniturePanel = false;
    M_run(M_closeAutoOpenFurniturePanelIE());
}

Sequence Module_StageActing::M_closeAutoOpenFurniturePanelIE() {
    // As long as FurnitureBlend, so the camera is back before the next arrival is decided. Change
    // the two together.
    co_await m_scheduler.Wait(0.5f);
    M_judgeModelTake();
}

void Module_StageActing::M_salesmanEnter() {
    ModelIndex salesman;
    salesman.m_ClothIndex = 3005;
    salesman.m_Target = SalesmanSlot;
    salesman.m_BodySkinIndex = 2;
    salesman.m_FaceSkinIndex = 2;
    salesman.m_HairIndex = 4;
    salesman.m_EyesIndex = 2;
    // The slot is read on the next line, so the model has to be there when Publish returns. If the
    // view or its model is missing, the dressing is skipped.
    m_bus.Publish(Event_Res_CreateModel{salesman});
    if (ModelView* view = _modelFacade.GetView(SalesmanSlot); view && view->M_Model) SalesmanLook::Dress(*view->M_Model);
    M_run(ModelEnterIE(SalesmanSlot, true));
}

// The next customer is called after 1 s, while the salesman is still on his way out; his exit
// lasts about 5.45 s.
Sequence Module_StageActing::M_salesmanOutIE() {
    m_bus.Publish(Event_Res_DisuseModelView{SalesmanSlot});
    M_run(ModelOutIE(false, true));
    co_await m_scheduler.Wait(1.0f);
    m_bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart2});
}

// Takes vip from the caller instead of the game data, so RemoveVipIE can ask for an ordinary
// customer outright. Body and face share one skin index and therefore match.
void Module_StageActing::M_createCustomer(bool vip) {
    const SingleLevel& level = _levelFacade.M_LevelConfigUseLevelOffset(0, vip);
    const CharacterLooks looks = _levelFacade.M_CharacterConfigUseLevelOffset(0, vip);
    ModelIndex index;
    index.m_ClothIndex = level.ClothIndex;
    index.m_BodySkinIndex = looks.Skin;
    index.m_FaceSkinIndex = looks.Skin;
    index.m_HairIndex = looks.Hair;
    index.m_EyesIndex = looks.Eyes;
    index.m_Target = CustomerSlot;
    m_bus.Publish(Event_Res_CreateModel{index});
    m_bus.Publish(Event_Res_CreatePreModelEnter{});
}

// The model comes first, since M_setVipEffect requires a view in CustomerSlot; the walk-in then
// carries the effect along.
void Module_StageActing::M_showNextModel() {
    M_createCustomer(_moduleDataInGame.IsVip().Value());
    M_setVipEffect();
    M_run(ModelEnterIE(CustomerSlot, false));
}

void Module_StageActing::M_setVipEffect() {
    if (!_moduleDataInGame.IsVip().Value()) return;
    ModelView& customer = _modelFacade.RequireView(CustomerSlot);
    Node* point = customer.m_EffectPoint ? customer.m_EffectPoint : &customer.GetNode();
    Node& effect =
        m_loader.Load<Prefab>("resources://Effect_VipMoney")->Instantiate(point->GetScene(), point);
    // Drops any offset stored in the prefab, so the effect sits exactly on its attachment point.
    ResetLocal(effect);
}

// Replaces the VIP without passing through the game states. The data change goes out before the
// new customer is created, and no VIP effect is added for her.
Sequence Module_StageActing::RemoveVipIE() {
    m_bus.Publish(Event_Res_DisuseModelView{CustomerSlot});
    M_run(ModelOutIE(false, false));
    co_await m_scheduler.Wait(3.0f);
    m_bus.Publish(Event_RemoveVipDataChange{});
    M_createCustomer(false);
    M_run(ModelEnterIE(CustomerSlot, false));
}

// Sets the height in world space and keeps x and z.
void Module_StageActing::M_setModelParentY(float y) {
    if (!m_modelParent) return;
    Vec3 p = m_modelParent->Position();
    m_modelParent->SetPosition(Vec3(p.x, y, p.z));
}

// The yaw is an absolute local angle, not a turn by that amount: 90 faces along the walk towards
// positive x, 180 is the pose taken after arriving.
void Module_StageActing::M_turnTo(Node& root, float yaw, float duration) {
    m_tweens.LocalRotate(root, Vec3(0.0f, yaw, 0.0f), duration);
}

// The event carries no slot or node, so it can be sent even when the model that started the
// sequence is gone.
void Module_StageActing::M_animate(ModelAnimatorStates state, float value) {
    m_bus.Publish(Event_ModelAnimatorChange{state, value});
}
} // namespace atelier
