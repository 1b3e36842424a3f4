#pragma once
// The end of a day: "Day N" with its completed badge, a turning 3D coin jar in a turning light,
// gold glitter, and the day bonus, paid when the player watches a rewarded advertisement to the
// end. Either way the road goes on to the one-of-three lottery when it is due, else to the next
// level. The jar and the glitter are 3D, on the UI layer and the sorting layer the UI camera draws
// over the panels.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class EventBus;
class FadeGroup;
class Image;
class LevelFacade;
class LevelShowIndex;
class Module_SpecialEvent;
class SequenceScheduler;
class Text;
class TweenManager;
enum class AdState;

class UIDayRewardPanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* OpenSound = "存钱罐界面弹出_AudNor";
    static constexpr const char* CoinJarTemplate = "CoinJar";
    static constexpr const char* CoinEffectTemplate = "Effect_CoinEffect";
    static constexpr const char* ForwardSortingLayer = "UIForward";
    static constexpr int UiLayer = 5;
    static constexpr const char* AdsLoadingSprite = "AdsLoading";
    static constexpr const char* AdLoadedSprite = "AdLoaded_2";
    static constexpr float JarScale = 7000;
    static constexpr float EffectScale = 500;
    static constexpr float EffectShownScale = 0.7f;
    // Degrees per frame.
    static constexpr float LightTurn = 1;
    static constexpr float JarTurn = 1;
    static constexpr float AdsLoadingTurn = -2;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        LevelFacade& levelFacade;
        Module_SpecialEvent& specialEvent;
        // The day shown when the panel is opened without its data record.
        LevelShowIndex& levelShowIndex;
    };
    explicit UIDayRewardPanel(Services services);
    ~UIDayRewardPanel() override;

    // The coins a completed day is worth.
    static int DayBonus(int day) { return day * 30 + 360; }
    int m_Day() const { return m_day; }

    Text& Tex_Day() const { return *m_texDay; }
    Image& Img_Complete() const { return *m_imgComplete; }
    Node& CoinTitle() const { return *m_coinTitle; }
    Text& Tex_Coin() const { return *m_texCoin; }
    Image& Img_Light() const { return *m_imgLight; }
    Image& Img_CoinJar() const { return *m_imgCoinJar; }
    Node& Effect_Coin() const { return *m_effectCoin; }
    Node& CoinJar() const { return *m_coinJar; }
    Button& Btn_Get() const { return *m_btnGet; }
    Image& Img_AdsLoading() const { return *m_imgAdsLoading; }
    Button& Btn_Continue() const { return *m_btnContinue; }
    FadeGroup& CanvasGroup() const { return *_canvasGroup; }
    // The instances of the two templates for this opening (null before they are made).
    Node* CoinJarModel() const { return m_jarModel; }
    Node* CoinEffect() const { return m_effectModel; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnShow() override;
    void OnClose() override;

private:
    // Template (UIDayRewardPanelTemplate.cpp).
    void M_buildTemplate();
    Sprite M_sprite(const std::string& name) const;

    void M_initialise(int day);
    Node& M_instantiate(const char* name, Node& parent);
    void M_onGet();
    void M_onRewardAd(AdState state);
    void M_continue();
    void M_show3d(bool show);
    void M_hide(Node& node);
    void M_popIn(Node& node, float scale, float duration, bool outBack);
    void M_stop();

    Sequence RevealIE();
    Sequence TurnIE(Node& node, float degrees, Vec3 axis);

    Services m_s;
    PanelAtlas m_atlas;

    Text* m_texDay = nullptr;
    Image* m_imgComplete = nullptr;
    Node* m_coinTitle = nullptr;
    Text* m_texCoin = nullptr;
    Image* m_imgLight = nullptr;
    Image* m_imgCoinJar = nullptr;
    Node* m_effectCoin = nullptr;
    Node* m_coinJar = nullptr;
    Button* m_btnGet = nullptr;
    Image* m_imgAdsLoading = nullptr;
    Button* m_btnContinue = nullptr;
    FadeGroup* _canvasGroup = nullptr;

    Node* m_jarModel = nullptr;
    Node* m_effectModel = nullptr;
    int m_day = 0;
    bool m_adPending = false; // a rewarded advertisement was asked for and has not answered
    bool m_continued = false; // the road went on: nothing more is paid or published
    // Lives for one opening; the advertisement's callback holds it weakly, so an answer that comes
    // after the panel closed does nothing.
    std::shared_ptr<int> m_openToken;
    DisposableBag m_opening; // this opening's reveal and the turnings of the light and the jar
    DisposableBag m_adWatch; // the indicator's turning until an advertisement is loaded
};
} // namespace atelier
