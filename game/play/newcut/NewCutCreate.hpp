#pragma once
// The level builder's free-cutting operations (step code "13"): the cut's timelines as the cutting
// step builds them, then the player's steered scissors in place of the loose pair.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/di/IInitializable.hpp"

namespace atelier {
class AssetCache;
class CutStageObjects;
class CutTimeLineCreate;
class LevelCreate;
class LevelFacade;
class NewScissorFacade;
class NewScissorView;
class Node;
class TimeLineFacade;
struct PlayProcessState_NewCutSettings;

class NewCutCreate final : public IInitializable {
public:
    static constexpr const char* BaseTemplate = "NewScissor_Base";
    static constexpr const char* ScissorsTemplate = "NewScissor_1";

    NewCutCreate(AssetCache& cache, LevelCreate& levelCreate, LevelFacade& levelFacade, CutTimeLineCreate& cutTimeLine,
                 NewScissorFacade& facade, CutStageObjects& cutObjects, TimeLineFacade& timeLines,
                 const PlayProcessState_NewCutSettings& settings);

    // Plugs code "13": CreateCutTimeLine, then CreateNewScissor.
    void Initialize() override;

    // The tools slide in; whatever stood in the tools' parent (the loose scissors) goes; the
    // steered assembly is made there.
    NewScissorView& CreateNewScissor();
    // The view calls this while it sets itself up: the scissors model goes into mOnlyModel.
    void EndCreateNewScissor(NewScissorView& view);

private:
    AssetCache& m_cache;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    CutTimeLineCreate& m_cutTimeLine;
    NewScissorFacade& m_facade;
    CutStageObjects& m_cutObjects;
    TimeLineFacade& m_timeLines;
    const PlayProcessState_NewCutSettings& m_settings;
    ResourceLoader m_loader;
};
} // namespace atelier
