#pragma once
// Internal records of the physics world, shared by the physics sources only (never included
// outside engine/physics). Bullet types are only forward-declared here; the Bullet headers stay in
// the .cpp files.
#include "engine/core/Math.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class btVector3;
class btQuaternion;
class btTransform;
class btCollisionShape;
class btCollisionObject;
class btCompoundShape;
class btRigidBody;
class btGeneric6DofSpring2Constraint;
class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btJointFeedback;

namespace atelier {
class Node;
class Collider;
class Rigidbody;
class Joint;

namespace detail {
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A joint setting that must be finite; `what` names it in the error.
inline void CheckJointFinite(const Vec3& v, const char* what) {
    if (!IsFinite(v)) throw std::invalid_argument(std::string("physics: joint ") + what + " must be finite");
}

btVector3 ToBt(const Vec3& v);
Vec3 FromBt(const btVector3& v);
btQuaternion ToBt(const Quat& q);
Quat FromBt(const btQuaternion& q);
btTransform MakeTransform(const Vec3& p, const Quat& q);

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

// Geometry copied from a Mesh for a mesh collider, with the Bullet shapes derived from it (built
// on first use and shared by every enable of the collider).
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<int> indices;
    std::vector<Vec2> uv;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    MeshData();
    ~MeshData();
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// How a Bullet collision object relates to our records (its user index).
enum ObjectRole : int { kRoleStandalone = 1, kRoleTrigger = 2, kRoleBody = 3 };

struct BodyRec;

struct ColliderRec {
    Collider* component = nullptr;
    std::weak_ptr<const void> life;
    std::shared_ptr<MeshData> meshData; // keeps the geometry a mesh shape points into alive
    std::unique_ptr<btCollisionShape> shape;
    // A static collider's own object, or an attached trigger's object that follows its body.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    BodyRec* owner = nullptr;
    Pose rel;            // collider frame in the owner's body frame (centre offset included)
    Vec3 appliedScale{1};
    std::uint64_t seenVersion = ~0ull;
    int childIndex = -1; // in the owner's compound
    bool shapeDirty = true;
    bool trigger = false; // as built
    ColliderRec();
    ~ColliderRec();
};

struct BodyRec {
    Rigidbody* component = nullptr;
    std::weak_ptr<const void> life;
    Node* node = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    std::vector<ColliderRec*> colliders;
    bool inWorld = false;
    bool rebuild = true;
    bool kinematic = false; // as built
    Pose prev, curr;
    std::uint64_t writtenVersion = ~0ull;
    Vec3 stepStartVelocity{0}; // velocity entering the current sub-step (impact speed for contacts)
    Vec3 pendingForce{0};
    Vec3 pendingTorque{0};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0};
    Quat moveRotation{1, 0, 0, 0};
    float mass = 1;    // as built
    Vec3 inertia{1};   // as built
    float solveMassScale = 1;
    Pose written;      // last pose written to the node
    int depth = 0;
    BodyRec();
    ~BodyRec();
};

struct JointRec {
    Joint* component = nullptr;
    std::weak_ptr<const void> life;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    std::unique_ptr<btJointFeedback> feedback;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr; // null: the world
    bool dirty = true;
    bool axesDirty = false;
    Vec3 lastForce{0};
    Vec3 lastTorque{0};
    std::vector<float> warmImpulses; // per solver row, from the last step
    JointRec();
    ~JointRec();
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit, JointBreak };

struct PendingEvent {
    EventKind kind = EventKind::TriggerEnter;
    Collider* self = nullptr;
    Collider* other = nullptr;
    std::weak_ptr<const void> selfLife, otherLife;
    Rigidbody* selfBody = nullptr;
    std::weak_ptr<const void> selfBodyLife;
    Collision collision;
    Joint* joint = nullptr;
    std::weak_ptr<const void> jointLife;
    JointBreak jointBreak;
};

struct PairState {
    bool trigger = false;
    std::uint64_t lastSeen = 0;
};

struct TouchInfo {
    Collision forA; // as seen by the first collider of the pair key
    bool trigger = false;
};

class AtelierDynamicsWorld;
class PairFilter;

struct WorldImpl {
    explicit WorldImpl(const PhysicsSettings& s);
    ~WorldImpl();

    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<PairFilter> filter;
    std::unique_ptr<AtelierDynamicsWorld> world;
    btDiscreteDynamicsWorld* dyn = nullptr; // the same world, for sources that only know the base

    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::unordered_map<const Node*, BodyRec*> bodyByNode;
    std::vector<std::unique_ptr<JointRec>> joints;
    std::map<std::pair<ColliderRec*, ColliderRec*>, PairState> pairs;
    std::vector<PendingEvent> events;

    double accumulator = 0;
    float alpha = 0;
    std::uint64_t subSteps = 0;
    bool topologyDirty = true;
    bool stepping = false;
    bool delivering = false;

    // Registration (PhysicsWorld.cpp)
    ColliderRec* AddCollider(Collider& c);
    void RemoveCollider(ColliderRec* rec);
    BodyRec* AddBody(Rigidbody& b);
    void RemoveBody(BodyRec* rec);
    JointRec* AddJoint(Joint& j);
    void RemoveJoint(JointRec* rec);
    void DropConstraint(JointRec& j);
    int Step(float dt);

    // Sync (PhysicsSync.cpp)
    void Sync();
    BodyRec* FindOwner(const Node& n) const;
    void DetachCollider(ColliderRec& c);
    void PlaceCollider(ColliderRec& c, bool force);
    void BuildShape(ColliderRec& c, const Vec3& scale);
    void RebuildBody(BodyRec& b);
    void TeleportBody(BodyRec& b, const Pose& p);
    void BuildJoint(JointRec& j);
    void ApplyJointAxes(JointRec& j);
    void UpdateAttachedTriggers();
    void ApplyMassScales(bool scaled);
    void WritePoses();
    static Pose NodePose(const Node& n);
    Pose BodyPose(const BodyRec& b) const;

    // Contacts, breaks and delivery (PhysicsEvents.cpp)
    void CollectContacts();
    void CheckJointBreaks();
    void QueueExitsFor(ColliderRec* rec);
    void Deliver();
    ColliderRec* ColliderOf(const btCollisionObject* obj, int childIndex) const;
};
} // namespace detail
} // namespace atelier
