#pragma once
// Sits on each choice or nail-polish button of the playing panel: a tap on the first button below
// it tells the step which entry of its row was picked (the button's place among its siblings).
#include "engine/flow/Disposable.hpp"
#include "engine/scene/Component.hpp"

namespace atelier {
class AudioPlayer;
class EventBus;

class ChooseButtonClick : public Component {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";

    ChooseButtonClick(EventBus& bus, AudioPlayer& audio) : m_bus(bus), m_audio(audio) {}

    void Awake() override;
    void OnDestroy() override { m_click.Dispose(); }

private:
    EventBus& m_bus;
    AudioPlayer& m_audio;
    Disposable m_click;
};
} // namespace atelier
