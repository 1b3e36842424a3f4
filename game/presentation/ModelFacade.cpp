/*
 * Keeps track of which character stands in which slot, without owning any of them. SetView stores
 * the view's address with its life token, and the getters check the range through M_slot and the
 * token through M_live before they hand anything out. Once Initialize has subscribed, a disuse
 * event shifts a character into slot 1.
 */
#include "game/presentation/ModelFacade.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/scene/Node.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_Res_DisuseModelView.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
ModelFacade::ModelFacade(EventBus& eventBus) : m_eventBus(eventBus) {}

void ModelFacade::Initialize() {
    m_disuse = m_eventBus.Subscribe<Event_Res_DisuseModelView>(
        [this](const Event_Res_DisuseModelView& e) { M_disuseView(e.m_ViewIndex); });
}

const ModelFacade::Slot& ModelFacade::M_slot(int index) const {
    if (index < 0 || index >= SlotCount)
        throw std::out_of_range(fmt::format("ModelFacade: slot {} is outside the {} character slots (0 to {})", index,
                                            SlotCount, SlotCount - 1));
    return m_Views[static_cast<std::size_t>(index)];
}

// The stored pointer is not reset when a character is destroyed, so the token decides whether it
// may still be used; the null test covers empty slots.
bool ModelFacade::M_live(const Slot& slot) const { return slot.view && !slot.life.expired(); }

ModelView* ModelFacade::GetView(int index) const {
    const Slot& slot = M_slot(index);
    return M_live(slot) ? slot.view : nullptr;
}

ModelView& ModelFacade::RequireView(int index) const {
    ModelView* view = GetView(index);
    if (!view) throw std::logic_error(fmt::format("ModelFacade: slot {} holds no character", index));
    return *view;
}

Node* ModelFacade::GetRoot(int index) const {
    ModelView* view = GetView(index);
    return view ? &view->GetNode() : nullptr;
}

std::optional<ModelIndex> ModelFacade::GetModelIndex(int index) const {
    const Slot& slot = M_slot(index);
    if (!M_live(slot)) return std::nullopt;
    return slot.madeFrom;
}

void ModelFacade::SetView(int index, ModelView& view, const ModelIndex& madeFrom) {
    M_slot(index); // the guard
    m_Views[static_cast<std::size_t>(index)] = Slot{&view, view.LifeToken(), madeFrom};
}

void ModelFacade::M_disuseView(int index) {
    // Checked before slot 1 is written, so a bad index throws with both slots unchanged.
    M_slot(index);
    // Copy first: disusing slot 1 itself must end with slot 1 empty.
    m_Views[1] = m_Views[static_cast<std::size_t>(index)];
    // After index 2, slot 1 holds what slot 2 held and slot 2 is empty. Disusing an empty slot
    // empties slot 1 too.
    m_Views[static_cast<std::size_t>(index)] = Slot{};
}

nlohmann::json ModelFacade::SlotsSnapshot() const {
    nlohmann::json slots = nlohmann::json::array();
    for (const Slot& slot : m_Views) {
        if (!M_live(slot)) {
            // The null keeps each array position equal to its slot number.
            slots.push_back(nullptr);
            continue;
        }
        slots.push_back({{"root", slot.view->GetNode().Name()},
                         {"cloth", slot.madeFrom.m_ClothIndex},
                         {"undone", slot.madeFrom.m_Undone}});
    }
    return slots;
}
} // namespace atelier
