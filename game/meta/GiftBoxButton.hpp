#pragma once
// The view on one gift box of the one-of-three lottery. A box is closed, then chosen (for free, or
// for a rewarded advertisement once the first box is open), then opened: the lottery panel tells
// every box how many boxes are open after each opening, and a chosen box opens with what that
// count stands for — coins for the first and the third box, the lottery's object for the second
// (which then flies into the store). Its state only moves forward: Close, Half, Open.
#include "engine/flow/Disposable.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Sprite.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace atelier {
class AudioPlayer;
class Button;
class EventBus;
class Image;
class LevelFacade;
class Module_SpecialEvent;
class Node;
class SequenceScheduler;
class SpriteAtlas;
class Text;
class TweenManager;
class UnlockObjFacade;

class GiftBoxButton : public Component {
public:
    enum class OpenType { Close = 0, Half = 1, Open = 2 };
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* OpenSound = "家装升级物品出现_AudNor";
    static constexpr const char* AdLoadedSprite = "AdLoaded_4";
    static constexpr float AdsTurnPerFrame = -2.0f;
    // The store shows the won object this long after the box opened, so the pop is seen first.
    static constexpr float StoreDelay = 0.5f;

    struct Services {
        EventBus& bus;
        AudioPlayer& audio;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        LevelFacade& levelFacade;
        Module_SpecialEvent& specialEvent;
        UnlockObjFacade& unlockObjFacade;
        std::shared_ptr<const SpriteAtlas> atlas; // may be null: pictures stay empty
    };
    // The box's controls, made by the lottery panel's template.
    struct View {
        Button* m_ButtonOfStep1 = nullptr; // opens the box for free
        Button* m_ButtonOfStep2 = nullptr; // opens the box for an advertisement
        Node* m_ShowOfStep1 = nullptr;     // the closed box
        Node* m_ShowOfStep2 = nullptr;     // the opened box
        Node* m_ResultOfGetCoin = nullptr; // the coin prize; the won coins fly from here
        Image* m_ResultOfGetObj = nullptr; // the object prize
        Text* m_TextOfGetCoinNum = nullptr;
        Image* m_ImageOfLight = nullptr;      // a glow behind the box
        Image* m_ImageOfLoadingAds = nullptr; // the advertisement indicator
    };

    GiftBoxButton(Services services, View view);

    // The coins the box pays when it is the `openCount`-th opened, for the lottery's ordinal
    // `lotteryCount` (taken as at least 1): 200 + 100n for the first, 300 + 150n for the third, none
    // otherwise.
    static int CoinPrize(int openCount, int lotteryCount);

    // After every opening, with the number of boxes opened so far.
    void M_Refresh(int openCount);

    OpenType M_OpenType() const { return m_openType; }
    const View& M_View() const { return m_view; }
    bool IsWatchingAds() const { return m_watchingAds; }
    // The coins this box paid (0 when it paid none).
    int PaidCoins() const { return m_paidCoins; }
    // The copy of the object prize that the store borrows for its showcase; null until then.
    Node* PrizeCopy() const;

protected:
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void M_onFree();
    void M_onAds();
    void M_choose();
    void M_openWithCoin(int openCount);
    void M_openWithObj();
    void M_showOpened(bool coin);
    void M_startAdsWatch();
    void M_stopAdsWatch();
    Sprite M_sprite(std::string_view name) const;

    Services m_s;
    View m_view;
    OpenType m_openType = OpenType::Close;
    bool m_watchingAds = false;
    bool m_adLoaded = false;
    float m_adsAngle = 0;
    int m_paidCoins = 0;
    Node* m_prizeCopy = nullptr;
    std::weak_ptr<const void> m_prizeCopyLife;
    DisposableBag m_disposable;
};
} // namespace atelier
