// Renders the unlock and store panels off-screen over the shop, at the portrait reference size,
// through the real panels and the effect service, and a sheet of every tool template, as PNGs:
//   preview_unlock OUT_DIR
// unlock_tool (a spray can turning on the unlock panel), unlock_tool_later (a second later),
// unlock_pearl (a flat picture), store_tools (the store opened from the start panel),
// store_showcase_grow and store_showcase_flight (a won tool flying into its place, with the
// burst), unlock_tool_<id> for every tool of the progress bar, and tool_sheet (every tool kind by row, variants 1 to 3 by column, in the 3D renderer).
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/platform/GlWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/render/UiDrawList.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/StoreFacade.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/panels/UIStorePanel.hpp"
#include "game/panels/UIStorePanelData.hpp"
#include "game/panels/UIUnlockPanel.hpp"
#include "game/play/cut/CutAssets.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/presentation/tools/ToolAssets.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"
#include "game/settings/GameMainSettings.hpp"

#include "tools/PreviewLoop.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace atelier;

using Loop = PreviewLoop;

// Builds the save, facades, panels, shop scene and renderer by hand in one function, then works
// through a fixed list of pictures. Each picture follows the same path: a value in the save
// selects the item, a panel is opened, the loop advances simulated time, and the frame is drawn,
// read back and written as a PNG. The panels and the save carry over from one picture to the next,
// so moving a step changes what later ones start from. It returns 2 for wrong usage, 1 when there
// is no GL context or an exception is caught, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_unlock OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Logger log;
    // A string_view need not end in a null character, so the length is passed as the precision and
    // printing stops at the end of the view.
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    // Declared outside the try block because the render backend created inside it works on this
    // window, which must still exist when the backend is destroyed.
    auto window = GlWindow::TryCreateOffscreen(log);
    if (!window) {
        std::fprintf(stderr, "preview_unlock: no off-screen GL context on this machine\n");
        return 1;
    }
    try {
        Time time;
        TweenManager tweens;
        SequenceScheduler scheduler(time, tweens);
        AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
        AssetCache cache(database, &time);
        RegisterRoomAssets(cache);
        RegisterEffectAssets(cache);
        RegisterCutAssets(cache);
        RegisterToolAssets(cache);
        EventBus bus;
        Random random(3);
        SilentAudioPlayer audio(cache, time, log);
        MemoryKeyValueStore store;
        Module_PlayerPrefs prefs(store);
        Module_DataReadOnly readOnly;
        Module_DataSave save(prefs, readOnly, log);
        save.Initialize();
        // These values are written before the facades and the show index are initialized below, so
        // whatever those read from the save at start-up is the preset state. The tool list is one
        // string with its entries joined by plus signs, here three of them.
        save.Level() = 5;
        save.ShowLevel() = 2;
        save.M_ListOfUnlockObjOfTools() = std::string("4_1_1+4_3_2+4_9_2");
        Module_DataInGame inGame(save);
        GameConfigRead configRead(cache, log);
        LevelFacade levelFacade(save, inGame, configRead);
        UnlockObjConfigRead unlockRead(cache, log);
        unlockRead.Initialize();
        Module_IdConvertResName names(random);
        UnlockObjFacade unlockFacade(save, unlockRead, names, log);
        unlockFacade.Initialize();
        StoreFacade storeFacade(save, unlockRead);
        Module_SpecialEvent specialEvent(levelFacade, unlockFacade);
        LevelShowIndex showIndex(save);
        showIndex.Initialize();

        PanelManager panels;
        // The factories capture main's locals by reference. All of those are declared before the
        // panel manager, so they are destroyed after it and stay valid for as long as it can hold
        // panels.
        panels.Register<UIEffectPanel>([&] {
            UIEffectPanel::TemplateSource source = [&cache](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        panels.Register<UIUnlockPanel>([&] {
            return std::make_unique<UIUnlockPanel>(UIUnlockPanel::Services{bus, scheduler, tweens, cache, audio, log, save, unlockFacade,
                                                                           showIndex, specialEvent});
        });
        panels.Register<UIStorePanel>([&] {
            return std::make_unique<UIStorePanel>(UIStorePanel::Services{bus, scheduler, tweens, cache, audio, log, storeFacade, names});
        });
        // Opened once and not closed by main, so it stays below the pop-ups while the unlock and
        // store panels come and go.
        panels.Open<UIEffectPanel>(PanelLayer::BelowPage);

        // The shop behind the panels, with the customer.
        Scene scene("MainScene", 1);
        const GameMainSettings heights;
        StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
        // The stage brings its own main camera. It is switched off so that the shop is seen
        // through PreviewCamera, which is set up below.
        stage.mainCamera.GetNode().SetActive(false);
        Node& sun = scene.CreateNode("Sun");
        const Vec3& rot = Module_Light::DefaultLightConfigs()[0].Rot;
        sun.SetRotation(EulerDegrees(rot.x, rot.y, rot.z));
        sun.AddComponent<DirectionalLight>();
        ResourceLoader loader(cache);
        // The room is optional: if the cache has no built Room_1, the customer is still assembled
        // and the pictures are still taken, just without the room behind her.
        if (cache.HasBuilt<Prefab>("Room_1")) loader.Load<Prefab>("resources://Room_1")->Instantiate(scene, &stage.gameRoom);
        Node& spot = scene.CreateNode("Spot", &stage.gameRoom);
        spot.SetLocalEulerDegrees({0, 180, 0});
        CharacterBuilder::Assemble(scene, &spot, {1, 2, 2}, 3001);
        // Uses the same heights object that the stage was built with, so the camera placement and
        // the stage agree. Passing different settings to either one would shift the framing.
        const CameraPlacement p = StageRig::PlacementOf(CameraType::Game_FocusWomanDefault, heights);
        Node& camNode = scene.CreateNode("PreviewCamera");
        camNode.SetPosition(p.position);
        camNode.SetRotation(p.Rotation());
        auto& cam = camNode.AddComponent<Camera>();
        cam.SetClearFlags(CameraClearFlags::SolidColor);
        cam.SetBackgroundColor({0.93f, 0.86f, 0.80f, 1});
        cam.SetFieldOfView(p.fieldOfView);
        cam.SetClipPlanes(0.05f, 60.0f);

        GlRenderBackend backend(*window, log);
        Scene* shown = &scene;
        // The callback holds a reference to the pointer, not a copy of it, so assigning shown
        // another scene later is enough to change what is rendered. It supplies one scene per
        // call.
        backend.SetSceneSource([&shown](std::vector<Scene*>& scenes) { scenes.push_back(shown); });
        UiDrawList list;
        Loop loop{time, scene, panels, scheduler};
        // Draws the present moment without advancing time; that is left to loop.Seconds. The list
        // is cleared first so panels from the previous picture do not remain, and it is handed to
        // the backend even when ui is false, in which case it is empty and no panel is drawn. A
        // frame that cannot be read back or written throws, which ends the run with exit code 1.
        auto shot = [&](const char* file, bool ui = true) {
            list.Clear();
            if (ui) panels.BuildDrawList(list);
            backend.DrawUi(list);
            backend.Render();
            auto frame = backend.ReadFrame();
            if (!frame || !WritePng(*frame, out / file, log)) throw std::runtime_error(std::string("could not write ") + file);
            std::printf("preview_unlock: wrote %s\n", (out / file).string().c_str());
        };
        Module_Effect effect(save, bus, scheduler, panels, cache, audio, stage, log);
        effect.Initialize();

        // The sprite the success panel sends with the unlock screen.
        SpriteAtlas::EnsureAssetKind(cache);
        auto atlas = loader.Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
        // Takes no argument: the item comes from the unlock facade at the moment of the call, so
        // the progress-bar position in the save has to be set beforehand. The sprite is optional.
        // If the item has no picture name, or the atlas does not contain it, the panel opens with
        // the data's default sprite.
        auto openUnlock = [&] {
            UIUnlockPanelData data;
            const auto pictures = names.M_GetSpriteName(unlockFacade.M_GetNowUnlockObjsWithProgressBarId());
            if (pictures && atlas->Contains(pictures->Picture)) data.m_UnlockSprite = atlas->Get(pictures->Picture);
            panels.Open<UIUnlockPanel>(PanelLayer::PopUp, data);
        };

        // A tool: the spray can of the first progress-bar place.
        openUnlock();
        // Pictures are timed from the opening of the panel: the first is taken at 3 seconds and
        // the later one at 4, on the same open panel.
        loop.Seconds(3.0f);
        shot("unlock_tool.png");
        loop.Seconds(1.0f);
        shot("unlock_tool_later.png");
        panels.Close<UIUnlockPanel>();

        // Every tool of the progress bar, as the configured placement shows it.
        for (const auto& [position, entry] : unlockRead.M_ListOfSingleUnlockObjsWithProgressBar()) {
            // Entries without a model name are skipped, so they get no unlock_tool_ picture. For
            // the rest, the position is stored before the panel opens because openUnlock looks the
            // item up through the save.
            if (!names.M_GetModelName(entry.m_Id)) continue;
            save.M_IndexOfUnlockObjWithProgressBar() = position;
            openUnlock();
            loop.Seconds(3.0f);
            shot(("unlock_tool_" + entry.m_Id + ".png").c_str());
            panels.Close<UIUnlockPanel>();
            loop.Seconds(0.1f);
        }

        // A pearl as a flat picture.
        save.M_IndexOfUnlockObjWithProgressBar() = 6;
        openUnlock();
        loop.Seconds(3.0f);
        shot("unlock_pearl.png");
        panels.Close<UIUnlockPanel>();
        loop.Seconds(0.1f);

        // The store from the start panel.
        panels.Open<UIStorePanel>(PanelLayer::PopUp, UIStorePanelData{});
        loop.Seconds(1.5f);
        shot("store_tools.png");
        panels.Close<UIStorePanel>();
        loop.Seconds(0.1f);

        // A tool won on the unlock panel flies into the store.
        DisposableBag subs;
        // Stands in for the advertisement: the request is answered at once, inside the event call,
        // as if the video had been watched to its end. The callback may be empty, and calling an
        // empty one would fail.
        subs += bus.Subscribe<Event_SDK_OpenRewardAd>([](const Event_SDK_OpenRewardAd& e) {
            if (e.m_Callback) e.m_Callback(AdState::PlayComplete);
        });
        // Opens the store with the item carried by the event, which is what the showcase pictures
        // need.
        subs += bus.Subscribe<Event_UI_OpenStorePanel>([&](const Event_UI_OpenStorePanel& e) {
            panels.Open<UIStorePanel>(PanelLayer::PopUp, UIStorePanelData{e.m_single});
        });
        save.M_IndexOfUnlockObjWithProgressBar() = 1;
        openUnlock();
        loop.Seconds(3.0f);
        // A failed press stops the run, since the following pictures would otherwise show the
        // wrong panel. Counted from the press, they are taken after 0.55, 0.85 and 1.6 seconds, so
        // changing one wait shifts all the later ones.
        if (!panels.Press("Btn_Get")) throw std::runtime_error("Btn_Get could not be pressed");
        loop.Seconds(0.55f);
        shot("store_showcase_grow.png");
        loop.Seconds(0.3f);
        shot("store_showcase_flight.png");
        loop.Seconds(0.75f);
        shot("store_showcase_arrived.png");
        loop.Seconds(1.5f);
        subs.Clear();

        // Every tool template in the 3D renderer: kinds by row, variants by column.
        Scene sheet("ToolSheet", 2);
        Node& sheetSun = sheet.CreateNode("Sun");
        sheetSun.SetRotation(EulerDegrees(40, -30, 0));
        sheetSun.AddComponent<DirectionalLight>();
        // Some prefixes end in a dash and others do not, because the variant number is appended
        // directly: the first column loads Scissor_1 but Paint_-1.
        const char* prefixes[] = {"Scissor_", "Paint_-", "Brush_-", "JewelryRack_", "Erase_", "NailClean_", "Sticky_", "Shave_-", "Iron_"};
        constexpr float kRow = 0.235f, kColumn = 0.37f;
        // The 9 has to match the number of prefixes, and the camera size below assumes it too.
        // Rows are centred on zero and run downwards: row 0 sits at 4 * 0.235 = 0.94 and row 8 at
        // -0.94. Columns sit at -0.37, 0 and 0.37, with the yaw growing from 200 to 225 and 250
        // degrees.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 3; ++c) {
                Node& cell = sheet.CreateNode("Cell");
                cell.SetPosition({(float(c) - 1) * kColumn, (4.0f - float(r)) * kRow, 0});
                cell.SetLocalEulerDegrees({12, 200 + 25.0f * float(c), 0});
                Node& model = loader.Load<Prefab>("resources://" + std::string(prefixes[r]) + std::to_string(c + 1))->Instantiate(sheet, &cell);
                // Stood upright and centred on its grip, a little lower so the longest tools fit.
                model.SetLocalPosition({0, -0.025f, 0});
            }
        Node& sheetCam = sheet.CreateNode("SheetCamera");
        sheetCam.SetPosition({0, 0, -3});
        auto& sc = sheetCam.AddComponent<Camera>();
        sc.SetOrthographic(true);
        // Half the height of nine rows: 9 * 0.235 * 0.5 = 1.0575. That is the top row's centre at
        // 0.94 plus half a row, 0.1175, so the rows fill the picture from edge to edge.
        sc.SetOrthographicSize(9 * kRow * 0.5f);
        sc.SetClipPlanes(0.1f, 10.0f);
        sc.SetClearFlags(CameraClearFlags::SolidColor);
        sc.SetBackgroundColor({0.98f, 0.93f, 0.90f, 1});
        // From here the backend renders the sheet instead of the shop. The picture is taken with
        // ui off because the panel manager may still hold open panels.
        shown = &sheet;
        shot("tool_sheet.png", false);
        effect.Dispose();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview_unlock: %s\n", e.what());
        return 1;
    }
    return 0;
}
