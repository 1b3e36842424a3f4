// Renders the celebration effects off-screen over a customer in the first game room, at the
// portrait reference size, through the real effect service and effect panel, and writes PNGs:
//   preview_effects OUT_DIR
// The praise word popping and floating off, the level-success burst opening and at its widest, the
// unlock burst, and the VIP money glitter with the scissor sparkle on the stage.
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
#include "engine/render/UiDrawList.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/types/events/Event_Effect_Unlock.hpp"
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

// Sets up a small running game around one scene and photographs moments of its effects. main
// builds the services, opens the effect panel, fills the scene with room, customer and camera, and
// then repeats a pattern: start an effect, let the loop run for a while, take a picture. The
// pictures share one scene, one set of panels and one clock, so the order and the waits matter:
// what an effect leaves visible shows up in the next picture. A std::exception inside the try
// block, a failed write included, ends the run with exit code 1.
int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_effects OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Logger log;
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    auto window = GlWindow::TryCreateOffscreen(log);
    if (!window) {
        std::fprintf(stderr, "preview_effects: no off-screen GL context on this machine\n");
        return 1;
    }
    try {
        // The services below hold on to one another, so each is declared after those it is built
        // from; locals are destroyed in reverse, which takes the users down first.
        Time time;
        TweenManager tweens;
        SequenceScheduler scheduler(time, tweens);
        AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
        AssetCache cache(database, &time);
        // Both registrations have to come before the loads further down, which ask the cache for
        // the room and effect prefabs by name.
        RegisterRoomAssets(cache);
        RegisterEffectAssets(cache);
        EventBus bus;
        // The fixed seed makes the draws repeat from run to run, so pictures of two runs can be
        // compared.
        Random random(3);
        SilentAudioPlayer audio(cache, time, log);
        MemoryKeyValueStore store;
        Module_PlayerPrefs prefs(store);
        Module_DataReadOnly readOnly;
        Module_DataSave save(prefs, readOnly, log);
        // The save is brought up before Module_Effect receives it.
        save.Initialize();
        PanelManager panels;
        // The factory captures its surroundings by reference, so random, tweens, scheduler and
        // cache have to live as long as the panel manager may call it.
        panels.Register<UIEffectPanel>([&] {
            UIEffectPanel::TemplateSource source = [&cache](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        // The panel has to be open before the pictures start; the unlock step below also reads its
        // root position.
        panels.Open<UIEffectPanel>(PanelLayer::BelowPage);

        // The stage: the first game room with the customer, seen as while a step is played.
        Scene scene("MainScene", 1);
        const GameMainSettings heights;
        StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
        // Render is not told which camera to use, so the stage's own camera is switched off and
        // the preview camera takes its place.
        stage.mainCamera.GetNode().SetActive(false);
        Node& sun = scene.CreateNode("Sun");
        const Vec3& rot = Module_Light::DefaultLightConfigs()[0].Rot;
        sun.SetRotation(EulerDegrees(rot.x, rot.y, rot.z));
        sun.AddComponent<DirectionalLight>();
        ResourceLoader loader(cache);
        // Without a built room the customer is still photographed, just with no room around her.
        if (cache.HasBuilt<Prefab>("Room_1")) loader.Load<Prefab>("resources://Room_1")->Instantiate(scene, &stage.gameRoom);
        Node& spot = scene.CreateNode("Spot", &stage.gameRoom);
        // The builder's characters face +z; half a turn points her towards -z, where the stage
        // camera looks from.
        spot.SetLocalEulerDegrees({0, 180, 0});
        CharacterBuilder::Assemble(scene, &spot, {1, 2, 2}, 3001);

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
        backend.SetSceneSource([&scene](std::vector<Scene*>& scenes) { scenes.push_back(&scene); });
        UiDrawList list;
        Loop loop{time, scene, panels, scheduler};
        // Takes one picture of the current moment without advancing time. The interface list is
        // emptied first, or the entries of the picture before would be drawn again, then it is
        // rebuilt, handed to the backend, rendered with the scene and read back. A missing frame
        // or a failed write throws, which stops the remaining pictures.
        auto shot = [&](const char* file) {
            list.Clear();
            panels.BuildDrawList(list);
            backend.DrawUi(list);
            backend.Render();
            auto frame = backend.ReadFrame();
            if (!frame || !WritePng(*frame, out / file, log))
                throw std::runtime_error(std::string("could not write ") + file);
            std::printf("preview_effects: wrote %s\n", (out / file).string().c_str());
        };

        Module_Effect effect(save, bus, scheduler, panels, cache, audio, stage, log);
        effect.Initialize();
        loop.Seconds(0.1f);
        // No effect has been created yet, so this one shows the bare stage to compare the others
        // with.
        shot("stage.png");

        effect.Create(EffectType::Words, 0);
        loop.Seconds(0.4f);
        shot("praise_pop.png");
        // The waits add up: this picture is taken 0.4 + 0.65 = 1.05 seconds after the word was
        // created.
        loop.Seconds(0.65f);
        shot("praise_float.png");
        loop.Seconds(1.0f);

        // The node is kept because it is switched off by hand further down.
        Node* burst = effect.Create(EffectType::Success, 0);
        loop.Seconds(0.25f);
        shot("success_open.png");
        loop.Seconds(0.45f);
        shot("success_wide.png");
        loop.Seconds(1.5f);
        // After 0.25 + 0.45 + 1.5 = 2.2 seconds the burst is hidden, so it cannot show in the
        // unlock picture.
        burst->SetActive(false);

        // The unlock burst at the middle of the screen, in the panel's plane.
        bus.Publish(Event_Effect_Unlock{panels.Get<UIEffectPanel>()->Root().Position()});
        loop.Seconds(0.3f);
        shot("unlock.png");
        loop.Seconds(2.0f);

        // The VIP money around the customer's waist and the scissor sparkle at her chest.
        auto vip = loader.Load<Prefab>("resources://Effect_VipMoney");
        // Hanging the money under the customer's spot makes its position relative to her: 0.9
        // units above her feet.
        Node& money = vip->Instantiate(scene, &spot);
        money.SetLocalPosition({0, 0.9f, 0});
        Node* sparkle = effect.Create(EffectType::Scissor, 0);
        sparkle->SetParent(&spot, false);
        // Set after the parent, because the values are read in the spot's space. The spot is
        // turned half round with her, so +0.15 in z lies in front of her chest.
        sparkle->SetLocalPosition({0.12f, 1.25f, 0.15f});
        loop.Seconds(1.5f);
        shot("vip_money_scissor.png");
        // Disposed while the bus, panels and stage it was given are still alive.
        effect.Dispose();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview_effects: %s\n", e.what());
        return 1;
    }
    return 0;
}
