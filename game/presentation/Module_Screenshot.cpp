#include "game/presentation/Module_Screenshot.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/scene/Node.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/StepEntry.hpp"

#include <vector>

namespace atelier {
namespace {
// Photo poses of the hair patch by body part; the customer stands in the shop at the idle height.
Module_Screenshot::CapturePose FurPose(int location) {
    switch (location) {
    case 1: return {{0.0f, 101.19f, -0.5f}, {0, 0, 0}};
    case 2: return {{0.03f, 101.07f, 0.78f}, {0, 180, 0}};
    case 3: return {{0.607f, 101.197f, -0.252f}, {0, -70.616f, 0}};
    case 4: return {{0.607f, 100.514f, -0.252f}, {0, -70.616f, 0}};
    case 5: return {{0.0f, 101.3f, -0.8f}, {0, 0, 0}};
    case 6: return {{-0.6f, 100.75f, 0.049f}, {0, 90, 0}};
    case 7: return {{0.0f, 101.022f, -0.527f}, {0, 0, 0}};
    default: return {{0, 0, 0}, {0, 0, 0}};
    }
}

// Switches the camera's node off when the capture is over, however it ends.
struct SwitchOffAfter {
    Node& node;
    ~SwitchOffAfter() { node.SetActive(false); }
};
} // namespace

Module_Screenshot::Module_Screenshot(RenderBackend& renderer, LevelFacade& levelFacade)
    : m_renderer(renderer), m_levelFacade(levelFacade) {}

Module_Screenshot::CapturePose Module_Screenshot::CapturePlacement(int lastStepCode, int firstTarget) {
    switch (lastStepCode) {
    case 8: return {{-1.21f, 1.08f, -0.19f}, {0, 0, 0}};
    case 9:
    case 10: return FurPose(firstTarget);
    default: return {{0.03f, 101.13f, -0.98f}, {0, 0, 0}};
    }
}

std::shared_ptr<Texture> Module_Screenshot::CaptureCamera(std::string_view /*path*/, Camera& camera,
                                                          Camera* /*secondCamera*/, int renderWidth,
                                                          int renderHeight, int readWidth, int readHeight) {
    const CapturePose pose = M_currentPlacement();
    Node& node = camera.GetNode();
    node.SetPosition(pose.position);
    node.SetRotation(EulerDegrees(pose.rotation.x, pose.rotation.y, pose.rotation.z));
    node.SetActive(true);
    const SwitchOffAfter switchOff{node};
    // The back end renders into its own target, reads it back and lets the target go.
    return m_renderer.CaptureCamera(camera, renderWidth, renderHeight, readWidth, readHeight);
}

Module_Screenshot::CapturePose Module_Screenshot::M_currentPlacement() const {
    const std::vector<StepEntry> steps =
        ParseStepList(m_levelFacade.NowLevelConfig().StepStr, "screenshot: step list of the level");
    const StepEntry& last = steps.back();
    // The fur steps read their body part from their own entry: the patch they worked on.
    const int firstTarget = last.Targets.empty() ? 0 : last.Targets.front();
    return CapturePlacement(last.CodeNumber(), firstTarget);
}
} // namespace atelier
