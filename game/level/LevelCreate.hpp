#pragma once
// Works out the current level's step list when a level is selected, and builds each step's scene
// objects when the step begins, then hands over to the step's play-process state.
//
// The step kinds bring their own builders: each step's code plugs them in here by step code
// (Plug("1", ...)), and the preliminary build before the customer walks in likewise
// (PlugPreBuild("9", ...)). The dispatch table itself (which codes exist, which read their targets
// and needs, which state follows, the log line) is the step-code table of the content.
// The constructor's parameters are complete types here because the service container injects them.
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/IPlayProcessSwitch.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class Material;
class Node;

class LevelCreate final : public IInitializable, public IDisposable {
public:
    // Receives the "+" fields of the step's entry (field 0 is the code).
    using Builder = std::function<void(const std::vector<std::string>& fields)>;

    static constexpr std::string_view ShowSound = "弹出_AudNor";
    static constexpr float ShowDuration = 0.1f;
    static constexpr float ShowHold = 0.31f;

    LevelCreate(EventBus& eventBus, Logger& log, SequenceScheduler& scheduler, TweenManager& tweens,
                AudioPlayer& audio, LevelFacade& levelFacade, RoomFacade& roomFacade, StageRigObjects& stage,
                IPlayProcessSwitch& playProcess);
    ~LevelCreate() override;

    // Subscribes to Event_AnalyseLevel (Analyze) and Event_Res_CreatePreModelEnter (preliminary build).
    void Initialize() override;
    void Dispose() override;

    // The builders of one step code, run by Create after the targets and needs were read (for the
    // codes that read them) and before the machine switches. A code that is no step, an empty
    // builder, or a code plugged twice throws std::invalid_argument naming the code.
    void Plug(std::string code, Builder builders);
    // What the preliminary build does for a level whose first step has this code ("9", "10").
    void PlugPreBuild(std::string code, Builder builder);
    bool IsPlugged(std::string_view code) const { return m_builders.count(std::string(code)) != 0; }

    // The step list of the level selected now: entries, AllStep, StepIndexes; NowStep back to 0;
    // the room of the first step.
    void Analyze();
    // Before the customer walks in: the fur of a level that starts with gluing or shaving.
    void M_createPreModelEnter();
    // Builds step NowStep and switches the machine to its state; nothing at step 0.
    void Create();
    // Field 1 into TargetIndexes and field 2 into NeedIndexes, both split at "_".
    void ResetTargetAndNeedIndex(const std::vector<std::string>& fields);
    // The tools slide in: the tools' parent to local x 1, next frame the pop sound and a 0.1 s slide
    // to x 0.
    void ControlObjShowEffect();

    const std::vector<std::string>& Steps() const { return _steps; }
    Node& ControlObjs() const { return _controlObjs; }
    Node& MainObjs() const { return _mainObjs; }
    // The cloth material taken when a cutting step is built; forgotten with every new level.
    const std::shared_ptr<Material>& NowMaterial() const { return _nowMaterial; }
    void SetNowMaterial(std::shared_ptr<Material> material) { _nowMaterial = std::move(material); }
    bool ClothBeCut() const { return _clothBeCut; }
    void SetClothBeCut(bool beCut) { _clothBeCut = beCut; }

private:
    EventBus& m_eventBus;
    Logger& m_log;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    AudioPlayer& m_audio;
    LevelFacade& m_levelFacade;
    RoomFacade& m_roomFacade;
    IPlayProcessSwitch& m_playProcess;
    Node& _controlObjs;
    Node& _mainObjs;

    std::vector<std::string> _steps;
    std::shared_ptr<Material> _nowMaterial;
    bool _clothBeCut = false;

    std::map<std::string, Builder> m_builders;
    std::map<std::string, Builder> m_preBuilders;
    std::set<std::string> m_missingPreBuildLogged;
    DisposableBag m_disposables;
    DisposableBag m_showEffect;
};
} // namespace atelier
