#include "game/panels/ChooseButtonClick.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"

namespace atelier {
void ChooseButtonClick::Awake() {
    Button* button = GetNode().GetComponentInChildren<Button>(true);
    if (!button) return; // a row entry without a button is only a picture
    m_click = button->OnClick([this] {
        m_bus.Publish(Event_ChooseButtonClick{GetNode().SiblingIndex()});
        m_audio.PlaySound(ClickSound);
    });
}
} // namespace atelier
