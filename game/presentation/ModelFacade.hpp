#pragma once
// The characters on the stage, in six numbered slots: 0 the customer of the current level, 1 the
// one most recently retired from 0 or 2, 2 the salesman, 3 the one the cutting step leaves behind,
// 4 and 5 the two catwalk rivals. The model builder fills a slot; Event_Res_DisuseModelView moves a
// character to slot 1. A slot only refers to its character: the stage direction walks characters
// off and destroys them, and a slot whose character was destroyed reads as empty.
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/types/ModelIndex.hpp"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace atelier {
class ModelView;
class Node;

class ModelFacade final : public IInitializable {
public:
    static constexpr int SlotCount = 6;

    explicit ModelFacade(EventBus& eventBus);

    // Subscribes to Event_Res_DisuseModelView.
    void Initialize() override;

    // Every index outside 0..5 throws std::out_of_range naming it.
    // The slot's character, or null when the slot is empty or its character was destroyed.
    ModelView* GetView(int index) const;
    // The same, throwing std::logic_error naming the slot when there is none.
    ModelView& RequireView(int index) const;
    // The root node of the slot's character, or null.
    Node* GetRoot(int index) const;
    // What the slot's character was assembled from, while it is there.
    std::optional<ModelIndex> GetModelIndex(int index) const;

    // Puts a character into a slot; whatever the slot held is only forgotten, not destroyed.
    void SetView(int index, ModelView& view, const ModelIndex& madeFrom);

    // For the automation snapshot: six entries, null or {root, cloth, undone}.
    nlohmann::json SlotsSnapshot() const;

private:
    struct Slot {
        ModelView* view = nullptr;
        std::weak_ptr<const void> life; // the view's: expires when the character is destroyed
        ModelIndex madeFrom;
    };

    // Slot 1 takes the character of slot `index`, then slot `index` is emptied.
    void M_disuseView(int index);
    const Slot& M_slot(int index) const;
    bool M_live(const Slot& slot) const;

    EventBus& m_eventBus;
    std::array<Slot, SlotCount> m_Views{};
    Disposable m_disuse;
};
} // namespace atelier
