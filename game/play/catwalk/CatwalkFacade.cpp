/*
 * Holds the state of one catwalk show and moves its models through it. An entry is parsed into
 * rivals and turns, Init clears the scores and finds the view, and Play walks the models to the
 * end point and then calls back to the panel. The panel writes the poses and scores of a turn into
 * the public fields and calls ChangePose and RefreshShow to show them. Timed work runs in
 * coroutines held by the facade, and models are looked up again after a wait because their nodes
 * can go at any time.
 */
#include "game/play/catwalk/CatwalkFacade.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/ModelAnimator.hpp"
#include "game/rooms/CatwalkCameraAnimator.hpp"
#include "game/rooms/CatwalkView.hpp"

#include <fmt/format.h>

#include <algorithm>

#include <stdexcept>
#include <vector>

namespace atelier {
namespace {
// Empty parts are kept, so the result has at least one element: "5||7" cut at '|' gives three
// parts and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find(by, start);
        parts.emplace_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + 1;
    }
}

// Accepts a text only if stoi uses all of it: "12" passes, while "12x" stops after two of three
// characters and is refused. Empty and overflowing texts make stoi throw, and they end in the same
// error, which names the whole entry.
int Number(const std::string& text, std::string_view token, const char* what) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw std::invalid_argument(fmt::format("catwalk: {} '{}' in the step entry '{}' is not a number", what, text, token));
    return value;
}
} // namespace

CatwalkFacade::CatwalkFacade(SequenceScheduler& scheduler, TweenManager& tweens, Random& random,
                             PoseConfigRead& poseConfigRead, GameMainSettings& gameMainSettings, RoomFacade& roomFacade,
                             ModelFacade& modelFacade)
    : m_scheduler(scheduler), m_tweens(tweens), m_random(random), m_poseConfigRead(poseConfigRead),
      m_gameMainSettings(gameMainSettings), m_roomFacade(roomFacade), m_modelFacade(modelFacade) {}

CatwalkFacade::~CatwalkFacade() { m_sequences.Clear(); }

CatwalkFacade::Entry CatwalkFacade::ParseEntry(std::string_view token) {
    const std::vector<std::string> parts = Split(token, '+');
    // Parts after the third are ignored.
    if (parts.size() < 3) throw std::invalid_argument(fmt::format("catwalk: the step entry '{}' needs code+rivals+turns", token));
    Entry entry;
    const std::vector<std::string> rivals = Split(parts[1], '_');
    if (rivals.size() != entry.rivals.size())
        throw std::invalid_argument(fmt::format("catwalk: the step entry '{}' names {} rivals, not 2", token, rivals.size()));
    for (std::size_t i = 0; i < rivals.size(); ++i) entry.rivals[i] = Number(rivals[i], token, "rival");
    const std::vector<std::string> turns = Split(parts[2], '|');
    // Only the upper limit needs a check, because Split returns at least one part. An empty turn
    // list becomes one turn with one empty pose and fails the pose count below.
    if (turns.size() > static_cast<std::size_t>(MaxTurns))
        throw std::invalid_argument(fmt::format("catwalk: the step entry '{}' has {} turns (1 to 3)", token, turns.size()));
    for (std::size_t t = 0; t < turns.size(); ++t) {
        const std::vector<std::string> poses = Split(turns[t], '_');
        if (poses.size() != static_cast<std::size_t>(ChoicesPerTurn))
            throw std::invalid_argument(fmt::format("catwalk: turn {} of the step entry '{}' has {} poses, not 3", t + 1, token, poses.size()));
        for (std::size_t j = 0; j < poses.size(); ++j) entry.poses[t][j] = Number(poses[j], token, "pose");
    }
    entry.turns = static_cast<int>(turns.size());
    return entry;
}

void CatwalkFacade::AnalyseDataStr(std::string_view token) {
    // Parsed into a local first, so an entry that throws leaves the fields of the last show as
    // they were.
    const Entry entry = ParseEntry(token);
    m_ModelIndex = entry.rivals;
    m_Poses = entry.poses;
    // Turns count from 1, and the show is complete once m_NowStep passes m_AllStep: with two
    // turns, when it reaches 3.
    m_NowStep = 1;
    m_AllStep = entry.turns;
}

void CatwalkFacade::Init() {
    Node* room = m_roomFacade.Catwalk();
    if (!room) room = &m_roomFacade.CatwalkRoom();
    m_CatwalkView = room->GetComponent<CatwalkView>();
    if (!m_CatwalkView) m_CatwalkView = room->GetComponentInChildren<CatwalkView>(true);
    if (!m_CatwalkView) throw std::logic_error("catwalk: no CatwalkView under the catwalk room (is the template \"Catwalk\" built?)");
    m_CatwalkView->GetNode().SetActive(true);
    m_CatwalkView->ResetShow();
    // Cleared for each show, since the scores are running totals. The turn counters are set by
    // AnalyseDataStr, not here.
    m_Score = {};
    m_PoseIndex = {};
    m_MoveY = {};
}

void CatwalkFacade::Play() { m_sequences += m_scheduler.Start(PlayIE()); }

Sequence CatwalkFacade::PlayIE() {
    co_await m_scheduler.Wait(0.1f);
    if (m_CatwalkView) m_CatwalkView->CameraAnimator().Play();
    // Read once, so all three models walk to the same z whatever their x.
    const float endZ = m_CatwalkView ? m_CatwalkView->EndPoint().Position().z : 0.0f;
    for (int i = 0; i < ModelCount; ++i) {
        Node* model = Model(i);
        if (!model) continue;
        m_tweens.MoveZ(*model, endZ, m_MoveSeconds).SetEase(Ease::Linear);
        if (ModelAnimator* a = AnimatorOf(i)) a->PlayCatwalkWalk();
    }
    // Waits exactly as long as the linear move lasts, so the models change to idle when they
    // arrive and do not walk on the spot.
    co_await m_scheduler.Wait(m_MoveSeconds);
    for (int i = 0; i < ModelCount; ++i)
        if (ModelAnimator* a = AnimatorOf(i)) a->PlayCatwalkIdle();
    // The callback is looked up only now, about five seconds after Play, so the panel can set it
    // after the walk has begun. If it is empty, no turn starts.
    if (m_OnWalkEnded) m_OnWalkEnded();
}

const std::array<int, CatwalkFacade::ChoicesPerTurn>& CatwalkFacade::TurnPoses() const {
    // The clamp keeps the index inside the array after the last turn: when m_NowStep has gone from
    // 3 to 4, the index stays 2.
    const int t = std::clamp(m_NowStep, 1, MaxTurns) - 1;
    return m_Poses[static_cast<std::size_t>(t)];
}

// The limits are inclusive at the top: 5 is tasteful, 6 to 10 lovely, 11 to 15 sexy, and 16 or
// more xxx.
std::string CatwalkFacade::TitleOf(int p) {
    if (p < 6) return "tasteful";
    if (p <= 10) return "lovely";
    if (p <= 15) return "sexy";
    return "xxx";
}

std::string CatwalkFacade::GetTitle() const { return TitleOf(TurnPoses()[0]); }

// The integer range leaves out its upper bound, so the index is 0, 1 or 2. Draws are independent,
// and both rivals may strike the same pose.
int CatwalkFacade::GetRandomPose() { return TurnPoses()[static_cast<std::size_t>(m_random.Range(0, ChoicesPerTurn))]; }

int CatwalkFacade::GetPlayerRandomScore(int pose) { return PlayerScore(m_random, m_poseConfigRead.PoseAt(pose)); }

// Halving is an integer division: a draw of 31 earns a rival 15.
int CatwalkFacade::GetNonPlayerRandomScore(int pose) { return NonPlayerScore(m_random, m_poseConfigRead.PoseAt(pose)); }

// A weak life token is stored beside each pointer, because the pointer alone cannot tell that its
// node has been destroyed.
void CatwalkFacade::SetModels(const std::array<Node*, ModelCount>& models) {
    m_Model = models;
    for (std::size_t i = 0; i < models.size(); ++i)
        m_modelLife[i] = models[i] ? models[i]->LifeToken() : std::weak_ptr<const void>{};
}

// The index must be 0 to 2. Ask here rather than reading m_Model directly, since only this lookup
// checks the life token before it returns the pointer.
Node* CatwalkFacade::Model(int model) const {
    const auto k = static_cast<std::size_t>(model);
    return m_Model[k] && !m_modelLife[k].expired() ? m_Model[k] : nullptr;
}

ModelAnimator* CatwalkFacade::AnimatorOf(int model) const {
    Node* node = Model(model);
    return node ? node->GetComponentInChildren<ModelAnimator>(true) : nullptr;
}

void CatwalkFacade::ChangePose() {
    for (int i = 0; i < ModelCount; ++i) {
        ModelAnimator* a = AnimatorOf(i);
        if (!a) continue;
        // Pose numbers start at 1 and the animator's values at 0, so pose 5 is passed as 4. The
        // caller must have filled m_PoseIndex for the turn.
        const float v = static_cast<float>(m_PoseIndex[static_cast<std::size_t>(i)] - 1);
        if (m_NowStep == 1) {
            a->SetCatwalkPoseFloat(v);
            a->PlayCatwalkPose1();
        } else {
            // Out of the last pose first, then into the new one.
            a->PlayCatwalkPose2();
            m_sequences += m_scheduler.Start(SecondPoseIE(i, v));
        }
    }
}

// Takes the model's index and not its animator, so that a model destroyed during the delay is
// found to be gone instead of being used.
Sequence CatwalkFacade::SecondPoseIE(int model, float value) {
    co_await m_scheduler.Wait(SecondPoseDelay);
    if (ModelAnimator* a = AnimatorOf(model)) {
        a->SetCatwalkPoseFloat(value);
        a->PlayCatwalkPose1();
    }
}

void CatwalkFacade::RefreshShow() {
    for (int i = 0; i < ModelCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The height follows the running total, not the gain of the turn: a score of 500 gives 500
        // / 1000 * 0.4 = 0.2.
        m_MoveY[k] = PodiumHeightOf(m_Score[k]);
        if (m_CatwalkView) {
            Node& podium = *m_CatwalkView->Podiums()[k];
            // Ends a rise that is still under way, so that two tweens do not pull the podium to
            // different heights.
            m_tweens.Kill(&podium);
            m_tweens.LocalMoveY(podium, m_MoveY[k], m_MoveYSeconds);
        }
        // The model gets the same rise and the same duration as its podium, added to the runway's
        // base height, which keeps the two together.
        if (Node* model = Model(static_cast<int>(k))) m_tweens.MoveY(*model, m_gameMainSettings.CatwalkBasePos_Y + m_MoveY[k], m_MoveYSeconds);
    }
}

int CatwalkFacade::RankingOf(const std::array<int, ModelCount>& scores) {
    // A tie leaves the customer ahead.
    int rank = 1;
    // Scores of 300, 420 and 300 give rank 2, as only the first rival is strictly ahead.
    for (int i = 1; i < ModelCount; ++i) rank += scores[static_cast<std::size_t>(i)] > scores[0] ? 1 : 0;
    return rank;
}

int CatwalkFacade::WinnerOf(const std::array<int, ModelCount>& scores) {
    // Strictly higher to take the lead: ties stay with the earlier model, all zeros with the customer.
    int winner = 0;
    // Scores of 40, 70 and 70 give model 1. The strict comparison matches the one in RankingOf, so
    // model 0 wins exactly when the customer's rank is 1.
    for (int i = 1; i < ModelCount; ++i)
        if (scores[static_cast<std::size_t>(i)] > scores[static_cast<std::size_t>(winner)]) winner = i;
    return winner;
}

int CatwalkFacade::GetPlayerRanking() const { return RankingOf(m_Score); }

int CatwalkFacade::Winner() const { return WinnerOf(m_Score); }

void CatwalkFacade::PlayEndAnimation() {
    const int winner = Winner();
    for (int i = 0; i < ModelCount; ++i)
        if (ModelAnimator* a = AnimatorOf(i)) i == winner ? a->PlayCatwalkWin() : a->PlayCatwalkLose();
}

// The coroutine belongs to the facade and not to the panel, which closes in the same click that
// calls this.
void CatwalkFacade::CatwalkDestroy() { m_sequences += m_scheduler.Start(DestroyIE()); }

Sequence CatwalkFacade::DestroyIE() {
    co_await m_scheduler.Wait(DestroyDelay);
    for (int i = 1; i < ModelCount; ++i) {
        Node* rival = Model(i);
        // The slot is emptied before the node is destroyed, so later calls of Model find no rival
        // here.
        m_Model[static_cast<std::size_t>(i)] = nullptr;
        if (rival && !rival->IsDestroyPending()) {
            // Tweens are ended first, so that none goes on writing to a destroyed node.
            m_tweens.Kill(rival);
            rival->GetScene().Destroy(*rival);
        }
    }
    // The customer's node is kept and only moved back; any move still running would carry her away
    // again, so it is ended first.
    if (Node* customer = Model(0)) {
        m_tweens.Kill(customer);
        customer->SetLocalPosition(Vec3(0));
    }
}
} // namespace atelier
