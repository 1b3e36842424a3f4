#include "engine/app/HostedRun.hpp"
#include "game/startup/GameApp.hpp"

#include "engine/assets/JsonDocument.hpp"
#include "engine/core/SystemMemory.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/automation/AutoplayRun.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/automation/Trace.hpp"
#include "game/startup/GameAssets.hpp"
#include "game/startup/StartupAssetCheck.hpp"
#include "game/automation/GameScriptCommands.hpp"
#include "game/startup/ContentChecker.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/PoseConfigRead.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/panels/UIDayRewardPanel.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/panels/UIFurniturePanel.hpp"
#include "game/meta/furniture/FurnitureFacade.hpp"
#include "game/panels/UILoadingPanel.hpp"
#include "game/panels/UIPermanentPanel.hpp"
#include "game/panels/UIPlayingPanel.hpp"
#include "game/panels/UIStartPanel.hpp"
#include "game/panels/UIStorePanel.hpp"
#include "game/panels/UISuccessPanel.hpp"
#include "game/panels/UITutorialsPanel.hpp"
#include "game/panels/UIUnlockPanel.hpp"
#include "game/panels/UILotteryPanel.hpp"
#include "game/panels/UIModelsTakeObjPanel.hpp"
#include "game/panels/UISettingsPanel.hpp"
#include "game/play/catwalk/CatwalkFacade.hpp"
#include "game/play/catwalk/UICatwalkPanel.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/services/Module_Ads.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/StageScreenPoint.hpp"
#include "game/presentation/Module_Screenshot.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/StoreFacade.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/services/SimulatedAdMediationSdk.hpp"
#include "game/services/SimulatedSdkOptions.hpp"
#include "game/startup/InitSceneInstaller.hpp"
#include "game/startup/MainSceneInstaller.hpp"
#include "game/startup/ScriptEmitters.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/startup/GameSettingsBinding.hpp"

#include <cstdio>
#include <stdexcept>
#include <fmt/format.h>

namespace atelier {
namespace {
constexpr std::string_view kSettingsPath = "resources://GameSettingsInstaller";
}

void GameApp::M_preflight(Application& app) {
    // Everything that can refuse to start is read before the saved progress is opened, so a broken
    // asset never touches it. The readers read their assets again when their services initialise.
    ResourceLoader loader(app.Cache());
    // Only the settings are kept; Boot takes the scene indices from them and M_loadInitScene binds
    // their records.
    m_settings = LoadGameSettings(JsonDocument::Parse(loader.LoadText(kSettingsPath)->text, "GameSettingsInstaller"));
    // The results of these two parses are dropped: the calls are here so that a malformed asset
    // throws now.
    GameConfigRead::Parse(loader.LoadText(GameConfigRead::AssetPath)->text);
    PoseConfigRead::Parse(loader.LoadText(PoseConfigRead::AssetPath)->text);
}

void GameApp::M_registerPanels(Application& app) {
    EventBus& bus = app.Bus();
    AssetCache& cache = app.Cache();
    SequenceScheduler& scheduler = app.Scheduler();
    TweenManager& tweens = app.Tweens();
    app.Panels().Register<UILoadingPanel>([&bus, &cache] { return std::make_unique<UILoadingPanel>(bus, &cache); });
    app.Panels().Register<UIBlackMaskPanel>(
        [&scheduler, &tweens] { return std::make_unique<UIBlackMaskPanel>(scheduler, tweens); });
    app.Panels().Register<UITutorialsPanel>([this, &cache, &scheduler, &tweens] {
        return std::make_unique<UITutorialsPanel>(cache, scheduler, tweens,
                                                  [this](const Vec3& world) { return M_worldToScreen(world); });
    });
    Random& random = app.GetRandom();
    app.Panels().Register<UIEffectPanel>([&random, &scheduler, &tweens, &cache] {
        // The praise words and the success burst come from the effect templates.
        UIEffectPanel::TemplateSource templates = [&cache](std::string_view name, Node& parent) -> Node& {
            ResourceLoader loader(cache);
            return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
        };
        return std::make_unique<UIEffectPanel>(random, tweens, scheduler, std::move(templates), &cache);
    });
    // The playing panel opens inside a level, when the level services exist.
    app.Panels().Register<UIPlayingPanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIPlayingPanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UIPlayingPanel>(UIPlayingPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), app.GetRandom(), app.Log(),
            c.Resolve<LevelFacade>(), c.Resolve<Module_DataInGame>(), m_steps});
    });
    // The coin counter opens with the main scene and follows the saved total.
    app.Panels().Register<UIPermanentPanel>([this, &cache] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIPermanentPanel opened before the init scene");
        return std::make_unique<UIPermanentPanel>(m_initContainer->Resolve<Module_DataSave>(), &cache);
    });
    // The success panel opens at the end of a level: the photo needs the main scene's camera.
    app.Panels().Register<UISuccessPanel>([this, &app] {
        if (!m_initContainer || !m_mainContainer || !m_stage)
            throw std::logic_error("GameApp: UISuccessPanel opened before the main scene");
        Container& c = *m_initContainer;
        return std::make_unique<UISuccessPanel>(UISuccessPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), app.Log(),
            m_mainContainer->Resolve<Module_Screenshot>(), m_stage->captureCamera, c.Resolve<Module_DataInGame>(),
            c.Resolve<LevelFacade>(), c.Resolve<LevelShowIndex>(), c.Resolve<UnlockObjFacade>(),
            c.Resolve<Module_SpecialEvent>()});
    });
    // The start panel waits between levels; its order bubble follows the main camera.
    app.Panels().Register<UIStartPanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIStartPanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UIStartPanel>(UIStartPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), c.Resolve<Module_DataSave>(),
            c.Resolve<LevelShowIndex>(), c.Resolve<LevelFacade>(), c.Resolve<Module_DataInGame>(),
            [this](const Vec3& world) { return M_worldToScreen(world); }});
    });
    // The furniture panel opens over the shop, from the start panel or at the end of a day.
    app.Panels().Register<UIFurniturePanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIFurniturePanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UIFurniturePanel>(UIFurniturePanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), c.Resolve<FurnitureFacade>(),
            c.Resolve<Module_DataSave>()});
    });
    // The unlock panel offers the progress bar's object after a level's success.
    app.Panels().Register<UIUnlockPanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIUnlockPanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UIUnlockPanel>(UIUnlockPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), app.Log(), c.Resolve<Module_DataSave>(),
            c.Resolve<UnlockObjFacade>(), c.Resolve<LevelShowIndex>(), c.Resolve<Module_SpecialEvent>()});
    });
    // The store opens from the start panel, or with an object won on another panel.
    app.Panels().Register<UIStorePanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIStorePanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UIStorePanel>(UIStorePanel::Services{app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(),
                                                                     app.Audio(), app.Log(), c.Resolve<StoreFacade>(),
                                                                     c.Resolve<Module_IdConvertResName>()});
    });
    // The day reward follows the last level of a day, before the next customer.
    app.Panels().Register<UIDayRewardPanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIDayRewardPanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UIDayRewardPanel>(UIDayRewardPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), c.Resolve<LevelFacade>(),
            c.Resolve<Module_SpecialEvent>(), c.Resolve<LevelShowIndex>()});
    });
    // The lottery follows a level (or the day's end) when its object is due.
    app.Panels().Register<UILotteryPanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UILotteryPanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UILotteryPanel>(UILotteryPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), c.Resolve<LevelFacade>(),
            c.Resolve<Module_SpecialEvent>(), c.Resolve<UnlockObjFacade>()});
    });
    // The salesman's offer opens when he has walked onto the stage.
    app.Panels().Register<UIModelsTakeObjPanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UIModelsTakeObjPanel opened before the init scene");
        Container& c = *m_initContainer;
        return std::make_unique<UIModelsTakeObjPanel>(UIModelsTakeObjPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), app.GetRandom(), c.Resolve<LevelFacade>(),
            c.Resolve<UnlockObjFacade>()});
    });
    // The settings dialog opens from the start panel's gear.
    app.Panels().Register<UISettingsPanel>([this, &app] {
        if (!m_initContainer) throw std::logic_error("GameApp: UISettingsPanel opened before the init scene");
        Container& c = *m_initContainer;
        Module_Ads& ads = c.Resolve<Module_Ads>();
        return std::make_unique<UISettingsPanel>(UISettingsPanel::Services{
            app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), c.Resolve<Module_DataSave>(),
            [&ads] { return ads.M_ShowGDPRButton(); }, [&ads] { ads.M_OpenGDPR(); }});
    });
    // The catwalk's panel opens inside a level whose step list has a catwalk.
    app.Panels().Register<UICatwalkPanel>([this, &app] {
        if (!m_initContainer || !m_mainContainer) throw std::logic_error("GameApp: UICatwalkPanel opened before the main scene");
        Container& c = *m_initContainer;
        Container& m = *m_mainContainer;
        return std::make_unique<UICatwalkPanel>(UICatwalkPanel::Services{
            app.Bus(), app.Scheduler(), app.Tweens(), app.Cache(), app.Audio(), app.Log(), app.GetRandom(), m.Resolve<CatwalkFacade>(),
            c.Resolve<PoseConfigRead>(), c.Resolve<Module_DataInGame>(), m.Resolve<Module_Effect>(),
            [this](const Vec3& world) { return M_worldToScreen(world); }});
    });
    SimulatedAdMediationSdk::RegisterPanels(app.Panels(), cache);
}

Vec2 GameApp::M_worldToScreen(const Vec3& world) const {
    const Canvas& canvas = m_app->Panels().GetCanvas();
    // Before the stage exists a gesture has nowhere to point; the middle of the screen is harmless.
    if (!m_stage) return canvas.ScreenSize() * 0.5f;
    return StageScreenPoint(m_stage->mainCamera, canvas, world);
}

Vec2 GameApp::M_worldToReference(const Vec3& world) const {
    // Scripted touches are given on the reference screen, which the window letterboxes.
    if (!m_stage) return ScreenLayout::ReferenceSize() * 0.5f;
    const Vec3 p = m_stage->mainCamera.WorldToScreenPoint(world, ScreenLayout::ReferenceSize());
    return {p.x, p.y};
}

// Constructor and destructor are defined here because the header only forward-declares
// AutoplayRun, and destroying its unique_ptr needs the complete type.
GameApp::GameApp() = default;
GameApp::~GameApp() = default;

void GameApp::Boot(Application& app) {
    m_app = &app;
    RegisterGameAssets(app.Cache());
    M_preflight(app);
    M_registerPanels(app);
    app.AddScriptCommand("emit", [&app](const ScriptCommand& c) { ScriptEmitters::Emit(app.Bus(), c); });
    GameScriptCommands::Register(app, [this] { return m_mainContainer.get(); });
    app.AddScriptCommand("ads", [this](const ScriptCommand& c) { RunAdsScriptCommand(m_initContainer.get(), c); });
    m_stateWatch = app.Bus().Subscribe<Event_GameStateChange>(
        [this, &app](const Event_GameStateChange& e) {
            m_lastState = e._GameStateChange;
            // The progress at the shop (after the start and after each level) is the copy worth
            // falling back on should the file be damaged later.
            if (e._GameStateChange == GameStateChange::InitMainScene || e._GameStateChange == GameStateChange::NextLevelPart2)
                app.Store().Checkpoint();
            if (e._GameStateChange == GameStateChange::Start) {
                // The last level's content is gone by now: give its pages back (under a millisecond)
                // so that an hour of play holds what one level needs, not what the largest one did.
                ReturnFreeMemory();
                app.Stats().MarkMemory(fmt::format("level start {}", ++m_levelStarts));
            }
        });

    const int initIndex = m_settings.Module_SceneIndex.InitScene;
    const int mainIndex = m_settings.Module_SceneIndex.MainScene;
    app.Scenes().Register(initIndex, SceneBuilder{"InitScene", [this, &app](Scene&) { M_loadInitScene(app); },
                                                  [this](Scene&) { m_initContainer->InitializeAll(); }, {}});
    // The main scene's "loading" is the construction of its container and objects; its services are
    // initialised when the scene is allowed to activate.
    app.Scenes().Register(mainIndex,
                          SceneBuilder{"MainScene", [this, &app](Scene& scene) {
                                           m_mainContainer = std::make_unique<Container>(m_initContainer.get());
                                           m_stage = &MainSceneInstaller::Install(*m_mainContainer, scene);
                                           m_mainContainer->ConstructAll();
                                           app.SetWorldToScreen([this](const Vec3& world) { return M_worldToReference(world); });
                                       },
                                       [this](Scene&) { m_mainContainer->InitializeAll(); }, {}});
    app.Scenes().LoadScene(initIndex);
    if (app.Options().autoplayLevels > 0)
        m_autoplay = std::make_unique<AutoplayRun>(app, [this] { return m_mainContainer.get(); },
                                                   app.Options().autoplayLevels);
}

void GameApp::M_loadInitScene(Application& app) {
    m_initContainer = std::make_unique<Container>();
    Container& c = *m_initContainer;
    // Engine services, then the designers' settings records, then the scene's services.
    c.BindInstance(app.Log());
    c.BindInstance(app.GetTime());
    c.BindInstance(app.GetRandom());
    c.BindInstance(app.Bus());
    c.BindInstance(app.Scheduler());
    c.BindInstance(app.Tweens());
    c.BindInstance(app.Scenes());
    c.BindInstance(app.Panels());
    c.BindInstance(app.Assets());
    c.BindInstance(app.Cache());
    c.BindInstance(app.Store());
    c.BindInstance(app.GetInput());
    c.BindInstance(app.Audio());
    c.BindInstance(app.GetTrace());
    c.BindInstance(app.Physics());
    c.BindInstance(app.Renderer());
    c.BindInstance(app.Animation());
    BindSimulatedSdkOptions(c, app.Options());
    BindGameSettings(c, m_settings);
    c.BindInstance(m_steps);
    InitSceneInstaller::Install(c);
    c.ConstructAll();
    // The step's progress is what a player watches climb; the trace shows every change of it.
    Trace& trace = app.GetTrace();
    Module_DataInGame& inGame = c.Resolve<Module_DataInGame>();
    m_processWatch = inGame.Process().Subscribe([&trace, &inGame](const int& value) {
        trace.Write("ingame", {{"Process", value}, {"Step", inGame.Step()}});
    });
    // A completed step may be handed on in the same frame; the trace keeps the moment it completed.
    m_stepCompleteWatch = inGame.StepComplete().Subscribe([&trace, &inGame](const bool& value) {
        trace.Write("ingame", {{"StepComplete", value}, {"Step", inGame.Step()}});
    });
}

// Init services tick before main scene services in each frame; a container that has not been
// created yet is skipped.
void GameApp::Tick() {
    if (m_initContainer) m_initContainer->Tick();
    if (m_mainContainer) m_mainContainer->Tick();
}

// Collects the state into one JSON object with a fixed set of top-level keys. A part that does not
// exist yet is written as null, or as nulls in the slots array, so a reader need not test whether
// a key is present. Boot must have run, because m_app is used unchecked.
nlohmann::json GameApp::Snapshot() {
    nlohmann::json snap = nlohmann::json::object();
    nlohmann::json save = nlohmann::json::object();
    for (auto& [key, value] : m_app->Store().Entries()) save[key] = ToJson(value);
    snap["save"] = save;

    nlohmann::json ingame = nullptr;
    if (m_initContainer) {
        // TryResolve is tested for null, so a container without this service leaves "ingame" null
        // instead of ending the snapshot.
        if (auto* d = m_initContainer->TryResolve<Module_DataInGame>()) {
            ingame = {{"Step", d->Step()},
                      {"StepComplete", d->StepComplete().Value()},
                      {"SuccessCoin", d->SuccessCoin().Value()},
                      {"IsVip", d->IsVip().Value()},
                      {"Process", d->Process().Value()}};
        }
    }
    snap["ingame"] = ingame;
    snap["state"] = m_lastState ? nlohmann::json(ToString(*m_lastState)) : nlohmann::json(nullptr);
    nlohmann::json play = nullptr;
    // A container can be disposed while its pointer is still held, so both conditions are tested
    // before resolving from it.
    if (m_mainContainer && !m_mainContainer->IsDisposed()) {
        auto* controller = m_mainContainer->TryResolve<Module_Controller>();
        auto* facade = m_mainContainer->TryResolve<LevelFacade>();
        // Both services are needed for this part; if one is absent, "play" stays null as a whole.
        // The controller may also have no current state, and then only "state" is null.
        if (controller && facade) {
            const auto kind = controller->CurrentStateKind();
            play = {{"state", kind ? nlohmann::json(ToString(*kind)) : nlohmann::json(nullptr)},
                    {"now", ToString(facade->NowPlayProcessState())}};
        }
    }
    snap["play"] = play;
    nlohmann::json panels = nlohmann::json::object();
    // Panels are keyed by name, so two open panels with the same name would share one entry and
    // the later one would win.
    for (const Panel* p : m_app->Panels().OpenPanels()) panels[p->PanelName()] = ToString(p->Layer());
    snap["panels"] = panels;
    ModelFacade* models =
        m_mainContainer && !m_mainContainer->IsDisposed() ? m_mainContainer->TryResolve<ModelFacade>() : nullptr;
    // Without a model service the array still has six entries, all null.
    snap["slots"] = models ? models->SlotsSnapshot() : nlohmann::json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    Scene* active = m_app->Scenes().ActiveScene();
    snap["scene"] = active ? nlohmann::json(active->Name()) : nlohmann::json(nullptr);
    return snap;
}

// Stops the users before the things they use: autoplay and the watches go first, then the
// services, then the scenes. Each pointer is tested, so this also works when Boot stopped halfway.
void GameApp::Shutdown() {
    m_autoplay.reset();
    m_stateWatch.Dispose();
    m_processWatch.Dispose();
    m_stepCompleteWatch.Dispose();
    // Cleared before the containers go, so a late call to M_worldToScreen gets the middle of the
    // screen instead of reading a stage that is being torn down.
    m_stage = nullptr;
    // Both containers are disposed, child first, before either is freed, so main scene services
    // can still reach their parent while they dispose.
    if (m_mainContainer) m_mainContainer->DisposeAll();
    if (m_initContainer) m_initContainer->DisposeAll();
    m_mainContainer.reset();
    m_initContainer.reset();
    if (m_app) m_app->Scenes().UnloadAll();
}

int RunGame(const AppOptions& options) {
    try {
        if (options.checkContent) {
            AssetDatabase db(options.assetDir.empty() ? std::string(ATELIER_SOURCE_ASSET_DIR) : options.assetDir);
            if (!options.assetOverlay.empty()) db.AddOverlay(options.assetOverlay);
            // The templates and materials made by code count as assets like the files.
            AssetCache cache(db);
            RegisterGameAssets(cache);
            AssetNames names = AssetNames::Of(cache);
            names.Cache = &cache;
            auto problems = CheckContent(db, &names);
            CheckStartupAssets(db, problems);
            int errors = 0;
            for (auto& p : problems) {
                std::printf("%s\n", p.ToString().c_str());
                errors += p.IsError() ? 1 : 0;
            }
            std::printf("content check: %d error(s), %zu problem(s)\n", errors, problems.size());
            return errors ? 1 : 0;
        }
        auto app = std::make_unique<Application>(options);
        return RunOwned(std::move(app), std::make_unique<GameApp>());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atelier: %s\n", e.what());
        return 1;
    }
}
} // namespace atelier
