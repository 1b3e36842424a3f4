/*
 * Keeps the furniture room's nodes in step with the levels the facade reports. Initialize
 * registers the object and schedules M_BuildRoom, which instantiates the base and fills the slots
 * through M_Create; later orders can swap a piece at once or through the animated
 * M_InvokeCreateIE. Both ways find the slot with SlotOf, so the base has to be built first.
 * Delayed work is kept in m_sequences, and clearing it stops whatever is still waiting.
 */
#include "game/meta/furniture/FurnitureCreate.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/DecimalInt.hpp"
#include "game/meta/furniture/FurnitureFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"

#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace atelier {
namespace {
constexpr FurnitureLocation kGroups[] = {FurnitureLocation::Left, FurnitureLocation::Middle, FurnitureLocation::Right};

// A slot's piece: its first child not already on its way out.
Node* PieceIn(const Node& slot) {
    for (const auto& child : slot.Children())
        if (!child->IsDestroyPending()) return child.get();
    return nullptr;
}

// Gathers the pieces before destroying them, so the loop does not depend on whether Destroy
// changes the child list.
void ClearSlot(Node& slot) {
    std::vector<Node*> pieces;
    for (const auto& child : slot.Children())
        if (!child->IsDestroyPending()) pieces.push_back(child.get());
    for (Node* piece : pieces) slot.GetScene().Destroy(*piece);
}
} // namespace

FurnitureCreate::FurnitureCreate(StageRigObjects& stage, AssetCache& cache, SequenceScheduler& scheduler, TweenManager& tweens,
                                 AudioPlayer& audio, FurnitureFacade& facade)
    : m_stage(stage), m_scheduler(scheduler), m_tweens(tweens), m_audio(audio), m_facade(facade),
      m_loader(std::make_unique<ResourceLoader>(cache)) {}

// Repeats Dispose for an object destroyed without it. Waiting calls go first because they use this
// object, and the facade must still be alive here.
FurnitureCreate::~FurnitureCreate() {
    m_sequences.Clear();
    m_facade.M_Register(nullptr);
}

void FurnitureCreate::Initialize() {
    m_facade.M_Register(this);
    m_sequences += m_scheduler.After(BuildDelay, [this] { M_BuildRoom(); });
}

void FurnitureCreate::Dispose() {
    m_sequences.Clear();
    m_facade.M_Register(nullptr);
}

void FurnitureCreate::M_BuildRoom() {
    if (m_base) throw std::logic_error("furniture: the room is already built");
    const auto base = m_loader->Load<Prefab>("resources://" + std::string(BaseName));
    Node& root = base->Instantiate(m_stage.idleRoom.GetScene(), &m_stage.idleRoom);
    root.SetLocalPosition(Vec3(0));
    root.SetLocalRotation(Quat(1, 0, 0, 0));
    root.SetLocalScale(Vec3(1));
    // Set before the loop, since M_Create reaches the slots through m_base.
    m_base = &root;
    for (FurnitureLocation group : kGroups) {
        const std::vector<std::string> slots = m_facade.M_ListOfFurnitureOf(group);
        // Entries past the four slots are never read.
        for (std::size_t i = 0; i < slots.size() && i < 4; ++i) {
            const std::optional<int> level = ParseDecimalInt(slots[i]);
            if (!level)
                throw std::runtime_error(fmt::format("furniture: {} slot list entry {} is \"{}\", not a level", ToString(group), i,
                                                     slots[i]));
            // The index is the slot and the entry its level: "2", "3" puts level 2 in slot 0 and
            // level 3 in slot 1. A negative level leaves the slot as the base has it.
            if (*level >= 0) M_Create(SingleFurniture{group, static_cast<int>(i), *level});
        }
    }
}

Node& FurnitureCreate::SlotOf(FurnitureLocation group, int slot) const {
    if (!m_base) throw std::logic_error(fmt::format("furniture: slot {} of the {} group asked for before the room is built", slot, ToString(group)));
    // The group's enum value picks the child of the base, so the order of children in the base
    // prefab must match the enum.
    Node* groupNode = m_base->Child(static_cast<std::size_t>(group));
    // A negative slot is stopped before the cast, which would turn -1 into a huge index.
    Node* slotNode = groupNode && slot >= 0 ? groupNode->Child(static_cast<std::size_t>(slot)) : nullptr;
    if (!slotNode) throw std::out_of_range(fmt::format("furniture: the {} group has no slot {}", ToString(group), slot));
    return *slotNode;
}

void FurnitureCreate::M_Create(const SingleFurniture& order) {
    if (order.m_LevelId < 0) return;
    Node& slot = SlotOf(order.m_Type, order.m_Location);
    // Loaded before the slot is cleared, so a failed load leaves the old piece standing.
    const auto piece = m_loader->Load<Prefab>("resources://" + m_facade.M_ResNameOf(order.m_Type, order.m_LevelId));
    ClearSlot(slot);
    // Instantiating keeps the template's own position, rotation and scale.
    piece->Instantiate(slot.GetScene(), &slot);
}

void FurnitureCreate::M_InvokeCreate(const SingleFurniture& order) {
    if (order.m_LevelId < 0) return;
    m_sequences += m_scheduler.Start(M_InvokeCreateIE(order));
}

// The order is taken by value because the caller's object may be gone once the sequence resumes
// after a wait. With an old piece in the slot the new one appears after 0.8 + 0.25 = 1.05 s, in an
// empty slot after 0.8 s.
Sequence FurnitureCreate::M_InvokeCreateIE(SingleFurniture order) {
    Node& slot = SlotOf(order.m_Type, order.m_Location);
    const auto piece = m_loader->Load<Prefab>("resources://" + m_facade.M_ResNameOf(order.m_Type, order.m_LevelId));
    std::weak_ptr<const void> slotLife = slot.LifeToken();
    co_await m_scheduler.Wait(AppearDelay);
    // The slot may have been destroyed during the wait, so its token is tested before the
    // reference is used, here and after the second wait.
    if (slotLife.expired()) co_return;

    // Looked up only now, as the slot's piece may have changed during the wait.
    if (Node* old = PieceIn(slot)) {
        for (const auto& part : old->Children()) m_tweens.Scale(*part, 0.0f, ScaleTime);
        co_await m_scheduler.Wait(ScaleTime);
        if (slotLife.expired()) co_return;
    }
    // Clears the whole slot, not just the piece that shrank, so one placed during the shrinking
    // goes too.
    ClearSlot(slot);
    Node& fresh = piece->Instantiate(slot.GetScene(), &slot);
    const Vec3 templateScale = fresh.LocalScale();
    fresh.SetLocalScale(Vec3(0));
    // The parts start at zero and grow to a scale of 1, whatever scale the template gave them; the
    // piece itself keeps the template's.
    for (const auto& part : fresh.Children()) part->SetLocalScale(Vec3(0));
    fresh.SetLocalScale(templateScale);

    const auto effect = m_loader->Load<Prefab>("resources://" + std::string(EffectName));
    Scene& scene = slot.GetScene();
    for (const auto& part : fresh.Children()) {
        m_tweens.Scale(*part, 1.0f, ScaleTime);
        // The sparkle hangs under the idle room and only copies the part's position. As a child of
        // the slot it could be taken for a piece by PieceIn and ClearSlot.
        Node& puff = effect->Instantiate(scene, &m_stage.idleRoom);
        puff.SetPosition(part->Position());
        std::weak_ptr<const void> puffLife = puff.LifeToken();
        Node* puffNode = &puff;
        m_sequences += m_scheduler.After(EffectLife, [puffLife, puffNode, &scene] {
            // The token is tested first, because the raw pointer may only be followed while the
            // node lives.
            if (!puffLife.expired() && !puffNode->IsDestroyPending()) scene.Destroy(*puffNode);
        });
    }
    m_audio.PlaySound(UpgradeSound);
}
} // namespace atelier
