/*
 * Poses the given camera for the current level, renders it once and returns the resulting texture.
 * CaptureCamera gets its pose from M_currentPlacement, which finds the descriptor of the level's
 * last step and passes it to CapturePlacement. That step's own PhotoPose wins if it yields a pose;
 * otherwise the upper body is used. The hair patch functions are static so that a descriptor can
 * use them as its PhotoPose.
 */
#include "game/presentation/Module_Screenshot.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/scene/Node.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/StepEntry.hpp"
#include "game/play/StepRegistry.hpp"

#include <vector>

namespace atelier {
namespace {
std::vector<StepEntry> StepsOf(const LevelFacade& level) {
    return ParseStepList(level.NowLevelConfig().StepStr, "screenshot: step list of the level");
}

// Switches the camera's node off when the capture is over, however it ends.
struct SwitchOffAfter {
    Node& node;
    ~SwitchOffAfter() { node.SetActive(false); }
};
} // namespace

Module_Screenshot::Module_Screenshot(RenderBackend& renderer, LevelFacade& levelFacade, const StepRegistry& steps)
    : m_renderer(renderer), m_levelFacade(levelFacade), m_steps(steps) {}

Module_Screenshot::CapturePose Module_Screenshot::CapturePlacement(const StepDescriptor* lastStep, const LevelFacade& level) {
    // Three cases end at the upper body: no registered step, a step without PhotoPose, and a
    // PhotoPose that returns nullopt.
    if (lastStep && lastStep->PhotoPose)
        if (std::optional<CapturePose> own = lastStep->PhotoPose(level)) return *own;
    return UpperBody;
}

std::optional<Module_Screenshot::CapturePose> Module_Screenshot::HairPatchPose(int bodyPart) {
    static constexpr CapturePose Poses[] = {
        {{0.0f, 101.19f, -0.5f}, {0, 0, 0}},
        {{0.03f, 101.07f, 0.78f}, {0, 180, 0}},
        {{0.607f, 101.197f, -0.252f}, {0, -70.616f, 0}},
        {{0.607f, 100.514f, -0.252f}, {0, -70.616f, 0}},
        {{0.0f, 101.3f, -0.8f}, {0, 0, 0}},
        {{-0.6f, 100.75f, 0.049f}, {0, 90, 0}},
        {{0.0f, 101.022f, -0.527f}, {0, 0, 0}},
    };
    // Body parts count from 1 and the table from 0: part 3 reads Poses[2], while 0 and 8 give
    // nullopt.
    if (bodyPart < 1 || bodyPart > static_cast<int>(std::size(Poses))) return std::nullopt;
    return Poses[bodyPart - 1];
}

std::optional<Module_Screenshot::CapturePose> Module_Screenshot::LastEntryHairPatch(const LevelFacade& level) {
    // The fur steps read their body part from their own entry: the patch they worked on.
    const StepEntry last = StepsOf(level).back();
    // An entry without targets becomes part 0, which has no pose, so CapturePlacement falls back
    // to the upper body.
    return HairPatchPose(last.Targets.empty() ? 0 : last.Targets.front());
}

std::shared_ptr<Texture> Module_Screenshot::CaptureCamera(std::string_view /*path*/, Camera& camera,
                                                          Camera* /*secondCamera*/, int renderWidth,
                                                          int renderHeight, int readWidth, int readHeight) {
    // Worked out before the camera is touched, so an exception while reading the step list leaves
    // its node as it was.
    const CapturePose pose = M_currentPlacement();
    Node& node = camera.GetNode();
    node.SetPosition(pose.position);
    node.SetRotation(EulerDegrees(pose.rotation.x, pose.rotation.y, pose.rotation.z));
    node.SetActive(true);
    // Destroyed only after the return expression has been evaluated, so the camera stays on
    // throughout the render.
    const SwitchOffAfter switchOff{node};
    // The back end renders into its own target, reads it back and lets the target go.
    return m_renderer.CaptureCamera(camera, renderWidth, renderHeight, readWidth, readHeight);
}

Module_Screenshot::CapturePose Module_Screenshot::M_currentPlacement() const {
    return CapturePlacement(m_steps.Find(StepsOf(m_levelFacade).back().CodeNumber()), m_levelFacade);
}
} // namespace atelier
