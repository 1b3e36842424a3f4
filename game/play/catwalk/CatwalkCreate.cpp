/*
 * Turns a catwalk step entry into a running show. A handler plugged in under the step code passes
 * the entry to the facade, which parses it and prepares the runway; the rivals are then requested
 * over the event bus, and the three model roots are placed and handed to the facade before the
 * walk starts.
 */
#include "game/play/catwalk/CatwalkCreate.hpp"

#include "engine/scene/Node.hpp"
#include "game/types/ModelIndex.hpp"
#include "game/rooms/CatwalkView.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"

#include <stdexcept>

namespace atelier {
CatwalkCreate::CatwalkCreate(EventBus& bus, LevelCreate& levelCreate, LevelFacade& levelFacade, ModelFacade& modelFacade,
                             CatwalkFacade& catwalkFacade)
    : m_bus(bus), m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_modelFacade(modelFacade),
      m_catwalkFacade(catwalkFacade) {}

void CatwalkCreate::Initialize() {
    m_levelCreate.Plug("14", [this](const std::vector<std::string>& fields) {
        std::string token;
        // The facade parses the entry as one string, so the fields are joined again: 14, 9_10 and
        // 5_2_4 become 14+9_10+5_2_4.
        for (const std::string& f : fields) token += (token.empty() ? "" : "+") + f;
        CreateCatwalk(token);
    });
}

void CatwalkCreate::CreateCatwalk(std::string_view token) {
    // The order matters: parsing sets the rival numbers and Init the view that SetCatwalkModel
    // reads, and Play moves the models it stores. A malformed entry throws here, before the runway
    // is touched.
    m_catwalkFacade.AnalyseDataStr(token);
    m_catwalkFacade.Init();
    SetCatwalkModel();
    m_catwalkFacade.Play();
}

void CatwalkCreate::SetCatwalkModel() {
    const int cloth = m_levelFacade.NowLevelConfig().ClothIndex;
    const auto rival = [&](int characterIndex, int slot, bool undone) {
        const CharacterLooks looks = m_levelFacade.M_CharacterConfigUseCharacterIndex(characterIndex);
        ModelIndex index;
        index.m_ClothIndex = cloth;
        index.m_BodySkinIndex = looks.Skin;
        index.m_FaceSkinIndex = looks.Skin;
        index.m_HairIndex = looks.Hair;
        index.m_EyesIndex = looks.Eyes;
        index.m_Target = slot;
        index.m_Undone = undone;
        m_bus.Publish(Event_Res_CreateModel{index});
    };
    rival(m_catwalkFacade.m_ModelIndex[0], Rival1Slot, false);
    rival(m_catwalkFacade.m_ModelIndex[1], Rival2Slot, true);

    // The roots are read straight after the two events, so the rivals must be assembled by the
    // time Publish returns.
    std::array<Node*, CatwalkFacade::ModelCount> models{m_modelFacade.GetRoot(CustomerSlot), m_modelFacade.GetRoot(Rival1Slot),
                                                        m_modelFacade.GetRoot(Rival2Slot)};
    for (Node* m : models)
        if (!m) throw std::logic_error("catwalk: a runway model was not assembled (slots 0, 4 and 5)");
    m_catwalkFacade.SetModels(models);
    const Vec3 s = m_catwalkFacade.m_CatwalkView->StartPoint().Position();
    const float d = m_catwalkFacade.m_CatwalkView->ModelSpacing();
    // The customer stands in the middle: a start x of 2 and a spacing of 1.5 give 2, 0.5 and 3.5.
    const float xs[CatwalkFacade::ModelCount] = {s.x, s.x - d, s.x + d};
    for (int i = 0; i < CatwalkFacade::ModelCount; ++i) {
        Node& m = *models[static_cast<std::size_t>(i)];
        m.SetLocalPosition(Vec3(xs[i], 0, s.z));
        // Down the runway, towards the audience and the camera.
        m.SetLocalEulerDegrees(Vec3(0, 180, 0));
    }
}
} // namespace atelier
