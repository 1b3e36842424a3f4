#pragma once
// The main scene of a free-cutting level: the cutting level's scene (CutTestKit) plus the player's
// scissors, the free cut's builder, the joystick panel and the state. The finger is written as the
// input handler would, with the movement of each frame.
#include "engine/render/Camera.hpp"
#include "game/play/newcut/NewCutAutoplay.hpp"
#include "game/panels/UIJoystickPanel.hpp"
#include "game/play/newcut/NewCutCreate.hpp"
#include "game/play/newcut/NewScissorAssets.hpp"
#include "game/play/newcut/NewScissorFacade.hpp"
#include "game/play/newcut/NewScissorView.hpp"
#include "game/play/newcut/PlayProcessState_NewCut.hpp"
#include "tests/game/play/cut/CutTestKit.hpp"

namespace atelier::cuttest {
class NewCutFixture : public CutFixture {
protected:
    NewCutFixture() {
        RegisterNewScissorAssets(cache);
        panels.Register<UIJoystickPanel>([this] { return std::make_unique<UIJoystickPanel>(cache); });
        newSettings.All_StartPos = Vec3(0.22f, 0.62f, -2.0f);
        newSettings.All_StartRot = Vec3(0, 180, -20);
        newSettings.ResetTime = 0.3f;
        newSettings.EnterPathTime = 0.5f;
        newSettings.OutPathTime = 0.5f;
        newCreate.Initialize();
        afterUpdate = [this] {
            if (newState) newState->Update();
        };
    }
    ~NewCutFixture() override {
        if (newState) newState->Dispose();
        newState.reset();
    }

    void EnterNewCut() {
        cutCreate.CreateCutTimeLine();
        newCreate.CreateNewScissor();
        Frame();
        newState = std::make_unique<PlayProcessState_NewCut>(bus, scheduler, tweens, newSettings, timeLines, levelFacade,
                                                             input, virtualCamera, cutCreate, inGame, effect, objects,
                                                             facade, panels);
        newState->Start();
    }

    // One frame with the finger held, moved by `movement` pixels (y up).
    void Held(Vec2 movement = Vec2(0)) {
        input.HandleEnter = false;
        input.HandleOut = false;
        input.HandleStay = true;
        input.MousePosition = input.MousePosition.Value() + Vec3(movement, 0);
        input.MouseOffset = Vec3(movement, 0);
        Frame();
        input.MouseOffset = Vec3(0);
    }
    void Touch(Vec2 at = Vec2(360, 420)) {
        input.MousePosition = Vec3(at, 0);
        input.MouseOffset = Vec3(0);
        Down();
    }
    // Holds the joystick `reach` pixels out along the cut as seen on screen, turned by `turn`
    // degrees (positive clockwise on screen), for one frame.
    void Steer(float reach = 90, float turn = 0) {
        Vec2 dir = NewCutAutoplay::CutScreenDirection(*objects.mainCamera, timeLines);
        const float r = glm::radians(-turn);
        dir = Vec2(dir.x * std::cos(r) - dir.y * std::sin(r), dir.x * std::sin(r) + dir.y * std::cos(r));
        Held(dir * reach - Vec2(newState->TopOffset()));
    }
    void SteerFor(float seconds, float reach = 90, float turn = 0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Steer(reach, turn);
    }
    // Down, then waits for the scissors to arrive at the segment.
    void StartSegment() {
        Touch();
        for (int i = 0; i < 40; ++i) Held();
    }

    PlayProcessState_NewCutSettings newSettings;
    NewScissorFacade facade;
    NewCutCreate newCreate{cache, levelCreate, levelFacade, cutCreate, facade, objects, timeLines, newSettings};
    std::unique_ptr<PlayProcessState_NewCut> newState;
};
} // namespace atelier::cuttest
