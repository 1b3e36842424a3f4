#pragma once
// The loading screen: a progress bar that the scene changer drives. Opening it starts the change.
#include "engine/flow/EventBus.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Slider.hpp"

namespace atelier {
class UILoadingPanel : public Panel {
public:
    explicit UILoadingPanel(EventBus& bus) : m_bus(bus) {}
    Slider& LoadingSlider() { return m_loadingSlider; }

protected:
    void OnOpen(const std::any& data) override;

private:
    EventBus& m_bus;
    Slider m_loadingSlider{"LoadingSlider"};
};
} // namespace atelier
