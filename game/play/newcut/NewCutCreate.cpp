/*
 * Answers the level builder's call for code "13" by turning a garment's configuration into a
 * steerable cut. The handler first checks that the garment has timelines, then lets the cutting
 * step's builder make them, and only then calls CreateNewScissor, which empties the tools' parent
 * that builder has filled. The view made there calls back into EndCreateNewScissor during its
 * Setup, so the scissors model and its animator are in place before CreateNewScissor returns.
 */
#include "game/play/newcut/NewCutCreate.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/StepBuildError.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/play/newcut/NewScissorFacade.hpp"
#include "game/play/newcut/NewScissorView.hpp"
#include "game/settings/PlayProcessState_NewCutSettings.hpp"

#include <cstdlib>
#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace atelier {
NewCutCreate::NewCutCreate(AssetCache& cache, LevelCreate& levelCreate, LevelFacade& levelFacade, CutTimeLineCreate& cutTimeLine,
                           NewScissorFacade& facade, CutStageObjects& cutObjects, TimeLineFacade& timeLines,
                           const PlayProcessState_NewCutSettings& settings)
    : m_cache(cache), m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_cutTimeLine(cutTimeLine), m_facade(facade), m_cutObjects(cutObjects),
      m_timeLines(timeLines), m_settings(settings), m_loader(cache) {}

void NewCutCreate::Initialize() {
    // The plugged handler keeps a plain `this`, so this builder has to live as long as the level
    // builder may call the code.
    m_levelCreate.Plug("13", [this](const std::vector<std::string>&) {
        StepBuildError::Guard(m_levelFacade, m_levelCreate, [this] {
            // Said plainly rather than by the asset cache: the garment is the configuration's.
            const int garment = std::abs(m_levelFacade.NowLevelConfig().ClothIndex);
            // The sign of the index is dropped: -4 and 4 both ask for the prefix followed by "4".
            const std::string avatar = CutTimeLineCreate::AvatarPrefix + std::to_string(garment);
            if (!m_cache.HasBuilt<TimelineAsset>(avatar) && !m_cache.Database().Contains(avatar))
                throw std::invalid_argument(fmt::format("garment {} has no cutting timelines (\"{}\")", garment, avatar));
            m_cutTimeLine.CreateCutTimeLine();
            CreateNewScissor();
        });
    });
}

NewScissorView& NewCutCreate::CreateNewScissor() {
    m_levelCreate.ControlObjShowEffect();
    Node& tools = *m_cutObjects.toolsParent;
    Scene& scene = tools.GetScene();
    // Children already waiting for their destruction are passed over, so none is destroyed twice.
    for (const auto& child : tools.Children())
        if (!child->IsDestroyPending()) scene.Destroy(*child);
    // The loose pair the cut's builder laid out is gone with them; the camera timeline forgets it.
    if (TimeLineObjIndex* cam = m_timeLines.TimeLineObjIndexChoose(TimeLineType::Camera)) cam->ScissorsMoved = nullptr;
    auto prefab = m_loader.Load<Prefab>(std::string("resources://") + BaseTemplate);
    Node& root = prefab->Instantiate(scene, &tools);
    root.SetLocalPosition(Vec3(0));
    auto* view = root.GetComponent<NewScissorView>();
    if (!view) throw std::logic_error(std::string("newcut: template \"") + BaseTemplate + "\" has no NewScissorView");
    view->Setup(m_facade, m_settings, tools, [this](NewScissorView& v) { EndCreateNewScissor(v); });
    return *view;
}

// Needs mOnlyModel set; Setup throws before calling here if it is not.
void NewCutCreate::EndCreateNewScissor(NewScissorView& view) {
    Node& only = *view.mOnlyModel;
    // The old children go at once, not at a later point, because the loop below runs until the
    // child count reaches 0.
    Scene& scene = only.GetScene();
    while (only.ChildCount() > 0) scene.DestroyImmediate(*only.Child(only.ChildCount() - 1));
    auto prefab = m_loader.Load<Prefab>(std::string("resources://") + ScissorsTemplate);
    Node& model = prefab->Instantiate(scene, &only);
    model.SetLocalPosition(Vec3(0));
    // Cancels the turn inside the template: -90 here and +90 on its inner model add up to 0.
    model.SetLocalEulerDegrees(Vec3(0, -90, 0));
    model.SetLocalScale(Vec3(1));
    view.mAnimator = model.GetComponent<Animator>();
}
} // namespace atelier
