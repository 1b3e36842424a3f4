#pragma once
// What the built-in players of the fur steps (shaving, gluing) share: the finger, moved at a hand's
// pace through real touches, and the stroke of a held tool onto one strand: aim the tool's working
// end at it as deep as the patch under the finger lies, wait, look where the spray or edge really
// meets it and correct as a hand would, up to three times. Targets are read from where the strands
// and tools stand, seen through the main camera. Each step says which strands it goes for, how long
// it lets the tool work and when a strand counts as reached.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/scene/Node.hpp"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace atelier {
class Camera;
class Input;
class Node;
class SequenceScheduler;

class FurToolPlayer {
public:
    static constexpr int Finger = 0;
    static constexpr float FingerSpeed = 1400.0f; // reference pixels per second

    // `fur` gives the patch now (null once it is gone); `gap` is the step's nearest strand gap.
    FurToolPlayer(SequenceScheduler& scheduler, Input& input, const Camera& camera, const Node& furEye,
                  std::function<Node*()> fur, float cameraDistance, float gap);

    // Where a world point is under the finger: touches count y from the bottom of the screen.
    static Vec2 ToScreen(const Camera& camera, const Vec3& world);
    // The world point `depth` in front of the camera with the given x and y on the view plane
    // through `world` (what the finger must point at so the held tool stands over `world`).
    static Vec3 AtDepthOver(const Camera& camera, const Vec3& world, float depth);
    // The middle of a node's box collider (a tool's grab point, a strand's middle), else its origin.
    static Vec3 MiddleOf(const Node& node);
    // The patch's strands that are not going.
    template <class Strand> static std::vector<Strand*> LiveStrands(const Node* fur) {
        std::vector<Strand*> out;
        if (fur) fur->GetComponentsInChildren(out, false);
        std::erase_if(out, [](Strand* s) { return s->GetNode().IsDestroyPending() || s->GetNode().Parent()->IsDestroyPending(); });
        return out;
    }
    // The strand nearest the finger on screen among those `wanted`.
    template <class Strand, class Wanted>
    Strand* NearestToFinger(const std::vector<Strand*>& strands, Wanted wanted) const {
        Strand* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (Strand* s : strands) {
            if (!wanted(*s)) continue;
            const float d = glm::distance(ToScreen(m_camera, s->GetNode().Position()), m_at);
            if (d < bestD) {
                bestD = d;
                best = s;
            }
        }
        return best;
    }

    Vec2 At() const { return m_at; }
    void Down(Vec2 at);
    void Up();
    // Drags the finger to `to` at a hand's pace, one step a frame.
    Sequence DragTo(Vec2 to);
    // Drags the held tool so its working end `end` (a node moving with the tool) meets the strand
    // middle `strand`, `offset` the end's place from the tool's grip at rest. After each move it
    // waits `wait`; `reached` (asked then) ends the stroke, as does a miss under `tolerance` or the
    // end of the step (`done`).
    Sequence StrokeIE(Vec3 strand, Vec3 offset, const Node* end, float wait, float tolerance, std::function<bool()> reached,
                      std::shared_ptr<bool> done);

private:
    SequenceScheduler& m_scheduler;
    Input& m_input;
    const Camera& m_camera;
    const Node& m_furEye;
    std::function<Node*()> m_fur;
    float m_cameraDistance;
    float m_gap;
    Vec2 m_at{0};
};
} // namespace atelier
