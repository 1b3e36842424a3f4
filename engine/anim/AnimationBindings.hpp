#pragma once
// Where clips land: the nodes (and node properties) that a player's clips animate, found by path
// under the player's node once and kept with their life tokens, and the pose built for them each
// frame by adding weighted clip samples. The animator and the timeline player both write through
// one of these.
//
// Built-in node property: "active" (a value above 0.5 activates the node). Any other property name
// goes to the AnimatedPropertyReceiver components on the node.
#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Math.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class Node;
class AnimatedPropertyReceiver;

class AnimationBindings {
public:
    // Slot numbers of one clip's tracks and curves.
    struct ClipSlots {
        std::vector<int> tracks; // parallel to clip.Tracks()
        std::vector<int> curves; // parallel to clip.Curves()
    };

    // The node paths are relative to; unresolves every slot.
    void SetRoot(Node* root);
    Node* Root() const { return m_root; }
    void Clear();

    // Registers the tracks and curves of a clip whose paths are relative to `base` (a path under
    // the root, "" = the root itself). Slots are shared by equal base and path.
    ClipSlots Bind(const AnimationClip& clip, std::string_view base = {});
    int TransformSlot(std::string_view base, std::string_view path);
    int PropertySlot(std::string_view base, std::string_view path, std::string_view property);

    // Finds every slot's node again and takes its current local transform as its rest pose.
    void Resolve();
    bool IsResolved() const { return m_resolved; }
    // "base/path" (and ":property") of the slots whose node was not found, or has gone since.
    std::vector<std::string> Missing() const;
    std::size_t TransformSlotCount() const { return m_transforms.size(); }
    Node* TransformNode(int slot) const;
    // A node as the paths find it: `path` under `base`; a single name is also searched deep.
    static Node* FindPath(Node& base, std::string_view path);

    // Pose building: BeginPose, AddClip for each playing clip, ApplyPose.
    void BeginPose();
    // Adds the clip sampled at clipTime (already wrapped or clamped) with a weight. For the slot
    // lockHorizontalSlot the position keeps the clip's first x and z (its motion is taken as root
    // motion instead).
    void AddClip(const AnimationClip& clip, const ClipSlots& slots, float clipTime, float weight, int lockHorizontalSlot = -1);
    // With fillRest, weight that a slot lacks comes from its rest pose (a state machine's default
    // values); without, what was added is normalised and slots that got nothing stay untouched.
    // Only channels that some bound clip animates are ever written.
    void ApplyPose(bool fillRest);

private:
    struct Transform {
        std::string base, path;
        Node* node = nullptr;
        std::weak_ptr<const void> life;
        bool animatesPosition = false, animatesRotation = false, animatesScale = false;
        Vec3 restPosition{0};
        Quat restRotation{1, 0, 0, 0};
        Vec3 restScale{1};
        Vec3 position{0};
        Vec4 rotation{0};
        Vec3 scale{0};
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    };
    struct Property {
        std::string base, path, property;
        Node* node = nullptr;
        std::weak_ptr<const void> life;
        AnimatedPropertyReceiver* receiver = nullptr;
        std::weak_ptr<const void> receiverLife;
        float value = 0, weight = 0;
    };
    Node* Live(Node* node, const std::weak_ptr<const void>& life) const;
    void SetProperty(Property& p, float value);

    Node* m_root = nullptr;
    std::weak_ptr<const void> m_rootLife;
    bool m_resolved = false;
    std::vector<Transform> m_transforms;
    std::vector<Property> m_properties;
};
} // namespace atelier
