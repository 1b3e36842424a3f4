#pragma once
// The level builder's cutting operations (step codes "1" and "13"): build the cut's two timelines
// around the customer, dress the avatar copy like her, lay out the loose scissors, and after the
// cut rebuild her wearing the finished garment. The cutting step's Plug hook plugs it into LevelCreate
// for code "1".
#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/Disposable.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace atelier {
class AssetCache;
class AudioPlayer;
class CutStageObjects;
class EventBus;
class LevelCreate;
class LevelFacade;
class Material;
class ModelFacade;
class ModelView;
class Module_Effect;
class Node;
class PhysicsWorld;
class SequenceScheduler;
class TimeLineFacade;
class TimeLineObjIndex;
struct Module_LayerIndex;
struct PlayProcessState_CutSettings;

class CutTimeLineCreate final {
public:
    static constexpr const char* AvatarPrefix = "Clothes_TimeLine_Avatar_";
    static constexpr const char* CameraPrefix = "Clothes_TimeLine_Camera_";
    static constexpr const char* ScissorTemplate = "Scissor_1";

    CutTimeLineCreate(EventBus& bus, SequenceScheduler& scheduler, AssetCache& cache, PhysicsWorld& physics,
                      AudioPlayer& audio, LevelCreate& levelCreate, LevelFacade& levelFacade, ModelFacade& modelFacade,
                      TimeLineFacade& timeLineFacade, CutStageObjects& cutObjects,
                      Module_Effect& effect, const PlayProcessState_CutSettings& settings,
                      const Module_LayerIndex& layers);

    // While the customer walks in (frames with nothing else to do), the level's cut content is built,
    // so the frame the cut begins only instantiates it.
    void Prefetch();
    // Hides the customer and puts the avatar timeline, then the camera timeline, under the facade.
    void CreateCutTimeLine();
    // The camera timeline calls this while it sets itself up.
    void EndCreateCutTimeLine(TimeLineObjIndex& timeLineObjIndex);
    // A fresh loose pair of scissors under the tools' parent (the tools slide in).
    Node& CreateScissor();
    // After the cut: the customer again, wearing the finished garment, in her working pose.
    void TimeLineDestroy();


private:
    TimeLineObjIndex& M_createTimeLine(const std::string& name);
    int M_clothNumber() const;

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    PhysicsWorld& m_physics;
    AudioPlayer& m_audio;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    ModelFacade& m_modelFacade;
    TimeLineFacade& m_timeLineFacade;
    CutStageObjects& m_cutObjects;
    Module_Effect& m_effect;
    const PlayProcessState_CutSettings& m_settings;
    const Module_LayerIndex& m_layers;
    ResourceLoader m_loader;
    int m_prefetched = 0; // the garment whose templates m_loader holds ahead of its cut, or 0
    DisposableBag m_disposables;
    Disposable m_prefetchTimer;
    // Every paintable piece's material, in order (the level builder keeps the first).
    std::vector<std::shared_ptr<Material>> m_paintMaterials;
};
} // namespace atelier
