/*
 * Builds the node trees of the character pieces and joins them into a whole character. The
 * overloads that take only a number or a build fetch or make the meshes and pass them to the
 * overloads that take meshes, which create the nodes, so both ways give the same tree. DressBody
 * is the common core of plain bodies and combined garments. Assemble must go in order: root, body,
 * head on the body's face point, then ApplyLook, which needs both body and head.
 */
#include "game/presentation/characters/CharacterBuilder.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/characters/CharacterMeshes.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/GarmentMeshes.hpp"
#include "game/presentation/characters/HairIndex.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// Meshes are the same for every copy of a piece: made once, shared by all renderers.
std::shared_ptr<Mesh> BodyMesh(BodyBuild build) {
    // Kept for the rest of the process and not guarded by a lock, so calls must come from one
    // thread at a time.
    static std::map<BodyBuild, std::shared_ptr<Mesh>> cache;
    // Indexing inserts a null pointer for a build seen for the first time. If making the mesh
    // throws, the entry stays null and the next call tries again.
    auto& m = cache[build];
    if (!m) m = CharacterMeshes::Body(BipedSkeleton::ShapeOf(build));
    return m;
}

// Adds one skinned mesh under the piece. The node comes first because the bind poses are computed
// against it, and the bones are those of the skeleton passed in, so renderers given the same
// skeleton move together.
SkinnedMeshRenderer& AddSkinned(Scene& scene, Node& piece, const Skeleton& skeleton, const std::string& name,
                                std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    Node& n = scene.CreateNode(name, &piece);
    auto& r = n.AddComponent<SkinnedMeshRenderer>();
    r.SetSharedMesh(std::move(mesh));
    r.SetMaterial(std::move(material));
    r.SetBones(skeleton.Bones(), skeleton.ComputeBindPoses(n));
    r.SetRootBone(skeleton.FindBone("Bip001"));
    return r;
}

// Skeleton, skinned body and the three anchors of a ModelPoint, on the given piece node.
ModelPoint& DressBody(Scene& scene, Node& piece, BodyBuild build, std::shared_ptr<Mesh> bodyMesh, Skeleton& skeleton) {
    // The skeleton is handed back through the parameter so that Combined can bind its garment to
    // the very bones the body uses.
    skeleton = BipedSkeleton::Create(piece, BipedSkeleton::ShapeOf(build));
    auto& point = piece.AddComponent<ModelPoint>();
    Node* head = skeleton.FindBone("Bip001 Head");
    Node* chest = skeleton.FindBone("Bip001 Spine2");
    point.m_FacePoint = &scene.CreateNode("m_FacePoint", head);
    point.m_HeadDecorationsPoint = &scene.CreateNode("m_HeadDecorationsPoint", head);
    point.m_ChestPoint = &scene.CreateNode("m_ChestPoint", chest);
    // Where a necklace rests: on the upper chest, just in front of the skin.
    point.m_ChestPoint->SetLocalPosition({0, 0.12f, 0.085f});
    point.m_BodyRender =
        &AddSkinned(scene, piece, skeleton, "Female_Body", std::move(bodyMesh), CharacterMaterials::BodySkin(1));
    return point;
}

// Makes one renderer for each piece and sorts the nodes by role, in the order of the list: Paint
// nodes are returned, the others go to statics. With statics null those nodes are still made, just
// not listed.
std::vector<Node*> AddGarmentPieces(Scene& scene, Node& piece, const Skeleton& skeleton,
                                    const std::vector<GarmentPiece>& pieces, std::vector<Node*>* statics) {
    std::vector<Node*> paint;
    for (const auto& g : pieces) {
        // A new material for each piece of each copy, named after the mesh, so every piece must
        // come with a mesh.
        auto material = CharacterMaterials::Cloth("Mat_" + g.mesh->name, g.color);
        auto& r = AddSkinned(scene, piece, skeleton, g.name, g.mesh, std::move(material));
        if (g.role == GarmentRole::Paint) paint.push_back(&r.GetNode());
        else if (statics) statics->push_back(&r.GetNode());
    }
    return paint;
}
} // namespace

// Makes the root and its anchors only. M_Model and M_Face are filled in by Assemble once the body
// and head exist.
Node& CharacterBuilder::AvatarRoot(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Avatar_Root", parent);
    auto& view = root.AddComponent<ModelView>();
    view.m_NudePoint = &scene.CreateNode("m_NudePoint", &root);
    view.m_ClothPoint = &scene.CreateNode("m_ClothPoint", &root);
    view.m_EffectPoint = &scene.CreateNode("m_EffectPoint", &root);
    // Effects that follow her (the VIP money) float about chest height.
    view.m_EffectPoint->SetLocalPosition({0, 1.2f, 0});
    view.M_SelfTransform = &root;
    return root;
}

HeadMeshes HeadMeshes::Make() { return {CharacterMeshes::Head(), CharacterMeshes::Eye(-1), CharacterMeshes::Eye(1)}; }

Node& CharacterBuilder::Body(Scene& scene, Node* parent, BodyBuild build) {
    return Body(scene, parent, build, BodyMesh(build));
}

// The mesh must be the one made for this build, since the skeleton it is bound to takes its
// proportions from the same build.
Node& CharacterBuilder::Body(Scene& scene, Node* parent, BodyBuild build, std::shared_ptr<Mesh> bodyMesh) {
    const char* name = build == BodyBuild::Old ? "Female_Model_Old_" : "Female_Model_New_";
    Node& piece = scene.CreateNode(name + std::to_string(BodyNumber), parent);
    Skeleton skeleton;
    DressBody(scene, piece, build, std::move(bodyMesh), skeleton);
    return piece;
}

namespace {
// The head and hair meshes every built copy of her shares, made on first use.
const HeadMeshes& SharedHead() {
    static const HeadMeshes meshes = HeadMeshes::Make();
    return meshes;
}
// The reference stays valid when further styles are added, because a std::map does not move its
// entries.
const std::shared_ptr<Mesh>& SharedHair(int hairNumber) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    auto& mesh = cache[hairNumber];
    if (!mesh) mesh = CharacterMeshes::Hair(hairNumber);
    return mesh;
}
} // namespace

// Covers style 1 only, the default of CharacterLook; any other style is made when it is first
// asked for.
void CharacterBuilder::WarmShared() {
    SharedHead();
    SharedHair(1);
}

Node& CharacterBuilder::Head(Scene& scene, Node* parent) { return Head(scene, parent, SharedHead()); }

Node& CharacterBuilder::Head(Scene& scene, Node* parent, const HeadMeshes& meshes) {
    Node& piece = scene.CreateNode("Female_Head_" + std::to_string(HeadNumber), parent);
    auto& face = piece.AddComponent<FacePoint>();
    Node& head = scene.CreateNode("Head", &piece);
    auto& hr = head.AddComponent<MeshRenderer>();
    hr.SetMesh(meshes.head);
    hr.SetMaterial(CharacterMaterials::FaceSkin(1));
    face.m_HeadRender = &hr;
    // Left eye first, then right, and m_EyesRenderers keeps that order. Each eye starts with its
    // own copy of material 1 until ApplyLook gives both a common one.
    for (const auto& [name, mesh] : {std::pair{"Eye_L", meshes.eyeLeft}, std::pair{"Eye_R", meshes.eyeRight}}) {
        Node& e = scene.CreateNode(name, &piece);
        auto& er = e.AddComponent<MeshRenderer>();
        er.SetMesh(mesh);
        er.SetMaterial(CharacterMaterials::Eyes(1));
        er.SetCastShadows(false);
        face.m_EyesRenderers.push_back(&er);
    }
    return piece;
}

Node& CharacterBuilder::Hair(Scene& scene, Node* parent, int hairNumber) {
    return Hair(scene, parent, hairNumber, SharedHair(hairNumber));
}

// The number sets the node name, the HairIndex and the material, but not the mesh, so the caller
// must pass the mesh of the same style.
Node& CharacterBuilder::Hair(Scene& scene, Node* parent, int hairNumber, std::shared_ptr<Mesh> hairMesh) {
    Node& piece = scene.CreateNode("Hair_" + std::to_string(hairNumber), parent);
    piece.AddComponent<HairIndex>(hairNumber);
    auto& r = piece.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(hairMesh));
    r.SetMaterial(CharacterMaterials::Hair(hairNumber));
    return piece;
}

// The style is checked before any node is created, so a combined number throws and leaves the
// scene as it was.
Node& CharacterBuilder::Garment(Scene& scene, Node* parent, int absoluteNumber, GarmentState state) {
    const GarmentStyle style = GarmentStyles::For(absoluteNumber, state);
    if (style.combined)
        throw std::invalid_argument("characters: " + GarmentStyles::TemplateName(absoluteNumber, state) +
                                    " is a combined garment, not a separate one");
    return Garment(scene, parent, style, GarmentMeshes::Build(style));
}

Node& CharacterBuilder::Garment(Scene& scene, Node* parent, const GarmentStyle& style,
                                const std::vector<GarmentPiece>& pieces) {
    Node& piece = scene.CreateNode(GarmentStyles::TemplateName(style.number, style.state), parent);
    // This skeleton is separate from the body's, but built from the same build's shape, so the two
    // line up at rest.
    const Skeleton skeleton = BipedSkeleton::Create(piece, BipedSkeleton::ShapeOf(style.build));
    AddGarmentPieces(scene, piece, skeleton, pieces, nullptr);
    return piece;
}

Node& CharacterBuilder::Combined(Scene& scene, Node* parent, int absoluteNumber, GarmentState state) {
    const GarmentStyle style = GarmentStyles::For(absoluteNumber, state);
    if (!style.combined)
        throw std::invalid_argument("characters: " + GarmentStyles::TemplateName(absoluteNumber, state) +
                                    " is a separate garment, not a combined one");
    return Combined(scene, parent, style, BodyMesh(style.build), GarmentMeshes::Build(style));
}

Node& CharacterBuilder::Combined(Scene& scene, Node* parent, const GarmentStyle& style, std::shared_ptr<Mesh> bodyMesh,
                                 const std::vector<GarmentPiece>& pieces) {
    Node& piece = scene.CreateNode(GarmentStyles::TemplateName(style.number, style.state), parent);
    Skeleton skeleton;
    // DressBody has to run first: it fills the skeleton that the garment pieces below are bound
    // to.
    ModelPoint& point = DressBody(scene, piece, style.build, std::move(bodyMesh), skeleton);
    auto& cls = piece.AddComponent<ModelClass>();
    cls.m_Character.push_back(&point.m_BodyRender->GetNode());
    // Paint pieces and static pieces end up in two separate lists; the body's node is in neither,
    // only in m_Character.
    cls.m_ClothPaint = AddGarmentPieces(scene, piece, skeleton, pieces, &cls.m_ClothStatic);
    return piece;
}

// For example, clothIndex 3 gives garment 3 in its Initial state and -3 gives garment 3 in its
// Finish state. Zero counts as Finish of number 0, which is left to GarmentStyles::For to judge.
ModelView& CharacterBuilder::Assemble(Scene& scene, Node* parent, const CharacterLook& look, int clothIndex,
                                      bool undone) {
    const int a = std::abs(clothIndex);
    const GarmentState state = clothIndex > 0 ? GarmentState::Initial : GarmentState::Finish;
    const GarmentStyle style = GarmentStyles::For(a, state);
    Node& root = AvatarRoot(scene, parent);
    auto& view = *root.GetComponent<ModelView>();
    Node* body = nullptr;
    if (style.combined) {
        // The undone flag replaces the state here only; for a separate garment it has no effect.
        body = &Combined(scene, view.m_NudePoint, a, undone ? GarmentState::Undone : state);
    } else {
        body = &Body(scene, view.m_NudePoint, style.build);
        Garment(scene, view.m_ClothPoint, a, state);
    }
    // The head hangs from this ModelPoint's face point, so M_Model must be set before the next
    // line.
    view.M_Model = body->GetComponent<ModelPoint>();
    view.M_Face = Head(scene, view.M_Model->m_FacePoint).GetComponent<FacePoint>();
    ApplyLook(view, look);
    return view;
}

// Can be called again on the same character to change her look. The numbers are checked one by one
// as the materials are made, so a bad hair or eye number throws with the new skins already on.
void CharacterBuilder::ApplyLook(ModelView& view, const CharacterLook& look) {
    if (!view.M_Model || !view.M_Face)
        throw std::logic_error("characters: the look goes on an assembled character (body and head first)");
    view.M_Model->m_BodyRender->SetMaterial(CharacterMaterials::BodySkin(look.skin));
    view.M_Face->m_HeadRender->SetMaterial(CharacterMaterials::FaceSkin(look.skin));
    // Everything under this anchor is removed, not only hair, so anything else attached there has
    // to be put back after a change of look.
    Node& deco = *view.M_Model->m_HeadDecorationsPoint;
    Scene& scene = deco.GetScene();
    // Immediate, not deferred: the new hair must be the only hair the moment this returns.
    while (deco.ChildCount() > 0) scene.DestroyImmediate(*deco.Child(deco.ChildCount() - 1));
    Hair(scene, &deco, look.hair);
    // One material for both eyes, so a later change to it shows on the two together.
    const auto eyes = CharacterMaterials::Eyes(look.eyes);
    for (auto* r : view.M_Face->m_EyesRenderers) r->SetMaterial(eyes);
}
} // namespace atelier
