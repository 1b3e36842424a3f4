#pragma once
// The catwalk's screen: the three poses of each turn (with the points each can earn), the score of
// the customer's pick, a score bubble over every model's head with its running total, hearts that
// fly into the heart icon, and after the last turn her rank and the Next button that ends the step.
// Groups slide in from the left and out to the right; a group sliding out takes no more touches.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class CatwalkFacade;
class EventBus;
class Image;
class Logger;
class Module_DataInGame;
class Module_Effect;
class PoseConfigRead;
class Random;
class ResourceLoader;
class SequenceScheduler;
class SpriteAtlas;
class Text;
class TweenManager;

// On each choice node: the pose number it stands for.
class CatwalkChooseButton : public Component {
public:
    int m_PoseIndex = 0;
};

class UICatwalkPanel : public Panel {
public:
    static constexpr float m_MoveSeconds = 0.5f;
    static constexpr float m_MoveEndX = 720.0f;
    static constexpr float objMaxScale = 1.1f;
    static constexpr const char* ScoreSound = "选择pose跑分_AudNor";
    static constexpr int HeartCount = 8;
    // Where a bubble floats over the followed face point.
    static constexpr Vec3 BubbleOffset{-0.12f, 0.4f, 0.0f};

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Logger& log;
        Random& random;
        CatwalkFacade& catwalkFacade;
        PoseConfigRead& poseConfigRead;
        Module_DataInGame& dataInGame;
        Module_Effect& effect;
        std::function<Vec2(const Vec3&)> worldToScreen; // the main camera, to screen pixels
    };
    explicit UICatwalkPanel(Services services);
    ~UICatwalkPanel() override;

    // The walk has ended: the first turn's choices slide in and the bubbles show.
    void FirstShow();
    // A choice was pressed: score the turn and play it out.
    void ChoosePose(int pose);

    Node& Ranking() const { return *m_ranking; }
    Image& RankingImage() const { return *m_rankingImage; }
    Node& Choose() const { return *m_choose; }
    Node& Score() const { return *m_score; }
    Button& NextButton() const { return *m_nextButton; }
    Node& FollowScore() const { return *m_followScore; }
    Button& ChoiceButton(int i) const { return *m_choices[static_cast<std::size_t>(i)]; }
    int ChoicePose(int i) const;
    Text& ChooseTitle() const { return *m_chooseTitle; }
    Text& ScoreTitle() const { return *m_scoreTitle; }
    Text& ScoreText() const { return *m_scoreText; }
    Node& Bubble(int i) const { return *m_bubbles[static_cast<std::size_t>(i)]; }
    Text& BubbleText(int i) const { return *m_bubbleTexts[static_cast<std::size_t>(i)]; }
    int ShownScore() const { return m_ShowScore.Value(); }
    const std::array<int, 3>& LastGains() const { return m_lastGains; }
    // A turn is being played out (from the pick to the next choices or the rank).
    bool TurnRunning() const { return m_turnRunning; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    void M_buildTemplate(); // UICatwalkPanelTemplate.cpp
    Sprite M_sprite(const std::string& name) const;
    void M_fillChoose();
    void M_transformEnter(Node& node);
    void M_transformOut(Node& node);
    void M_setTouchable(Node& node, bool on);
    void M_countTo(Observable<int>& value, int to, float seconds);
    void M_showRanking();
    Sequence TurnIE();
    Sequence PulseIE();
    Sequence HeartIE(Node& heart);
    Sequence FollowIE();

    Services m_s;
    std::unique_ptr<ResourceLoader> m_loader;
    std::shared_ptr<const SpriteAtlas> m_atlas;

    Node* m_ranking = nullptr;
    Image* m_rankingImage = nullptr;
    Text* m_rankingText = nullptr;
    Node* m_choose = nullptr;
    Text* m_chooseTitle = nullptr;
    std::array<Button*, 3> m_choices{};
    std::array<Image*, 3> m_choiceImages{};
    std::array<Text*, 3> m_choicePoints{};
    Node* m_score = nullptr;
    Text* m_scoreTitle = nullptr;
    Text* m_scoreText = nullptr;
    Button* m_nextButton = nullptr;
    Node* m_followScore = nullptr;
    std::array<Node*, 3> m_bubbles{};
    std::array<Text*, 3> m_bubbleTexts{};
    Node* m_allHeart = nullptr;
    Node* m_heartIcon = nullptr;

    Observable<int> m_ShowScore{0};
    std::array<std::unique_ptr<Observable<int>>, 3> m_bubbleScores;
    std::array<int, 3> m_lastGains{};
    bool m_turnRunning = false;
    bool m_picked = false;
    DisposableBag m_lifeBag;  // for the panel's whole life
    DisposableBag m_pulseBag; // the choice pulse while the group shows
};
} // namespace atelier
