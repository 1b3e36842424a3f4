/*
 * Builds in code what a garment's cutting step loads: an avatar timeline, a camera timeline, a
 * prefab for each, and a separate scissors prefab. RegisterCutAssets only registers builders; when
 * one runs, ContentFor finds or makes the garment's shared content, and the prefabs later turn it
 * into nodes through BuildAvatar and BuildCamera. MakeContent works in a fixed order: plan from
 * the uncut mesh, split at the line, falling pieces, then timelines. The timelines address nodes
 * by path, so the names used in the Make functions and the Build functions have to change
 * together.
 */
#include "game/play/cut/CutAssets.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/cut/CutMeshSplit.hpp"
#include "game/play/cut/CutPlan.hpp"
#include "game/presentation/tools/ScissorsModel.hpp"
#include "game/play/cut/TimeLineEvent.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/presentation/characters/BipedSkeleton.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/characters/CharacterMeshes.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/GarmentMeshes.hpp"
#include "game/presentation/characters/GarmentStyle.hpp"
#include "game/presentation/characters/MeshBytes.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace atelier {
namespace {
constexpr const char* kCameraStream = "CutCamera";
constexpr float kKeyStep = 0.05f;
constexpr float kSnipStep = 1.0f / 32.0f;

// Everything one garment's two timelines share, made once when either is first loaded.
struct CutContent {
    GarmentStyle style;
    CutPlan plan;
    std::shared_ptr<Mesh> body;
    std::vector<GarmentPiece> pieces; // the initial garment, its cut piece ending at the line
    // Runs parallel to fallCentres and to the plan's segments: entry i of each belongs to segment
    // i. The vertices are relative to the centre.
    std::vector<std::shared_ptr<Mesh>> fallMeshes;
    std::vector<Vec3> fallCentres;
    std::shared_ptr<Mesh> dash;
    std::shared_ptr<TimelineAsset> avatarTimeline;
    std::shared_ptr<TimelineAsset> cameraTimeline;
};

// Makes a box from half sizes, 0.018 by 0.0048 by 0.004 in full. Each face has four vertices of
// its own, 24 in all, so that its normal stays flat.
std::shared_ptr<Mesh> DashMesh() {
    // A short stitch, longer than tall, standing a hair off the cloth.
    auto m = std::make_shared<Mesh>();
    m->name = "Cut_Dash";
    const Vec3 h(0.009f, 0.0024f, 0.002f);
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& f : n) {
        // The helper axis must not be parallel to the face normal or the cross product would
        // vanish, so the top and bottom faces take x instead of y. Since u cross v gives f again,
        // the triangles wind counter-clockwise seen from outside.
        const Vec3 u = std::abs(f.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(f, u);
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            m->positions.push_back((f + u * c.x + v * c.y) * h);
            m->normals.push_back(f);
            m->uv.push_back(Vec2(0));
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    }
    return m;
}

std::shared_ptr<Material> LineMaterial() {
    auto m = std::make_shared<Material>("Mat_CutLine");
    CharacterMaterials::ApplyToonLook(*m, Color(0.34f, 0.22f, 0.38f, 1), Color(0.22f, 0.14f, 0.26f, 1));
    m->SetColor("_RimColor", Color(1, 1, 1, 0));
    return m;
}

// The three directions become the matrix columns, so they must be of unit length and at right
// angles, in right-handed order, for quat_cast to give a true rotation.
Quat DashRotation(float deg) {
    // x along the line, y up, z out of the cloth.
    const Vec3 x = CutPlan::Direction(deg + 90.0f), y(0, 1, 0), z = CutPlan::Direction(deg);
    return glm::quat_cast(glm::mat3(x, y, z));
}

// With two segments the markers are: pause at 0, single end and play at the first end, pause at
// the second start, single end at the second end, and end at the full duration. The first pause
// sits at 0 whatever the first segment's start time, and the last segment gets no play marker.
void AddMarkers(TimelineAsset& t, const CutPlan& plan) {
    t.AddMarker(0, "_PushEventPause");
    for (std::size_t i = 0; i < plan.segments.size(); ++i) {
        const auto& s = plan.segments[i];
        if (i > 0) t.AddMarker(s.time, "_PushEventPause");
        t.AddMarker(s.endTime, "_PushEventSingleEnd");
        // Between segments the timeline plays on by itself while the cut piece drops.
        if (i + 1 < plan.segments.size()) t.AddMarker(s.endTime, "_PushEventPlay");
    }
    t.AddMarker(plan.duration, "_PushEventEnd");
}

std::shared_ptr<TimelineAsset> MakeAvatarTimeline(const CutContent& c, const std::string& name) {
    auto t = std::make_shared<TimelineAsset>(name);
    t->SetDuration(c.plan.duration);
    AddMarkers(*t, c.plan);
    // A segment's line is gone once the segment is: dashes the scissors did not reach (a segment
    // finished by itself) go with it.
    for (std::size_t i = 0; i < c.plan.segments.size(); ++i)
        t->AddActivationTrack("Line_" + std::to_string(i), "Avatar/LineGroups/LineGroup_" + std::to_string(i))
            .AddInterval(0, c.plan.segments[i].endTime);
    // Each falling piece gets its own clip, whose key times count from the end of its segment, so
    // a piece starts to move only once its stretch is cut.
    for (std::size_t i = 0; i < c.fallMeshes.size(); ++i) {
        const CutPlan::Segment& s = c.plan.segments[i];
        const float mid = 0.5f * (s.fromDeg + s.toDeg);
        const Vec3 out = CutPlan::Direction(mid);
        const Vec3 start = c.fallCentres[i];
        auto clip = std::make_shared<AnimationClip>("Fall_" + std::to_string(i));
        // The piece's centre comes to rest 0.02 above the floor at y = 0. From a height of 0.5 the
        // drop is 0.48: at 0.40 s the centre is at 0.236, and at 0.62 s at 0.02.
        const float drop = start.y - 0.02f;
        // Drops, swinging outwards, and settles tipped over on the floor.
        clip->AddPositionKey("", 0.0f, start);
        clip->AddPositionKey("", 0.12f, start + out * 0.015f + Vec3(0, -0.012f, 0));
        clip->AddPositionKey("", 0.40f, start + out * 0.07f + Vec3(0, -drop * 0.55f, 0));
        clip->AddPositionKey("", 0.62f, start + out * 0.11f + Vec3(0, -drop, 0));
        // The axis runs along the cutting line at the middle of the segment, so the negative
        // angles swing the piece's lower edge outwards.
        const Vec3 axis = CutPlan::Direction(mid + 90.0f);
        clip->AddRotationKey("", 0.0f, Quat(1, 0, 0, 0));
        clip->AddRotationKey("", 0.12f, glm::angleAxis(glm::radians(-6.0f), axis));
        clip->AddRotationKey("", 0.62f, glm::angleAxis(glm::radians(-78.0f), axis));
        t->AddAnimationTrack("Fall_" + std::to_string(i), "Avatar/Pieces/Piece_" + std::to_string(i), clip, s.endTime);
    }
    return t;
}

// Bakes the plan's scissors path, blade opening and camera path into keys, so playback never asks
// the plan again. Changing the plan after this has no effect on the timeline.
std::shared_ptr<TimelineAsset> MakeCameraTimeline(const CutPlan& plan, const std::string& name) {
    auto t = std::make_shared<TimelineAsset>(name);
    t->SetDuration(plan.duration);
    auto clip = std::make_shared<AnimationClip>("Scissors_Path");
    // Rounded up, with the last key clamped to the duration: 1.23 s gives 25 steps and 26 keys,
    // the last at 1.23 and not 1.25.
    const int steps = static_cast<int>(std::ceil(plan.duration / kKeyStep));
    for (int i = 0; i <= steps; ++i) {
        const float time = std::min(plan.duration, float(i) * kKeyStep);
        const auto pose = plan.ScissorsPose(time);
        clip->AddPositionKey("", time, pose.position);
        clip->AddRotationKey("", time, pose.rotation);
    }
    const int snips = static_cast<int>(std::ceil(plan.duration / kSnipStep));
    for (int i = 0; i <= snips; ++i) {
        const float time = std::min(plan.duration, float(i) * kSnipStep);
        const float open = plan.BladeOpen(time);
        // The blades turn by opposite angles, so the gap between them is twice the plan's value.
        // The path starts at the scissors node, where BuildCamera puts the model.
        clip->AddEulerKey(std::string(ScissorsModel::ModelName) + "/Blade_A", time, Vec3(0, open, 0));
        clip->AddEulerKey(std::string(ScissorsModel::ModelName) + "/Blade_B", time, Vec3(0, -open, 0));
    }
    t->AddAnimationTrack("Scissors", "scissors", clip, 0);
    // The camera has no node in this prefab: its keys go to a named stream, and BuildCamera writes
    // the same name into the view.
    auto& cam = t->AddCameraTrack("Camera", kCameraStream);
    cam.defaultFieldOfView = CutPlan::CameraFov;
    for (int i = 0; i <= steps; ++i) {
        const float time = std::min(plan.duration, float(i) * kKeyStep);
        const auto pose = plan.CameraPose(time);
        cam.position.AddKey(time, pose.position);
        cam.rotation.AddKey(time, pose.rotation);
    }
    return t;
}

// Throws for a garment that has no skirt or dress to cut. Numbers applies the same test, so the
// garments registered below pass this first check.
std::shared_ptr<const CutContent> MakeContent(int number) {
    auto c = std::make_shared<CutContent>();
    c->style = GarmentStyles::For(number, GarmentState::Initial);
    const GarmentStyle finish = GarmentStyles::For(number, GarmentState::Finish);
    if (!c->style.combined || c->style.cut == GarmentCut::TopAndTrousers)
        throw std::invalid_argument("cut: garment " + std::to_string(number) + " has no cutting timeline");
    c->pieces = GarmentMeshes::Build(c->style);
    const std::string cutName = c->style.cut == GarmentCut::Dress ? "Cloth_Dress" : "Cloth_Bottom";
    // Points into c->pieces, so that vector must not grow or be reordered until the cut piece has
    // its new mesh.
    GarmentPiece* cut = nullptr;
    for (auto& p : c->pieces)
        if (p.name == cutName) cut = &p;
    if (!cut) throw std::logic_error("cut: garment " + std::to_string(number) + " has no piece " + cutName);
    // The plan measures the whole cloth, so it has to be made before the mesh is split. The ratio
    // is the finished length over the initial one: 0.6 over 0.8 passes 0.75.
    c->plan = CutPlan::Make(number, CutPlan::SegmentCountFor(number), *cut->mesh, cutName,
                            finish.skirtLength / c->style.skirtLength, c->style.skirtLength);

    CutMeshSplit::Halves halves = CutMeshSplit::AtHeight(*cut->mesh, c->plan.cutY);
    auto kept = std::make_shared<Mesh>(std::move(halves.above));
    cut->mesh = kept;
    // The band below the line, one piece per segment, each about its own centre so it can tip.
    std::vector<Mesh> parts(c->plan.segments.size());
    const Mesh& below = halves.below;
    // A triangle goes whole to the segment under its centroid, so the seams between pieces follow
    // the mesh's edges and not the exact segment angles.
    for (std::size_t t = 0; t + 2 < below.indices.size(); t += 3) {
        Vec3 centroid(0);
        for (int k = 0; k < 3; ++k) centroid += below.positions[below.indices[t + std::size_t(k)]];
        centroid /= 3.0f;
        // The axis is a 2D point whose y holds the world's z. The angle runs from +z towards +x:
        // an offset of (0.1, 0.1) gives 45 degrees, (-0.1, 0) gives -90. SegmentOf therefore gets
        // values from -180 to 180 here, but values counted up from StartDeg for the dashes, and
        // must place both alike.
        const float deg = glm::degrees(std::atan2(centroid.x - c->plan.axis.x, centroid.z - c->plan.axis.y));
        Mesh& part = parts[std::size_t(c->plan.SegmentOf(deg))];
        // Corners are copied without sharing, three vertices to a triangle. A mesh without normals
        // or texture coordinates gets an upward normal and zero coordinates, so the arrays stay
        // equally long.
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = below.indices[t + std::size_t(k)];
            part.indices.push_back(static_cast<std::uint32_t>(part.positions.size()));
            part.positions.push_back(below.positions[v]);
            part.normals.push_back(below.normals.empty() ? Vec3(0, 1, 0) : below.normals[v]);
            part.uv.push_back(below.uv.empty() ? Vec2(0) : below.uv[v]);
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Mesh& part = parts[i];
        Vec3 centre(0);
        for (const Vec3& p : part.positions) centre += p;
        // A segment that caught no triangle keeps a centre of zero and an empty mesh. It is still
        // added, because skipping it would shift the pieces after it onto the wrong segments.
        if (!part.positions.empty()) centre /= float(part.positions.size());
        for (Vec3& p : part.positions) p -= centre;
        part.name = kept->name + "_Piece_" + std::to_string(i);
        c->fallMeshes.push_back(std::make_shared<Mesh>(std::move(part)));
        c->fallCentres.push_back(centre);
    }
    c->body = CharacterMeshes::Body(BipedSkeleton::ShapeOf(c->style.build));
    c->dash = DashMesh();
    c->avatarTimeline = MakeAvatarTimeline(*c, std::string("Clothes_TimeLine_Avatar_") + std::to_string(number));
    c->cameraTimeline = MakeCameraTimeline(c->plan, std::string("Clothes_TimeLine_Camera_") + std::to_string(number));
    return c;
}

// Both templates and both timeline assets of a garment come from one content, kept while any of
// them is alive.
std::shared_ptr<const CutContent> ContentFor(int number) {
    // Weak entries let a garment's meshes go once no asset or prefab holds them; the next request
    // then builds them afresh. A number not seen before gets an empty entry, whose lock gives
    // null.
    static std::map<int, std::weak_ptr<const CutContent>> cache;
    if (auto live = cache[number].lock()) return live;
    auto made = MakeContent(number);
    cache[number] = made;
    return made;
}

// Creates the nodes the avatar timeline drives and fills the view with the parts other code needs.
// Everything cut or drawn hangs under the turned Avatar node, so plan positions can be used as
// local ones.
Node& BuildAvatar(const std::shared_ptr<const CutContent>& c, Scene& scene, Node* parent, const std::string& name) {
    Node& root = scene.CreateNode(name, parent);
    auto& player = root.AddComponent<TimelinePlayer>();
    player.SetAsset(c->avatarTimeline);
    auto& view = root.AddComponent<TimeLineObjIndex>();
    root.AddComponent<TimeLineEvent>();
    view.cutPlayableDirector = &player;
    view.startInfo = c->plan.StartInfo();

    Node& avatar = scene.CreateNode("Avatar", &root);
    avatar.SetLocalEulerDegrees(Vec3(0, 180, 0));
    Node& piece = CharacterBuilder::Combined(scene, &avatar, c->style, c->body, c->pieces);
    auto* point = piece.GetComponent<ModelPoint>();
    auto* cls = piece.GetComponent<ModelClass>();
    Node& head = CharacterBuilder::Head(scene, point->m_FacePoint);
    auto* face = head.GetComponent<FacePoint>();
    CharacterBuilder::Hair(scene, point->m_HeadDecorationsPoint, 1);
    view.headDecorationsPoint = point->m_HeadDecorationsPoint;
    view.headRender = face->m_HeadRender;
    view.eyesRender = face->m_EyesRenderers;
    view.bodyRender = point->m_BodyRender;
    // The painted cloth's renderer goes in first; for a dress the falling pieces are appended
    // after it.
    if (!cls->m_ClothPaint.empty())
        if (auto* r = cls->m_ClothPaint.front()->GetComponent<Renderer>()) view.clothesRenderer.push_back(r);

    Node* cutNode = piece.Find(c->plan.cutPiece);
    Renderer* cutRenderer = cutNode ? cutNode->GetComponent<Renderer>() : nullptr;
    Node& fallen = scene.CreateNode("Pieces", &avatar);
    for (std::size_t i = 0; i < c->fallMeshes.size(); ++i) {
        Node& p = scene.CreateNode("Piece_" + std::to_string(i), &fallen);
        // At its centre the piece fits exactly under the cut edge, so the garment looks whole
        // until its fall clip starts.
        p.SetLocalPosition(c->fallCentres[i]);
        auto& r = p.AddComponent<MeshRenderer>();
        r.SetMesh(c->fallMeshes[i]);
        if (cutRenderer) r.SetMaterial(cutRenderer->Materials().front());
        // A dress is one cloth: its falling pieces take whatever the dress is dressed in.
        if (c->style.cut == GarmentCut::Dress) view.clothesRenderer.push_back(&r);
    }

    Node& lines = scene.CreateNode("LineGroups", &avatar);
    const auto material = LineMaterial();
    std::vector<Node*> groups;
    for (std::size_t i = 0; i < c->plan.segments.size(); ++i) {
        // The avatar timeline switches a whole group off when its segment ends, so a dash must
        // hang under the group of the segment it lies on.
        groups.push_back(&scene.CreateNode("LineGroup_" + std::to_string(i), &lines));
        view.lineGroups.push_back(groups.back());
    }
    // Adds up 360 arcs of one degree, as the radius can vary round the body. A constant radius of
    // 0.2 gives about 1.257.
    const float circumference = [&] {
        float len = 0;
        for (int d = 0; d < 360; ++d) len += c->plan.RadiusAt(float(d)) * glm::radians(1.0f);
        return len;
    }();
    const int dashes = std::max(12, static_cast<int>(circumference / CutPlan::DashSpacing));
    for (int k = 0; k < dashes; ++k) {
        // The half step centres each dash in its share of the circle. With the minimum of 12
        // dashes they sit at 15, 45 and so on up to 345 degrees past StartDeg, so none falls on
        // the seam where the cut begins.
        const float deg = CutPlan::StartDeg + 360.0f * (float(k) + 0.5f) / float(dashes);
        Node& dash = scene.CreateNode("Dash_" + std::to_string(k), groups[std::size_t(c->plan.SegmentOf(deg))]);
        dash.SetLocalPosition(c->plan.SurfacePoint(deg, 0.0025f));
        dash.SetLocalRotation(DashRotation(deg));
        auto& r = dash.AddComponent<MeshRenderer>();
        r.SetMesh(c->dash);
        r.SetMaterial(material);
    }
    return root;
}

Node& BuildCamera(const std::shared_ptr<const CutContent>& c, Scene& scene, Node* parent, const std::string& name) {
    Node& root = scene.CreateNode(name, parent);
    auto& player = root.AddComponent<TimelinePlayer>();
    player.SetAsset(c->cameraTimeline);
    auto& view = root.AddComponent<TimeLineObjIndex>();
    view.cutPlayableDirector = &player;
    view.cameraStream = kCameraStream;
    Node& scissors = scene.CreateNode("scissors", &root);
    // Placed at the pose for time 0, the scissors already stand at the start of their path before
    // the timeline has played.
    const auto pose = c->plan.ScissorsPose(0);
    scissors.SetLocalPosition(pose.position);
    scissors.SetLocalRotation(pose.rotation);
    ScissorsModel::Build(scene, &scissors);
    view.scissors = &scissors;
    return root;
}

// Worked out once, on the first call, and kept; callers get a reference to that one list.
const std::vector<int>& Numbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (int number : GarmentStyles::Numbers()) {
            const GarmentStyle s = GarmentStyles::For(number, GarmentState::Initial);
            if (s.combined && s.cut != GarmentCut::TopAndTrousers) n.push_back(number);
        }
        return n;
    }();
    return numbers;
}
} // namespace

const std::vector<int>& CutGarmentNumbers() { return Numbers(); }

// A garment's timeline and prefab share one name and differ only by type, so both have to be asked
// for with the right type.
void RegisterCutAssets(AssetCache& cache) {
    for (int number : Numbers()) {
        const std::string avatar = "Clothes_TimeLine_Avatar_" + std::to_string(number);
        const std::string camera = "Clothes_TimeLine_Camera_" + std::to_string(number);
        cache.RegisterBuilt<TimelineAsset>(avatar, [number] {
            auto c = ContentFor(number);
            // Shares the content's asset while keeping the content alive with it.
            return std::shared_ptr<TimelineAsset>(c, c->avatarTimeline.get());
        });
        cache.RegisterBuilt<TimelineAsset>(camera, [number] {
            auto c = ContentFor(number);
            return std::shared_ptr<TimelineAsset>(c, c->cameraTimeline.get());
        });
        // The avatar's template reckons the content's meshes (the camera's shares them).
        cache.RegisterBuilt<Prefab>(avatar, [number, avatar] {
            auto c = ContentFor(number);
            // The prefab's function holds the content too, so the meshes stay available for every
            // later instance as long as the prefab lives.
            auto prefab = std::make_shared<Prefab>(avatar, [c, avatar](Scene& scene, Node* parent) -> Node& {
                return BuildAvatar(c, scene, parent, avatar);
            });
            std::size_t bytes = MeshBytes(c->body) + MeshBytes(c->dash);
            for (const GarmentPiece& p : c->pieces) bytes += MeshBytes(p.mesh);
            for (const auto& m : c->fallMeshes) bytes += MeshBytes(m);
            prefab->SetRetainedBytes(bytes);
            return prefab;
        });
        cache.RegisterBuilt<Prefab>(camera, [number, camera] {
            auto c = ContentFor(number);
            return std::make_shared<Prefab>(camera, [c, camera](Scene& scene, Node* parent) -> Node& {
                return BuildCamera(c, scene, parent, camera);
            });
        });
    }
    // The loose scissors depend on no garment, so they are registered once, outside the loop, and
    // hold no shared content.
    cache.RegisterBuilt<Prefab>("Scissor_1", [] {
        return std::make_shared<Prefab>("Scissor_1", [](Scene& scene, Node* parent) -> Node& {
            Node& root = scene.CreateNode("Scissor_1", parent);
            ScissorsModel::Build(scene, &root);
            return root;
        });
    });
}
} // namespace atelier
