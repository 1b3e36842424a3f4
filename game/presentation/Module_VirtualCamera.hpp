#pragma once
// The virtual-camera service: switches the real camera between the named camera set-ups (the
// children of the camera rig, in CameraType order) and feeds the finger's movement to the camera
// kit's pointer axes. Everything that wants another view asks through Event_CameraChange.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "game/types/CameraType.hpp"
#include "game/presentation/StageRigObjects.hpp"

#include <string_view>

namespace atelier {
class EventBus;
class Input;
class Node;

class Module_VirtualCamera final : public IInitializable, public IDisposable {
public:
    // "Mouse X" / "Mouse Y" read the finger's movement in reference pixels divided by this.
    static constexpr float PointerAxisScale = 1000.0f;

    Module_VirtualCamera(EventBus& eventBus, Input& input, StageRigObjects& stage);

    // Subscribes to Event_CameraChange and gives the brain its pointer-axis lookup.
    void Initialize() override;
    void Dispose() override;

    // Null does nothing at all. Otherwise the brain's blend time becomes `time` and the set-up's
    // node is switched off and on, so it becomes the live camera even if it already was: the real
    // camera blends to it from wherever it is now, over `time` seconds (0 cuts).
    void SetCamera(CameraType type, float time);
    // The node of a set-up (read for its pose and lens); Null or a missing set-up throws.
    Node& GetCamera(CameraType type) const;

private:
    // What the camera kit reads for an axis: the first touch's movement / 1000 for "Mouse X" and
    // "Mouse Y"; 0 for any other axis and whenever no finger is on the screen.
    float M_pointerAxis(std::string_view axis) const;

    EventBus& m_eventBus;
    Input& m_input;
    StageRigObjects& m_stage;
    DisposableBag m_disposables;
};
} // namespace atelier
