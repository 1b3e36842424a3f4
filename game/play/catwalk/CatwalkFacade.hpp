#pragma once
// The catwalk's data, scoring and choreography. The finished customer and two rivals walk the
// runway; in each of up to three turns every model strikes a pose, the poses are scored from the
// pose score table (a rival gets half a draw, rounded down), and the podiums rise with the running
// scores. After the last turn the best model wins (ties go to the customer, then rival 1) and the
// customer's rank is 1 plus the rivals strictly ahead of her.
#include "engine/core/Random.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "game/content/PoseConfigRead.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace atelier {
class CatwalkView;
class ModelAnimator;
class Node;

class CatwalkFacade {
public:
    // A catwalk entry read: the rivals' character numbers and up to three turns of three poses.
    struct Entry {
        std::array<int, 2> rivals{};
        std::array<std::array<int, 3>, 3> poses{};
        int turns = 0;
    };
    static constexpr int ModelCount = 3;
    static constexpr int MaxTurns = 3;
    static constexpr int ChoicesPerTurn = 3;
    static constexpr float m_MoveSeconds = 5.0f;
    static constexpr int m_MaxScore = 1000;
    static constexpr float m_MoveYSeconds = 0.5f;
    // The podium of a model at the top score stands this high.
    static constexpr float PodiumRise = 0.4f;
    static constexpr float SecondPoseDelay = 0.3f;
    static constexpr float DestroyDelay = 1.0f;

    CatwalkFacade(SequenceScheduler& scheduler, TweenManager& tweens, Random& random, PoseConfigRead& poseConfigRead,
                  GameMainSettings& gameMainSettings, RoomFacade& roomFacade, ModelFacade& modelFacade);
    ~CatwalkFacade();

    std::array<Node*, ModelCount> m_Model{};
    std::array<int, ModelCount> m_Score{};
    std::array<int, ModelCount> m_PoseIndex{};
    CatwalkView* m_CatwalkView = nullptr;
    int m_NowStep = 1;
    int m_AllStep = 0;
    std::array<int, 2> m_ModelIndex{};
    std::array<std::array<int, ChoicesPerTurn>, MaxTurns> m_Poses{};
    std::array<float, ModelCount> m_MoveY{};
    // Told when the walk down the runway has ended: the panel's first turn.
    std::function<void()> m_OnWalkEnded;

    // The step's whole entry: "14+rival_rival+p_p_p|p_p_p|p_p_p". Throws naming the entry when it
    // has no rivals, more than three turns or a turn without exactly three poses.
    void AnalyseDataStr(std::string_view token);
    static Entry ParseEntry(std::string_view token);
    // The runway made ready: its view found and switched on, podiums down, scores at 0.
    void Init();
    // The walk down the runway, then the panel's first turn.
    void Play();

    // "tasteful", "lovely", "sexy" or "xxx", by the first pose of the current turn.
    std::string GetTitle() const;
    static std::string TitleOf(int firstPose);
    int GetRandomPose();
    int GetPlayerRandomScore(int pose);
    int GetNonPlayerRandomScore(int pose);
    // Every model strikes its pose of the turn.
    void ChangePose();
    // Podiums and models rise with the running scores.
    void RefreshShow();
    bool AllPoseComplete() const { return m_NowStep > m_AllStep; }
    int GetPlayerRanking() const;
    // The model that wins: the highest score, ties to the earlier model; nobody above 0: the customer.
    int Winner() const;
    void PlayEndAnimation();
    // A second later the rivals leave the stage and the customer is back at her spot.
    void CatwalkDestroy();

    // The runway models (customer, rival 1, rival 2); each is forgotten when its node goes.
    void SetModels(const std::array<Node*, ModelCount>& models);
    // A runway model that still exists, or null.
    Node* Model(int model) const;
    // The rules on their own, for any scores and draws.
    static int RankingOf(const std::array<int, ModelCount>& scores);
    static int WinnerOf(const std::array<int, ModelCount>& scores);
    static float PodiumHeightOf(int score) { return static_cast<float>(score) / static_cast<float>(m_MaxScore) * PodiumRise; }
    static int PlayerScore(Random& random, const SinglePoseValue& range) { return random.Range(range.m_Min, range.m_Max + 1); }
    static int NonPlayerScore(Random& random, const SinglePoseValue& range) { return PlayerScore(random, range) / 2; }

    // The body's animator of a runway model, or null.
    ModelAnimator* AnimatorOf(int model) const;
    // The three poses of the current turn.
    const std::array<int, ChoicesPerTurn>& TurnPoses() const;

private:
    Sequence PlayIE();
    Sequence SecondPoseIE(int model, float value);
    Sequence DestroyIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    Random& m_random;
    PoseConfigRead& m_poseConfigRead;
    GameMainSettings& m_gameMainSettings;
    RoomFacade& m_roomFacade;
    ModelFacade& m_modelFacade;
    std::array<std::weak_ptr<const void>, ModelCount> m_modelLife{};
    DisposableBag m_sequences;
};
} // namespace atelier
