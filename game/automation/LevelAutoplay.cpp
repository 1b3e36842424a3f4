/*
 * Plays a level by watching the game's state and touching the screen. PlayIE runs three loops in
 * order: up to the start, through the steps, and through the offers after the level. In the first
 * and last, M_next picks a button from an ordered rule table and M_tapIE presses it; in the middle
 * one, StepIE looks up the player registered for the step's code. The subscription made in the
 * constructor feeds m_state and m_nextCustomer, which the loops poll. A loop that sees no progress
 * for StuckSeconds throws, and PlayIE turns the exception into the report's error.
 */
#include "game/automation/LevelAutoplay.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/types/PlayProcessStates.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace atelier {
namespace {
// Height of the screen in which press points are given; M_tapIE needs it to turn y around.
constexpr float ReferenceHeight = 1280.0f;
constexpr int TapFinger = 0;
// A button that changes nothing when pressed (an advertisement that never loads) is tried this often,
// then the autoplayer takes the other way out.
constexpr int PressesPerButton = 3;
// What a player does with each panel the flow shows, in order of preference: the accepting answer
// first under the accept policy. The ad panel's close button appears once the reward is earned.
struct Rule {
    std::string_view panel;
    std::string_view accept;
    std::string_view decline;
};
// The order of the rows is the order of preference. A panel has a second row where its preferred
// button may prove useless: once Btn_VIP_Start has been pressed three times, the next row closes
// the offer. Under decline both rows name the same button, so the second one changes nothing.
constexpr Rule BeforeLevel[] = {
    {"UIAdPanel", "Btn_AdClose", "Btn_AdClose"},
    {"UIGdprPanel", "Btn_GdprAccept", "Btn_GdprDecline"},
    {"UIStartPanel", "Btn_VIP_Start", "Btn_VIP_Close"},
    {"UIStartPanel", "Btn_VIP_Close", "Btn_VIP_Close"},
    {"UIStartPanel", "Btn_Start", "Btn_Start"},
};
constexpr Rule AfterLevel[] = {
    {"UIAdPanel", "Btn_AdClose", "Btn_AdClose"},
    {"UIGdprPanel", "Btn_GdprAccept", "Btn_GdprDecline"},
    {"UISuccessPanel", "Btn_Claim", "Btn_Claim"},
    {"UIUnlockPanel", "Btn_Get", "Btn_Lose"},
    {"UIUnlockPanel", "Btn_Lose", "Btn_Lose"},
    {"UIDayRewardPanel", "Btn_Get", "Btn_Continue"},
    {"UIDayRewardPanel", "Btn_Continue", "Btn_Continue"},
    {"UIStorePanel", "Btn_Close", "Btn_Close"},
    {"UIFurniturePanel", "Btn_Close", "Btn_Close"},
    // The lottery: the free box always; under accept the boxes behind an advertisement too.
    {"UILotteryPanel", "Btn_Open", "Btn_Open"},
    {"UILotteryPanel", "Btn_OpenAds", "Btn_Close"},
    {"UILotteryPanel", "Btn_Close", "Btn_Close"},
    // The salesman: spin the reel for an advertisement, or pass the offer by.
    {"UIModelsTakeObjPanel", "Btn_Get", "Btn_Lose"},
    {"UIModelsTakeObjPanel", "Btn_Lose", "Btn_Lose"},
};
} // namespace

struct LevelAutoplay::Choice {
    std::string panel;
    std::string button;
    Vec2 point{0}; // where a finger presses it, on the reference screen (origin top left)
};

// The handler captures this, so the object has to stay where it is while subscribed.
// NextLevelPart2 counts only after the claim button was chosen; the same state seen earlier in the
// level does not end it.
LevelAutoplay::LevelAutoplay(Application& app, std::function<Container*()> mainContainer, AutoplayPolicy policy)
    : m_app(app), m_mainContainer(std::move(mainContainer)), m_policy(policy) {
    m_watch += app.Bus().Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
        m_state = e._GameStateChange;
        if (m_claimed && e._GameStateChange == GameStateChange::NextLevelPart2) m_nextCustomer = true;
    });
}

LevelAutoplay::~LevelAutoplay() = default;

Container& LevelAutoplay::M_main() const {
    Container* c = m_mainContainer ? m_mainContainer() : nullptr;
    if (!c) throw std::runtime_error("autoplay-level: the main scene is not loaded");
    return *c;
}

Sequence LevelAutoplay::StepIE(Application& app, Container& main, std::string_view who) {
    auto& level = main.Resolve<LevelFacade>();
    auto& data = main.Resolve<Module_DataInGame>();
    const int step = data.Step();
    const auto& codes = level.StepIndexes();
    // Steps count from 1 and the list from 0: step 1 reads codes[0], and with four codes step 5 is
    // refused, as is step 0.
    if (step < 1 || step > static_cast<int>(codes.size()))
        throw std::runtime_error(fmt::format("{}: no step is being played (step {})", who, step));
    const int code = codes[static_cast<std::size_t>(step - 1)];
    const StepDescriptor* descriptor = main.Resolve<StepRegistry>().Find(code);
    if (!descriptor || !descriptor->Autoplay)
        throw std::runtime_error(fmt::format(
            "{}: step {} has code {} ({}), which the autoplayer cannot play: {}", who, step, code,
            StepCodeInfo::Find(std::to_string(code)) ? StepCodeInfo::Find(std::to_string(code))->Name : "no step",
            descriptor ? "the step has no built-in player" : "the step is not built yet"));
    return descriptor->Autoplay(StepAutoplayContext{app, main});
}

// An empty result means "nothing to press in this frame", not a failure. It covers three cases: no
// rule matches, the matching button was pressed a moment ago, or the next customer is already on
// the way. PlayIE then waits a frame and asks again.
std::optional<LevelAutoplay::Choice> LevelAutoplay::M_next(bool levelDone) const {
    const bool accept = m_policy == AutoplayPolicy::Accept;
    auto pressable = [&](std::string_view panel, std::string_view button) -> std::optional<Choice> {
        // The search goes by button name alone, and names such as Btn_Close and Btn_Get occur on
        // several panels. The panel is compared as well, so that a rule does not press another
        // panel's button.
        PressResult r = m_app.Panels().FindPressable(button);
        if (!r || !r.panel || r.panel->PanelName() != panel) return std::nullopt;
        return Choice{std::string(panel), std::string(button), r.point};
    };
    if (levelDone && m_nextCustomer) return std::nullopt;
    const auto rules = levelDone ? std::vector<Rule>(std::begin(AfterLevel), std::end(AfterLevel))
                                 : std::vector<Rule>(std::begin(BeforeLevel), std::end(BeforeLevel));
    for (const Rule& rule : rules) {
        const std::string_view button = accept ? rule.accept : rule.decline;
        const std::string key = std::string(rule.panel) + "/" + std::string(button);
        // Presses are counted over the whole level, and several advertisements may be shown in
        // that time, so their close button is exempt from the limit. For the others, a count of 3
        // makes the loop skip to the next rule.
        if (button != "Btn_AdClose") {
            auto it = m_presses.find(key);
            if (it != m_presses.end() && it->second >= PressesPerButton) continue;
        }
        if (auto c = pressable(rule.panel, button)) {
            // Pressed a moment ago: wait for it rather than take a way further down the list.
            auto last = m_lastPress.find(key);
            // With a gap of 1.3 s, a button pressed at 10.0 and found again at 11.0 is left alone,
            // and at 11.5 it is pressed again.
            if (last != m_lastPress.end() && m_app.GetTime().UnscaledTime() - last->second < RepeatPressGap) return std::nullopt;
            return c;
        }
    }
    return std::nullopt;
}

// The choice is held by reference across two frames, so the caller must keep it alive until the
// tap is over. The press is recorded before the touch, whether or not the button reacts.
Sequence LevelAutoplay::M_tapIE(const Choice& choice) {
    ++m_presses[choice.panel + "/" + choice.button];
    m_lastPress[choice.panel + "/" + choice.button] = m_app.GetTime().UnscaledTime();
    m_app.Log().Info(fmt::format("autoplay: {} {}", choice.panel, choice.button));
    // Touches are y up; the press point is given as on a screenshot.
    const Vec2 at(choice.point.x, ReferenceHeight - choice.point.y);
    m_app.GetInput().FingerDown(TapFinger, at);
    // Finger down and finger up fall in different frames, so the game sees a press and then a
    // release. The second wait lets it react before the caller looks for the next button.
    co_await m_app.Scheduler().NextFrame();
    m_app.GetInput().FingerUp(TapFinger, at);
    co_await m_app.Scheduler().NextFrame();
}

// Describes the standstill for an error message. It asks the callback itself instead of M_main,
// which would throw without a scene and hide the error being reported.
std::string LevelAutoplay::M_where() const {
    std::string panels;
    for (const Panel* p : m_app.Panels().OpenPanels()) panels += (panels.empty() ? "" : ", ") + p->PanelName();
    std::string where = fmt::format("open panels: {}", panels.empty() ? "none" : panels);
    if (m_state) where += fmt::format("; last game state {}", ToString(*m_state));
    if (Container* c = m_mainContainer ? m_mainContainer() : nullptr)
        where += fmt::format("; step {}", c->Resolve<Module_DataInGame>().Step());
    return where;
}

// The report is written by reference and must outlive the sequence. Standard exceptions end up in
// its error text, so callers have to check that instead of catching.
Sequence LevelAutoplay::PlayIE(LevelAutoplayReport& out) {
    out = {};
    // Everything that belongs to one level is reset, but m_state is kept. If the level was already
    // started before this call, the state is Start and the first loop is skipped.
    m_claimed = false;
    m_nextCustomer = false;
    m_presses.clear();
    m_lastPress.clear();
    SequenceScheduler& scheduler = m_app.Scheduler();
    const Time& time = m_app.GetTime();
    try {
        Container& main = M_main();
        auto& save = main.Resolve<Module_DataSave>();
        auto& data = main.Resolve<Module_DataInGame>();
        const int coinsBefore = save.Coin().Value();
        const double startTime = time.TimeSinceStart();
        out.level = save.Level().Value();

        // The start panel: answer a VIP offer, press Start.
        double since = time.UnscaledTime();
        while (m_state != GameStateChange::Start) {
            if (auto c = M_next(false)) {
                co_await M_tapIE(*c);
                // Each press restarts the clock, so the limit measures time without a press and
                // not the length of the whole phase.
                since = time.UnscaledTime();
                continue;
            }
            if (time.UnscaledTime() - since > StuckSeconds)
                throw std::runtime_error("no start button appeared (" + M_where() + ")");
            co_await scheduler.NextFrame();
        }

        // Read only after the start, when the VIP offer has been answered.
        out.vip = data.IsVip().Value();

        // The steps, each with its autoplayer, until the customer is finished.
        int played = 0;
        since = time.UnscaledTime();
        while (m_state != GameStateChange::Success) {
            const int step = data.Step();
            // A step is played once: its number must differ from the last one played and it must
            // not be complete yet. After its player returns, the loop waits for the number to
            // change or for Success.
            if (step >= 1 && step != played && !data.StepComplete().Value()) {
                played = step;
                ++out.steps;
                co_await StepIE(m_app, main, "autoplay-level");
                since = time.UnscaledTime();
                continue;
            }
            if (time.UnscaledTime() - since > StuckSeconds)
                throw std::runtime_error(fmt::format("the level did not go on after step {} ({})", played, M_where()));
            co_await scheduler.NextFrame();
        }

        // Claim, answer the offers, until the next customer's start button is shown.
        since = time.UnscaledTime();
        while (true) {
            // The event alone is not enough to finish. The level ends when a start button, plain
            // or VIP, can be pressed too, so the next PlayIE finds something to press.
            if (m_nextCustomer) {
                const bool shown = m_app.Panels().FindPressable("Btn_Start").Ok() ||
                                   m_app.Panels().FindPressable("Btn_VIP_Start").Ok();
                if (shown) break;
            }
            if (auto c = M_next(true)) {
                // Set before the tap, because the tap lets frames pass and the state change may
                // arrive during them.
                if (c->button == "Btn_Claim") m_claimed = true;
                co_await M_tapIE(*c);
                since = time.UnscaledTime();
                continue;
            }
            if (time.UnscaledTime() - since > StuckSeconds)
                throw std::runtime_error(fmt::format("the flow stopped after the level ({})", M_where()));
            co_await scheduler.NextFrame();
        }
        // Reached only on success: a failed level reports 0 coins and 0 seconds but keeps the
        // steps counted so far.
        out.coins = save.Coin().Value() - coinsBefore;
        out.seconds = time.TimeSinceStart() - startTime;
    } catch (const std::exception& e) {
        out.error = fmt::format("autoplay-level: level {}: {}", out.level, e.what());
    }
}

std::string LevelAutoplay::Line(const LevelAutoplayReport& r) {
    if (!r.error.empty()) return r.error;
    return fmt::format("level {}{}: {} step{}, {} coins, {:.1f} s", r.level, r.vip ? " (VIP)" : "", r.steps,
                       r.steps == 1 ? "" : "s", r.coins, r.seconds);
}
} // namespace atelier
