#pragma once
// The catwalk's builder (step code "14"): reads the entry into the catwalk facade, makes the runway
// ready, brings the two rivals onto it beside the customer at the start of the runway, and starts
// the walk. The level builder then switches the machine to the catwalk state.
#include "engine/flow/EventBus.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/catwalk/CatwalkFacade.hpp"
#include "game/presentation/ModelFacade.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class CatwalkCreate final : public IInitializable {
public:
    static constexpr int CustomerSlot = 0;
    static constexpr int Rival1Slot = 4;
    static constexpr int Rival2Slot = 5;

    CatwalkCreate(EventBus& bus, LevelCreate& levelCreate, LevelFacade& levelFacade, ModelFacade& modelFacade,
                  CatwalkFacade& catwalkFacade);

    // Plugs the builder into the level builder.
    void Initialize() override;

    // The whole entry, "14+9_10+5_2_4|9_6_8|14_12_13".
    void CreateCatwalk(std::string_view token);
    void SetCatwalkModel();

private:
    EventBus& m_bus;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    ModelFacade& m_modelFacade;
    CatwalkFacade& m_catwalkFacade;
};
} // namespace atelier
