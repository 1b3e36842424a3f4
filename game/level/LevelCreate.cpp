/*
 * Turns the selected level's step string into a list of entries and runs the builder plugged for a
 * step's code when that step is built. Analyze fills _steps and sets the counter in LevelFacade to
 * 0; Create later reads that counter, picks the entry and hands its fields to the builder before
 * the play-process machine changes state. Builders have to be plugged before Create reaches their
 * code, and Analyze has to run before either build path finds an entry. The target and need lists
 * live in LevelFacade, where the preliminary build and Create both write them.
 */
#include "game/level/LevelCreate.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "game/content/DecimalInt.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/content/StepEntry.hpp"
#include "game/level/IPlayProcessSwitch.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/types/events/Event_AnalyseLevel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"

#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace atelier {
namespace {
// Keeps empty fields and returns at least one element, so callers may use front() unchecked:
// "3+1_2+4" gives "3", "1_2" and "4", "3+" gives "3" and "", and an empty entry gives one empty
// field.
std::vector<std::string> SplitFields(std::string_view entry) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = entry.find('+', start);
        if (end == std::string_view::npos) {
            fields.emplace_back(entry.substr(start));
            return fields;
        }
        fields.emplace_back(entry.substr(start, end - start));
        start = end + 1;
    }
}

// Both plug methods call this first, so an unknown code throws before their maps are touched; the
// text in what tells the two apart in the message.
const StepCodeInfo& RequireStepCode(std::string_view code, std::string_view what) {
    const StepCodeInfo* info = StepCodeInfo::Find(code);
    if (!info) throw std::invalid_argument(fmt::format("level: {} for \"{}\", which is no step code", what, code));
    return *info;
}

std::string_view StateName(const StepCodeInfo& info) {
    return ToString(info.PlayProcessState);
}

// The pop of the tools: they stand at x 1 for one frame, then slide home while the sound plays.
Sequence ShowEffectIE(SequenceScheduler& scheduler, TweenManager& tweens, AudioPlayer& audio, Node& tools) {
    // ControlObjShowEffect sets x to 1 before starting this sequence, and the frame given up here
    // lets that position show before the slide begins.
    co_await scheduler.NextFrame();
    audio.PlaySound(LevelCreate::ShowSound);
    tweens.LocalMoveX(tools, 0.0f, LevelCreate::ShowDuration);
    // The slide is not awaited, so the 0.31 s hold covers its 0.1 s and keeps the sequence running
    // about 0.2 s longer.
    co_await scheduler.Wait(LevelCreate::ShowHold);
}
} // namespace

// Only references are kept, so the services and both stage nodes must outlive this object.
LevelCreate::LevelCreate(EventBus& eventBus, Logger& log, SequenceScheduler& scheduler, TweenManager& tweens,
                         AudioPlayer& audio, LevelFacade& levelFacade, RoomFacade& roomFacade,
                         StageRigObjects& stage, IPlayProcessSwitch& playProcess)
    : m_eventBus(eventBus), m_log(log), m_scheduler(scheduler), m_tweens(tweens), m_audio(audio),
      m_levelFacade(levelFacade), m_roomFacade(roomFacade), m_playProcess(playProcess),
      _controlObjs(stage.controlObjs), _mainObjs(stage.mainObjs) {}

LevelCreate::~LevelCreate() = default;

void LevelCreate::Initialize() {
    // Both handlers capture this, so the subscriptions go into the bag that Dispose clears.
    m_disposables += m_eventBus.Subscribe<Event_AnalyseLevel>([this](const Event_AnalyseLevel&) { Analyze(); });
    m_disposables += m_eventBus.Subscribe<Event_Res_CreatePreModelEnter>(
        [this](const Event_Res_CreatePreModelEnter&) { M_createPreModelEnter(); });
}

void LevelCreate::Dispose() {
    m_showEffect.Clear();
    m_disposables.Clear();
}

void LevelCreate::Plug(std::string code, Builder builders) {
    RequireStepCode(code, "builders plugged");
    if (!builders) throw std::invalid_argument(fmt::format("level: empty builders plugged for step code {}", code));
    // emplace would silently keep the first builder for a repeated code, so the duplicate is
    // turned into an error here.
    if (IsPlugged(code)) throw std::invalid_argument(fmt::format("level: step code {} already has its builders", code));
    m_builders.emplace(std::move(code), std::move(builders));
}

void LevelCreate::PlugPreBuild(std::string code, Builder builder) {
    const StepCodeInfo& info = RequireStepCode(code, "preliminary build plugged");
    // M_createPreModelEnter tests for the same field use, so a preliminary build plugged for
    // another kind of code would never run.
    if (info.Fields != StepFieldUse::TargetsAtPreBuild)
        throw std::invalid_argument(fmt::format("level: step code {} ({}) has no preliminary build", code, StateName(info)));
    if (!builder) throw std::invalid_argument(fmt::format("level: empty preliminary build plugged for step code {}", code));
    if (m_preBuilders.count(code))
        throw std::invalid_argument(fmt::format("level: step code {} already has its preliminary build", code));
    m_preBuilders.emplace(std::move(code), std::move(builder));
}

void LevelCreate::Analyze() {
    const SingleLevel& level = m_levelFacade.NowLevelConfig();
    std::vector<std::string> steps = SplitStepList(level.StepStr);
    std::vector<int> codes;
    codes.reserve(steps.size());
    // The codes are collected in locals first, so an entry that throws leaves the previous level's
    // steps, indexes and counter as they were.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string_view entry = steps[i];
        // Without a "+" find returns npos and substr takes the whole entry, so "7" and "7+1_2"
        // both give code 7.
        const std::optional<int> code = ParseDecimalInt(entry.substr(0, entry.find('+')));
        if (!code)
            throw StepListError(fmt::format("level: entry {} \"{}\" of \"{}\" has no numeric step code", i + 1, entry,
                                            level.StepStr));
        codes.push_back(*code);
    }

    _steps = std::move(steps);
    m_levelFacade.SetAllStep(static_cast<int>(_steps.size()));
    m_levelFacade.StepIndexes() = std::move(codes);
    _nowMaterial.reset();
    _clothBeCut = false;
    // At step 0 Create does nothing; LevelManager::GameStart moves the counter to 1.
    m_levelFacade.SetNowStep(0);
    // The first code is read back from the facade because codes was moved into it above.
    m_roomFacade.CreateRoom(m_levelFacade.StepIndexes().front());
}

void LevelCreate::M_createPreModelEnter() {
    if (_steps.empty()) return;
    const std::vector<std::string> fields = SplitFields(_steps.front());
    const StepCodeInfo* info = StepCodeInfo::Find(fields.front());
    // An unknown code is passed over quietly here; Create logs the error when it reaches the step.
    if (!info || info->Fields != StepFieldUse::TargetsAtPreBuild) return;
    auto plugged = m_preBuilders.find(fields.front());
    if (plugged == m_preBuilders.end()) {
        // The fur steps are not all built yet; say so once per code instead of every level.
        if (m_missingPreBuildLogged.insert(fields.front()).second)
            m_log.Warning(fmt::format("level: step code {} ({}) has no preliminary build yet; the customer comes without fur",
                                      fields.front(), StateName(*info)));
        return;
    }
    // Create fills the lists only for TargetsAndNeeds codes, so for these codes they must be
    // filled here, before the preliminary builder runs.
    ResetTargetAndNeedIndex(fields);
    plugged->second(fields);
}

void LevelCreate::Create() {
    const int step = m_levelFacade.NowStep();
    if (step == 0) return;
    if (step < 0 || step > static_cast<int>(_steps.size()))
        throw std::out_of_range(fmt::format("level: step {} of a level with {} steps", step, _steps.size()));

    // Steps count from 1 and the vector from 0, so step 1 reads _steps[0] and the last step equals
    // the size, which the range check above lets through.
    const std::vector<std::string> fields = SplitFields(_steps[static_cast<std::size_t>(step - 1)]);
    const std::string& code = fields.front();
    const StepCodeInfo* info = StepCodeInfo::Find(code);
    if (!info) {
        // Not a step: nothing is built and the machine stays in the state it is in.
        m_log.Error(fmt::format("level: step {} has code {}, which is no step; nothing built", step, code));
        return;
    }
    auto plugged = m_builders.find(code);
    // A known code without a builder is a setup error and throws, whereas a code missing from the
    // table is only logged.
    if (plugged == m_builders.end())
        throw std::logic_error(fmt::format("level: step code {} ({}) has no builder yet", code, StateName(*info)));

    m_log.Info(info->LogLine);
    // The builder may read the lists from the facade, so they are replaced before it runs; for
    // other codes they keep their earlier contents.
    if (info->Fields == StepFieldUse::TargetsAndNeeds) ResetTargetAndNeedIndex(fields);
    plugged->second(fields);
    // The switch comes last so that the new state finds its objects built; if the builder throws,
    // the machine keeps its state.
    m_playProcess.ChangeState(info->PlayProcessState);
}

// A missing field gives an empty list and does not keep the previous step's values: "3+1_2" sets
// the targets from "1_2" and empties the needs.
void LevelCreate::ResetTargetAndNeedIndex(const std::vector<std::string>& fields) {
    // Parsed before anything is cleared, so a bad entry leaves the previous lists intact.
    std::vector<int> targets = fields.size() > 1 ? ParseIndexList(fields[1], "target") : std::vector<int>{};
    std::vector<int> needs = fields.size() > 2 ? ParseIndexList(fields[2], "need") : std::vector<int>{};
    m_levelFacade.TargetIndexes() = std::move(targets);
    m_levelFacade.NeedIndexes() = std::move(needs);
}

void LevelCreate::ControlObjShowEffect() {
    // A new entrance replaces one still running, so two slides never fight over the tools.
    m_showEffect.Clear();
    // The slide runs in the tween manager, apart from the sequence, so clearing the sequence alone
    // would leave it moving the node.
    m_tweens.Kill(&_controlObjs);
    Vec3 position = _controlObjs.LocalPosition();
    position.x = 1.0f;
    _controlObjs.SetLocalPosition(position);
    // Keeping the handle in m_showEffect lets the next entrance or Dispose stop this one.
    m_showEffect += m_scheduler.Start(ShowEffectIE(m_scheduler, m_tweens, m_audio, _controlObjs), _controlObjs.LifeToken());
}
} // namespace atelier
