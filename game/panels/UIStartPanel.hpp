#pragma once
// The screen between levels: the day and the player's place in it, the order card above the
// customer's head, the store, furniture and settings buttons, and — once the customer stands on
// the stage — the Start button or, for a VIP customer, the VIP offer paid by a rewarded
// advertisement. Pressing Start begins the level; the UI direction opens and closes the panel.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Ease.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <functional>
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
class Module_DataInGame;
class Module_DataSave;
class SequenceScheduler;
class Text;
class TweenManager;
enum class AdState;

class UIStartPanel : public Panel {
public:
    // The scene's main camera: a world point to a screen point (pixels, origin top-left).
    using WorldToScreen = std::function<Vec2(const Vec3& world)>;

    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* PassedDotSprite = "已通关卡-图标";
    static constexpr const char* IdleDotSprite = "LevelDot_Idle";
    static constexpr const char* AdLoadedSprite = "AdLoaded_1";
    static constexpr const char* AdLoadingSprite = "AdsLoading";
    // Just above the customer's head when she stands in the shop.
    static constexpr Vec3 TargetWorldPoint{0, 101.8f, 0};
    // Degrees per frame of the waiting indicator (clockwise on screen).
    static constexpr float LoadingTurnPerFrame = -2;
    static constexpr float VipCloseDelay = 2;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Module_DataSave& dataSave;
        LevelShowIndex& levelShowIndex;
        LevelFacade& levelFacade;
        Module_DataInGame& dataInGame;
        WorldToScreen mainCamera;
    };
    explicit UIStartPanel(Services services);
    ~UIStartPanel() override;

    // Called by the UI direction when a normal customer is due: the level display fades in.
    void ShowLevel();
    // The furniture room covers the shop: the panel fades out and stops taking touches, and back.
    void M_hidePanel();
    void M_hide2ShowPanel();

    Button& Btn_Settings() const { return *m_btnSettings; }
    Button& Btn_Start() const { return *m_btnStart; }
    Image& Img_LevelBg() const { return *m_imgLevelBg; }
    Node& Group() const { return *m_group; }
    Text& Level_Now() const { return *m_levelNow; }
    Text& Level_Next() const { return *m_levelNext; }
    Node& Target() const { return *m_target; }
    Button& Btn_VIP_Start() const { return *m_btnVipStart; }
    Image& Img_AdsLoading() const { return *m_imgAdsLoading; }
    Button& Btn_VIP_Close() const { return *m_btnVipClose; }
    Button& Btn_Furniture() const { return *m_btnFurniture; }
    Button& Btn_Store() const { return *m_btnStore; }

    FadeGroup& MainCanvasGroup() const { return *m_mainCanvasGroup; }
    FadeGroup& LevelCanvasGroup() const { return *_levelCanvasGroup; }
    float startXPosWithStoreButton() const { return m_startXPosWithStoreButton; }
    float startXPosWithFurnitureButton() const { return m_startXPosWithFurnitureButton; }
    float buttonMoveDistance() const { return m_buttonMoveDistance; }
    float buttonPopTime() const { return m_buttonPopTime; }
    // Whether the waiting indicator is turning (an advertisement is being waited for).
    bool IsLoadingTurning() const { return m_loadingRotatedisposable.Count() > 0; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    // Template (UIStartPanelTemplate.cpp).
    void M_buildTemplate();
    Node& M_addLevelDot(Node& group);

    void M_wireOpenButtons();
    void M_press(Button& button, std::function<void()> action, DisposableBag& bag);
    void M_onVipAd(AdState state);
    void M_outVipLevel();
    void ShowStartButton();
    void M_stopLoadingTurn();
    void M_fadeLevel(float to, float duration, float delay);
    void M_hideForOpening(Node& node);
    Vec3 M_toPanelPlane(const Vec3& world) const;
    Sprite M_sprite(const std::string& name) const;

    Sequence BuildLevelIE();
    Sequence ShowTargetIE();
    Sequence PopIE(Node& node, float delay, Ease ease);
    Sequence LoadingTurnIE();

    Services m_s;
    PanelAtlas m_atlas;
    // Callbacks handed to the advertising side check this before touching the panel.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    Button* m_btnSettings = nullptr;
    Button* m_btnStart = nullptr;
    Image* m_imgLevelBg = nullptr;
    Node* m_group = nullptr;
    Text* m_levelNow = nullptr;
    Text* m_levelNext = nullptr;
    Node* m_target = nullptr;
    Button* m_btnVipStart = nullptr;
    Image* m_imgAdsLoading = nullptr;
    Button* m_btnVipClose = nullptr;
    Button* m_btnFurniture = nullptr;
    Button* m_btnStore = nullptr;

    FadeGroup* m_mainCanvasGroup = nullptr;
    FadeGroup* _levelCanvasGroup = nullptr;
    DisposableBag m_loadingRotatedisposable;
    float m_startXPosWithStoreButton = 0;
    float m_startXPosWithFurnitureButton = 0;
    float m_buttonMoveDistance = 300;
    float m_buttonPopTime = 0.3f;

    DisposableBag m_lifeBag;     // initialisation to destruction
    DisposableBag m_openBag;     // Start and VIP buttons and the level display, per opening
    DisposableBag m_revealBag;   // the reveal's pops, until the next opening or closing
    DisposableBag m_vipCloseBag; // the close button's late pop; a declined offer cancels it
};
} // namespace atelier
