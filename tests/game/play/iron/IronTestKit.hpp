#pragma once
// The main scene of an ironing level: the cutting level's scene (CutTestKit: the stage rig, the
// customer in garment 3001, the effect module, physics, animation) plus the iron's facade, the
// ironing builder and the state. The finger is written as the input handler would.
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "game/play/iron/IronAutoplay.hpp"
#include "game/play/iron/IronAssets.hpp"
#include "game/presentation/tools/ToolAssets.hpp"
#include "game/play/iron/IronCreate.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/play/iron/IronView.hpp"
#include "game/play/iron/PlayProcessState_Iron.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/settings/PlayProcessState_IronSettings.hpp"
#include "tests/game/play/cut/CutTestKit.hpp"

namespace atelier::cuttest {
class IronFixture : public CutFixture {
protected:
    IronFixture() {
        IronAssets::Register(cache);
        ironSettings.All_StartPos = Vec3(-0.12f, 0.75f, -1.6f);
        ironSettings.All_StartRot = Vec3(20, -35, -10);
        ironSettings.Model_StartRot = Vec3(90.386f, -77.646f, 93.867f);
        RegisterToolAssets(cache);
        ironSettings.CameraDistance = 1.1f;
        ironSettings.ResetTime = 0.3f;
        ironSettings.ControlObjFollowLerp = 0.3f;
        ironSettings.RotateSpeedParam_ChooseModel = 30;
        ironSettings.RotateSpeedParam_ChooseControlObj = 0.25f;
        ironSettings.RotateParam_ControlObj_X = -0.05f;
        ironSettings.RotateParam_ControlObj_Y = -0.05f;
        ironCreate.Initialize();
        afterUpdate = [this] {
            if (ironState) ironState->Update();
        };
        m_watch += bus.Subscribe<Event_GameProcessNext>([this](const Event_GameProcessNext&) { ++handedOn; });
        m_watch += bus.Subscribe<Event_CameraChange>([this](const Event_CameraChange& e) { cameras.push_back(e._CameraType); });
    }
    ~IronFixture() override {
        if (ironState) ironState->Dispose();
        ironState.reset();
    }

    void EnterIron() {
        // She stands in the play position, seen from the step's camera, as the stage direction
        // puts her at the start of a level.
        stage.modelAnchor.SetPosition(Vec3(0, heights.GameBasePos_Y, 0));
        Vec3 at = Customer().LocalPosition();
        at.x = 0;
        Customer().SetLocalPosition(at);
        bus.Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 0.0f});
        Frames(2);
        ironCreate.M_setIronCloth();
        ironCreate.M_createIron();
        Seconds(0.5f); // the counters come 0.1 s later, the tools slide in
        ironState = std::make_unique<PlayProcessState_Iron>(bus, scheduler, tweens, time, random, audio, physics,
                                                            ironSettings, layers, levelFacade, input, modelFacade,
                                                            ironFacade, inGame, effect, stage);
        ironState->Start();
        Frame();
    }

    // The finger at a touch point (y up): down, held and moved, up.
    void TouchAt(Vec2 at) {
        input.MousePosition = Vec3(at, 0);
        input.MouseOffset = Vec3(0);
        Down();
    }
    void Held() { MoveTo(Vec2(input.MousePosition.Value())); }
    void MoveTo(Vec2 at) {
        const Vec3 was = input.MousePosition.Value();
        input.HandleEnter = false;
        input.HandleOut = false;
        input.HandleStay = true;
        input.MousePosition = Vec3(at, 0);
        input.MouseOffset = Vec3(at, 0) - was;
        Frame();
    }
    Vec2 IronPoint() const { return *IronAutoplay::IronPoint(stage.mainCamera, ironFacade); }
    IronAutoplay::ScreenBox Garment() const { return *IronAutoplay::GarmentBox(stage.mainCamera, modelFacade); }
    Node& Customer() const { return *modelFacade.GetView(0)->M_SelfTransform; }
    // Her heading about the vertical, degrees (180: facing the shop's camera).
    float CustomerYaw() const {
        const Vec3 f = Customer().LocalRotation() * Vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    }

    // Strokes up and down the garment's middle with the iron held, `strokes` times.
    void Press(int strokes) {
        const auto box = Garment();
        const float lift = float(ScreenLayout::ReferenceHeight) * 0.05f;
        for (int s = 0; s < strokes; ++s)
            for (int i = 0; i <= 20; ++i) {
                const float t = (s % 2) ? 1.0f - float(i) / 20 : float(i) / 20;
                MoveTo(Vec2(360 + 20 * float(s % 5) - 40, box.max.y - 10 + (box.min.y - box.max.y + 20) * t - lift));
            }
    }

    PlayProcessState_IronSettings ironSettings;
    IronFacade ironFacade;
    IronCreate ironCreate{cache, scheduler, physics, levelCreate, levelFacade, modelFacade, ironFacade, stage, input,
                          ironSettings, layers};
    std::unique_ptr<PlayProcessState_Iron> ironState;
    int handedOn = 0;
    std::vector<CameraType> cameras;
};
} // namespace atelier::cuttest
