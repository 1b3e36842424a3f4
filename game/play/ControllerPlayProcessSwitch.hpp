#pragma once
// The level builder's state switch, served by the play-process machine.
#include "game/level/IPlayProcessSwitch.hpp"
#include "game/play/Module_Controller.hpp"

namespace atelier {
class ControllerPlayProcessSwitch final : public IPlayProcessSwitch {
public:
    explicit ControllerPlayProcessSwitch(Module_Controller& controller) : m_controller(controller) {}
    void ChangeState(PlayProcessStates state) override { m_controller.ChangeState(state); }

private:
    Module_Controller& m_controller;
};
} // namespace atelier
