#include "game/presentation/Module_VirtualCamera.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/scene/Node.hpp"
#include "game/types/events/Event_CameraChange.hpp"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
Module_VirtualCamera::Module_VirtualCamera(EventBus& eventBus, Input& input, StageRigObjects& stage)
    : m_eventBus(eventBus), m_input(input), m_stage(stage) {}

void Module_VirtualCamera::Initialize() {
    m_disposables += m_eventBus.Subscribe<Event_CameraChange>(
        [this](const Event_CameraChange& e) { SetCamera(e._CameraType, e._Time); });
    m_stage.brain.SetInputAxisProvider([this](std::string_view axis) { return M_pointerAxis(axis); });
}

void Module_VirtualCamera::Dispose() {
    m_disposables.Clear();
    // The brain is a scene object and may outlive this service by a frame.
    m_stage.brain.SetInputAxisProvider(nullptr);
}

void Module_VirtualCamera::SetCamera(CameraType type, float time) {
    if (type == CameraType::Null) return;
    if (!std::isfinite(time) || time < 0)
        throw std::invalid_argument(
            fmt::format("virtual camera: blend time {} for {} is not a number of seconds >= 0", time,
                        static_cast<int>(type)));
    Node& node = GetCamera(type);
    m_stage.brain.SetDefaultBlendTime(time);
    // The kit makes the most recently activated camera live, so a second request for the live
    // one starts its blend again from the current view.
    node.SetActive(false);
    node.SetActive(true);
}

Node& Module_VirtualCamera::GetCamera(CameraType type) const {
    const int index = static_cast<int>(type);
    Node* node = index >= 0 ? m_stage.rig.Child(static_cast<std::size_t>(index)) : nullptr;
    if (!node)
        throw std::out_of_range(fmt::format("virtual camera: no camera set-up {} under '{}' ({} set-ups)",
                                            index, m_stage.rig.Name(), m_stage.rig.ChildCount()));
    return *node;
}

float Module_VirtualCamera::M_pointerAxis(std::string_view axis) const {
    // The input reads 0 without a finger and for axes other than the two pointer ones.
    return m_input.GetAxis(axis) / PointerAxisScale;
}
} // namespace atelier
