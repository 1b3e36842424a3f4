#include "game/play/makeup/MakeupStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/StepEntry.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/makeup/MakeupAssets.hpp"
#include "game/play/makeup/MakeupAutoplay.hpp"
#include "game/play/makeup/PlayProcessState_Makeup.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"

namespace atelier {
namespace {
// The level builder's makeup operation: she is shown again (a cut before may have hidden her
// behind its copy) and the tools of the step before are cleared away. After a step played at a
// table of the shop (the nails) she still stands in the shop; the accessories are chosen with the
// stage's camera on her, so she steps onto the stage first.
void BuildMakeup(ModelFacade& models, StageRigObjects& stage, const GameMainSettings& heights) {
    if (ModelView* view = models.GetView(0); view && view->M_SelfTransform) view->M_SelfTransform->SetActive(true);
    Vec3 spot = stage.modelAnchor.Position();
    spot.y = heights.GameBasePos_Y;
    stage.modelAnchor.SetPosition(spot);
    Node& tools = stage.controlObjs;
    for (const auto& child : tools.Children())
        if (!child->IsDestroyPending()) tools.GetScene().Destroy(*child);
}
} // namespace

StepDescriptor MakeupStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("4");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.Row = PlayingPanelRow::Makeup;
    d.NextButton = false;
    d.SettingsKey = "Makeup";
    d.RegisterAssets = RegisterMakeupAssets;
    d.Plug = [](Container& c, LevelCreate& levelCreate) {
        ModelFacade& models = c.Resolve<ModelFacade>();
        StageRigObjects& stage = c.Resolve<StageRigObjects>();
        const GameMainSettings& heights = c.Resolve<GameMainSettings>();
        levelCreate.Plug("4", [&models, &stage, &heights](const std::vector<std::string>&) { BuildMakeup(models, stage, heights); });
    };
    d.WantedNames = [](const SingleLevel&, const std::vector<std::string>& fields, StepAssetNames& names) {
        if (fields.size() < 3) return;
        try {
            for (int need : ParseIndexList(fields[2], "need")) names.Templates.push_back(MakeupAssets::Prefix + std::to_string(need));
        } catch (const StepListError&) {
            // A malformed list is reported by the step-list check.
        }
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> { return c.Instantiate<PlayProcessState_Makeup>(); };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        return MakeupAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.app.Panels(), ctx.main.Resolve<Module_DataInGame>());
    };
    return d;
}
} // namespace atelier
