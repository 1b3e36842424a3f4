/*
 * Runs the turns of the catwalk on screen. The facade's walk callback brings in the first three
 * cards; a pick fixes poses and scores at once, and a coroutine then reveals them step by step
 * before it brings back the cards or shows the rank and the next button. Groups slide in from one
 * side and out at the other, and take touches only between entering and leaving. Subscriptions
 * made at init last as long as the panel, while coroutines started during a show go into a bag for
 * that opening or into the pulse bag.
 */
#include "game/play/catwalk/UICatwalkPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/PoseConfigRead.hpp"
#include "game/play/catwalk/CatwalkFacade.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace atelier {
UICatwalkPanel::UICatwalkPanel(Services services) : m_s(std::move(services)) {
    for (auto& s : m_bubbleScores) s = std::make_unique<Observable<int>>(0);
}

UICatwalkPanel::~UICatwalkPanel() {
    m_pulseBag.Clear();
    m_lifeBag.Clear();
}

// An atlas that is missing or lacks the name gives an empty sprite, not an error.
Sprite UICatwalkPanel::M_sprite(const std::string& name) const {
    return m_atlas && m_atlas->Contains(name) ? m_atlas->Get(name) : Sprite{};
}

// The pose number is kept on the card's own component, where M_fillChoose writes it each turn; the
// click handlers and the autoplay both read it from there.
int UICatwalkPanel::ChoicePose(int i) const {
    return m_choices[static_cast<std::size_t>(i)]->GetNode().GetComponent<CatwalkChooseButton>()->m_PoseIndex;
}

void UICatwalkPanel::OnInit() {
    SpriteAtlas::EnsureAssetKind(m_s.cache);
    m_loader = std::make_unique<ResourceLoader>(m_s.cache);
    m_atlas = m_loader->Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    M_buildTemplate();
    // M_setTouchable does nothing on a node without a FadeGroup, so each sliding group must have
    // one before the first show.
    for (Node* group : {m_ranking, m_choose, m_score, &m_nextButton->GetNode()})
        if (!group->GetComponent<FadeGroup>()) group->AddComponent<FadeGroup>(1.0f);
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        Node& node = m_choices[i]->GetNode();
        if (!node.GetComponent<CatwalkChooseButton>()) node.AddComponent<CatwalkChooseButton>();
        // The pose is read at the moment of the click, so this one subscription serves all turns
        // although the cards change.
        m_lifeBag += m_choices[i]->OnClick([this, i] { ChoosePose(ChoicePose(static_cast<int>(i))); });
    }
    for (std::size_t i = 0; i < m_bubbleScores.size(); ++i)
        m_lifeBag += m_bubbleScores[i]->Subscribe([this, i](const int& v) { m_bubbleTexts[i]->SetText(std::to_string(v)); });
    m_lifeBag += m_ShowScore.Subscribe([this](const int& v) { m_scoreText->SetText(fmt::format("+{}", v)); });
    m_lifeBag += m_nextButton->OnClick([this] {
        // Touches go off first, so a second tap during the close cannot complete the step twice.
        M_setTouchable(m_nextButton->GetNode(), false);
        m_s.catwalkFacade.CatwalkDestroy();
        m_s.dataInGame.StepComplete().SetValue(true);
        // Listeners of the completed step may already have closed the panel, so it is asked again
        // before closing.
        if (IsOpen()) CloseSelf();
    });
}

void UICatwalkPanel::OnOpen(const std::any&) {
    for (Node* group : {m_ranking, m_choose, m_score, &m_nextButton->GetNode()}) group->SetActive(false);
    m_followScore->SetActive(false);
    for (int i = 0; i < HeartCount; ++i) m_allHeart->Child(static_cast<std::size_t>(i))->SetActive(false);
    // Both flags are reset here because a turn cut off by closing never reaches the line that
    // clears m_turnRunning, and the cards would then refuse every pick.
    m_turnRunning = false;
    m_picked = false;
    m_ShowScore.SetValue(0);
    // The facade starts the first turn when the walk is over; a show without its panel has no turn.
    m_s.catwalkFacade.m_OnWalkEnded = [this] {
        if (IsOpen()) FirstShow();
    };
}

void UICatwalkPanel::OnClose() {
    m_pulseBag.Clear();
    // The callback captures this panel, so the facade must not keep it once the panel is closed.
    m_s.catwalkFacade.m_OnWalkEnded = nullptr;
    for (Node* group : {m_ranking, m_choose, m_score, &m_nextButton->GetNode()}) m_s.tweens.Kill(group);
}

void UICatwalkPanel::FirstShow() {
    M_fillChoose();
    M_transformEnter(*m_choose);
    m_followScore->SetActive(true);
    for (auto& s : m_bubbleScores) s->SetValue(0);
    // The texts are written directly as well, so they read 0 whether or not setting an unchanged
    // value notifies its subscribers.
    for (Text* t : m_bubbleTexts) t->SetText("0");
    OpenBag() += m_s.scheduler.Start(FollowIE());
}

// Takes poses and title from the facade's current turn, so m_NowStep must already have moved on
// when this is called between turns.
void UICatwalkPanel::M_fillChoose() {
    const auto& poses = m_s.catwalkFacade.TurnPoses();
    m_chooseTitle->SetText(m_s.catwalkFacade.GetTitle());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        m_choiceImages[i]->SetSprite(M_sprite(fmt::format("CatwalkPose_{}", poses[i])));
        m_choices[i]->GetNode().GetComponent<CatwalkChooseButton>()->m_PoseIndex = poses[i];
        m_choicePoints[i]->SetText(fmt::format("up to {}", m_s.poseConfigRead.PoseAt(poses[i]).m_Max));
    }
    // Allows a pick again. Until the cards slide in, m_turnRunning and the blocked touches still
    // hold it back.
    m_picked = false;
}

void UICatwalkPanel::M_setTouchable(Node& node, bool on) {
    if (auto* g = node.GetComponent<FadeGroup>()) {
        g->SetBlocksRaycasts(on);
        g->SetInteractable(on);
    }
}

// Puts the group at -m_MoveEndX and slides it to x 0. The old tween is ended first, or it would
// drag the group away from its new start.
void UICatwalkPanel::M_transformEnter(Node& node) {
    m_s.tweens.Kill(&node);
    Vec3 p = node.LocalPosition();
    node.SetLocalPosition(Vec3(-m_MoveEndX, p.y, p.z));
    M_setTouchable(node, true);
    node.SetActive(true);
    m_s.tweens.LocalMoveX(node, 0.0f, m_MoveSeconds);
    // Only the card group pulses. The bag is emptied first so that two pulse loops never run on
    // the same cards.
    if (&node == m_choose) {
        m_pulseBag.Clear();
        m_pulseBag += m_s.scheduler.Start(PulseIE());
    }
}

void UICatwalkPanel::M_transformOut(Node& node) {
    M_setTouchable(node, false);
    if (&node == m_choose) m_pulseBag.Clear();
    m_s.tweens.Kill(&node);
    m_s.tweens.LocalMoveX(node, m_MoveEndX, m_MoveSeconds);
    Node* n = &node;
    // The group is hidden when its slide ends. It must not enter again within m_MoveSeconds, or
    // this timer would hide it on screen; TurnIE keeps to that by bringing in a different group
    // each time.
    OpenBag() += m_s.scheduler.After(m_MoveSeconds, [n] { n->SetActive(false); });
}

// Counts a shown number up to its target at an even pace. The observable is held by plain pointer
// and must outlive the tween.
void UICatwalkPanel::M_countTo(Observable<int>& value, int to, float seconds) {
    Observable<int>* v = &value;
    const float from = static_cast<float>(value.Value());
    // The exact value lives in a shared float, since the observable holds whole numbers and would
    // lose the fraction between frames.
    auto shown = std::make_shared<float>(from);
    m_s.tweens.To([shown] { return *shown; },
                  [v, shown](float x) {
                      *shown = x;
                      // Rounded to the nearest number for display: 41.6 shows as 42.
                      v->SetValue(static_cast<int>(std::lround(x)));
                  },
                  static_cast<float>(to), seconds)
        .SetEase(Ease::Linear);
}

void UICatwalkPanel::ChoosePose(int pose) {
    // One pick a turn: the group stops taking touches in the same frame.
    if (m_picked || m_turnRunning) return;
    m_picked = true;
    m_turnRunning = true;
    M_setTouchable(*m_choose, false);
    CatwalkFacade& f = m_s.catwalkFacade;
    // Poses and scores are settled here, before any animation: ChangePose reads m_PoseIndex, and
    // TurnIE only reveals the results.
    f.m_PoseIndex[0] = pose;
    f.m_PoseIndex[1] = f.GetRandomPose();
    f.m_PoseIndex[2] = f.GetRandomPose();
    // Elements of a braced list are evaluated from left to right, so the customer's draw comes
    // before those of the two rivals.
    m_lastGains = {f.GetPlayerRandomScore(pose), f.GetNonPlayerRandomScore(f.m_PoseIndex[1]),
                   f.GetNonPlayerRandomScore(f.m_PoseIndex[2])};
    // Gains add to the running totals: 120 with a gain of 35 becomes 155.
    for (std::size_t i = 0; i < m_lastGains.size(); ++i) f.m_Score[i] += m_lastGains[i];
    f.ChangePose();
    OpenBag() += m_s.scheduler.Start(TurnIE());
}

// Plays out a turn in three waits of one second each. Tweens and hearts run alongside and are not
// awaited, so changing a wait shifts what overlaps.
Sequence UICatwalkPanel::TurnIE() {
    CatwalkFacade& f = m_s.catwalkFacade;
    // 1. The customer's gain of this turn.
    m_scoreTitle->SetText(f.GetTitle());
    m_ShowScore.SetValue(0);
    // The two-second count spans the first two waits and ends about when the podiums start to
    // rise.
    M_countTo(m_ShowScore, m_lastGains[0], 2.0f);
    M_transformOut(*m_choose);
    // The score group enters only when the cards have finished leaving, so the two do not cross.
    OpenBag() += m_s.scheduler.After(m_MoveSeconds, [this] { M_transformEnter(*m_score); });
    m_s.audio.PlaySound(ScoreSound);
    co_await m_s.scheduler.Wait(1.0f);
    // 2. The audience's hearts.
    for (const auto& heart : m_allHeart->Children()) OpenBag() += m_s.scheduler.Start(HeartIE(*heart));
    // A heart needs at most 0.5 + 0.3 + 1.0 = 1.8 seconds, which fits in the two seconds left of
    // the turn, so the hearts are free again for the next one.
    co_await m_s.scheduler.Wait(1.0f);
    // 3. Podiums and totals.
    f.RefreshShow();
    // Each total counts on from the value it shows to the new sum, not from 0.
    for (std::size_t i = 0; i < m_bubbleScores.size(); ++i) M_countTo(*m_bubbleScores[i], f.m_Score[i], 1.0f);
    // The trace keeps every turn: what was struck, what it earned, where the podiums went.
    m_s.log.Info(fmt::format("catwalk turn {}: poses {} {} {}, gains {} {} {}, scores {} {} {}, podiums {:.3f} {:.3f} {:.3f}",
                             f.m_NowStep, f.m_PoseIndex[0], f.m_PoseIndex[1], f.m_PoseIndex[2], m_lastGains[0], m_lastGains[1],
                             m_lastGains[2], f.m_Score[0], f.m_Score[1], f.m_Score[2], f.m_MoveY[0], f.m_MoveY[1], f.m_MoveY[2]));
    co_await m_s.scheduler.Wait(1.0f);
    // 4. The next turn, or the rank and the way on.
    f.m_NowStep += 1;
    // After the second of two turns m_NowStep is 3, which is past m_AllStep, so the rank follows.
    if (f.AllPoseComplete()) {
        M_showRanking();
        M_transformOut(*m_score);
        OpenBag() += m_s.scheduler.After(m_MoveSeconds, [this] { M_transformEnter(m_nextButton->GetNode()); });
    } else {
        M_fillChoose();
        M_transformOut(*m_score);
        OpenBag() += m_s.scheduler.After(m_MoveSeconds, [this] { M_transformEnter(*m_choose); });
    }
    // Cleared only after the next step is set up. After the last turn m_picked stays true, so no
    // further pick gets through.
    m_turnRunning = false;
}

void UICatwalkPanel::M_showRanking() {
    if (Node* effect = m_s.effect.Create(EffectType::Success, 0.0f)) {
        std::vector<ParticleSystem*> systems;
        effect->GetComponentsInChildren(systems, true);
        for (ParticleSystem* p : systems) p->Play();
    }
    // The rank and the end animation use the final totals, so this must not run before the last
    // gains are added.
    const int rank = m_s.catwalkFacade.GetPlayerRanking();
    m_rankingImage->SetSprite(M_sprite(fmt::format("CatwalkRank{}", rank)));
    // The empty first entry lets the rank serve as the index directly, from 1 to 3.
    static const char* words[] = {"", "You won!", "2nd place!", "3rd place!"};
    m_rankingText->SetText(words[std::clamp(rank, 1, 3)]);
    M_transformEnter(*m_ranking);
    m_s.catwalkFacade.PlayEndAnimation();
    m_s.log.Info(fmt::format("catwalk rank {} (winner: model {})", rank, m_s.catwalkFacade.Winner()));
}

// Draws the eye to one card at a time, in turn, and never ends by itself; clearing m_pulseBag
// stops it.
Sequence UICatwalkPanel::PulseIE() {
    int next = 0;
    while (true) {
        Node& node = m_choices[static_cast<std::size_t>(next)]->GetNode();
        next = (next + 1) % static_cast<int>(m_choices.size());
        const Vec3 start(1);
        const Vec3 big(objMaxScale, objMaxScale, 1);
        node.SetLocalScale(start);
        co_await m_s.scheduler.NextFrame();
        for (int k = 0; k < 2; ++k) {
            m_s.tweens.Scale(node, big, 0.2f);
            co_await m_s.scheduler.Wait(0.2f);
            m_s.tweens.Scale(node, start, 0.2f);
            co_await m_s.scheduler.Wait(0.1f);
        }
        // Rounds a card's share up to one second: two beats of 0.2 + 0.1 take 0.6, and the single
        // frame above counts as a sixtieth, which leaves about 0.38.
        co_await m_s.scheduler.Wait(1.0f - 0.6f - 1.0f / 60.0f);
    }
}

// Each heart waits up to half a second, so that they do not burst out together, then jumps from
// the centre to a random spot and flies to the icon.
Sequence UICatwalkPanel::HeartIE(Node& heart) {
    co_await m_s.scheduler.Wait(m_s.random.Range(0.0f, 0.5f));
    heart.SetLocalPosition(Vec3(0));
    heart.SetLocalScale(Vec3(1));
    heart.SetActive(true);
    const Vec3 jump(static_cast<float>(m_s.random.Range(-200, 200)), static_cast<float>(m_s.random.Range(-300, 300)), 0);
    m_s.tweens.LocalMove(heart, jump, 0.1f);
    co_await m_s.scheduler.Wait(m_s.random.Range(0.1f, 0.3f));
    const float d = m_s.random.Range(0.5f, 1.0f);
    // The jump is ended before the flight starts, so that two tweens do not move the heart at
    // once.
    m_s.tweens.Kill(&heart);
    m_s.tweens.Move(heart, m_heartIcon->Position(), d);
    // The wait is as long as the flight, so the vibration and the icon's beat come as the heart
    // lands.
    co_await m_s.scheduler.Wait(d);
    m_s.bus.Publish(Event_PlayVibration{HapticTypes::LightImpact});
    heart.SetActive(false);
    // The icon beats as each heart lands.
    m_s.tweens.Kill(m_heartIcon);
    // Starts each beat from full size, even if another heart landed while the icon was still
    // shrinking.
    m_heartIcon->SetLocalScale(Vec3(1.25f));
    m_s.tweens.Scale(*m_heartIcon, 1.0f, 0.15f);
}

// Keeps a score bubble over each model's head for as long as the panel's show lasts, looking the
// model up afresh every frame.
Sequence UICatwalkPanel::FollowIE() {
    while (true) {
        // After the frame's animation, so a bubble sits over the head as it is drawn.
        co_await m_s.scheduler.WaitEndOfFrame();
        for (int i = 0; i < CatwalkFacade::ModelCount; ++i) {
            Node& bubble = *m_bubbles[static_cast<std::size_t>(i)];
            Node* model = m_s.catwalkFacade.Model(i);
            const ModelView* view = model ? model->GetComponent<ModelView>() : nullptr;
            Node* face = view && view->M_Model ? view->M_Model->m_FacePoint : nullptr;
            // A model that is gone or has no face point loses its bubble for this frame only; the
            // bubble returns if a later lookup succeeds.
            if (!face) {
                bubble.SetActive(false);
                continue;
            }
            bubble.SetActive(true);
            // Without a projection function the bubble stays visible where it is.
            if (!m_s.worldToScreen) continue;
            // The offset is added in world space, before the projection, so the gap above the head
            // shrinks with distance as the model does.
            const Vec2 screen = m_s.worldToScreen(face->Position() + BubbleOffset);
            Vec3 ui(0);
            Manager().GetCanvas().ScreenToWorldInRect(RootRect(), screen, ui);
            bubble.SetPosition(ui);
        }
        // Carries the loop into the next frame, so the bubbles are placed once a frame.
        co_await m_s.scheduler.NextFrame();
    }
}
} // namespace atelier
