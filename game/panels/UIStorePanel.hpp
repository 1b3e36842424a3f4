#pragma once
// The player's collection: five category tabs (tools, paint colours, brush textures, pearls, nail
// textures) over a grid of the owned objects of the chosen one, in the order gained, and locked
// frames for the rest. Opened empty-handed from the start panel, or with a newly won object that
// flies from the sending panel into the first free place of its category; then the store cannot
// be used and closes by itself, and calls the sender back.
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/types/SingleUnlockObj.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class EventBus;
class FadeGroup;
class Image;
class Logger;
class Module_IdConvertResName;
class SequenceScheduler;
class StoreFacade;
class TweenManager;

class UIStorePanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* FlySound = "物品弹出飞向仓库_AudNor";
    static constexpr const char* UnlockSound = "仓库物品解锁_AudNor";
    static constexpr const char* LockedFrame = "未解锁底框";
    static constexpr const char* TabPressed = "StoreCategoriesButton_Press";
    static constexpr const char* TabIdle = "StoreCategoriesButton_Idle";
    static constexpr int CategoryCount = 5;
    // Places in the grid: more than any category can own, so an arriving object always has one.
    static constexpr int PlaceColumns = 4;
    static constexpr int PlaceRows = 5;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Logger& log;
        StoreFacade& storeFacade;
        Module_IdConvertResName& idConvertResName;
    };
    explicit UIStorePanel(Services services);
    ~UIStorePanel() override;

    // The tab of an id: "4" tools 0 … "8" nail textures 4; -1 for any other category.
    static int CategoryIndexOf(std::string_view id);

    Button& Btn_Close() const { return *m_btnClose; }
    Node& Main() const { return *m_main; }
    Node& Genres_Back() const { return *m_genresBack; }
    Node& Genres_Forward() const { return *m_genresForward; }
    // Btn_Tools, Btn_PaintColor, Btn_BrushTexture, Btn_Pearl, Btn_NailTexture.
    Button& Tab(int index) const { return *m_tabs.at(static_cast<std::size_t>(index)); }
    Node& Details() const { return *m_details; }
    Node& FlyParent() const { return *m_flyParent; }
    // The picture of grid place i (the place's child 0).
    Image& PictureOfPlace(int index) const;

    int indexOfNowCategories() const { return m_indexOfNowCategories; }
    float startYOfMainPanel() const { return m_startYOfMainPanel; }
    float moveDistanceOfMainPanel() const { return m_moveDistanceOfMainPanel; }
    FadeGroup& canvasGroupOfAllPanel() const { return *m_canvasGroupOfAllPanel; }
    FadeGroup& canvasGroupOfMain() const { return *m_canvasGroupOfMain; }
    // Whether the store takes touches (off during a showcase and while closing).
    bool InputOn() const;

    // A tab was chosen (as its button does).
    void M_ChooseCategory(int index);
    // Closes the store with its slide and fade (as Btn_Close does).
    void M_ClosePanel();

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    void M_buildTemplate(); // UIStorePanelTemplate.cpp
    Node& M_addPlace(Node& grid, int index);
    Sprite M_sprite(const std::string& name) const;
    std::vector<std::string> M_ownedIds(int category) const;
    std::string M_pictureOf(const std::string& id) const;
    void M_updateTabs();
    void M_showDetails();
    void M_setInput(bool on);
    void M_killTweens();
    void M_callBackSender();

    Sequence OpenIE();
    Sequence ChangeCategoryIE();
    Sequence FlyIE(Node& node, float scale, Vec3 target);
    Sequence ShowcaseIE(SingleUnlockObj single, int category, int place);
    Sequence CloseIE();

    Services m_s;
    PanelAtlas m_atlas;

    Button* m_btnClose = nullptr;
    Node* m_main = nullptr;
    Node* m_genresBack = nullptr;
    Node* m_genresForward = nullptr;
    std::vector<Button*> m_tabs;
    Node* m_details = nullptr;
    Node* m_flyParent = nullptr;
    Node* m_inputBlocker = nullptr;
    Node* m_flying = nullptr; // the sender's node while it is ours

    FadeGroup* m_canvasGroupOfAllPanel = nullptr;
    FadeGroup* m_canvasGroupOfMain = nullptr;
    float m_startYOfMainPanel = 0;
    float m_moveDistanceOfMainPanel = 1280;
    int m_indexOfNowCategories = 0;
    bool m_closing = false;
    std::function<void()> m_storePanelClose; // the sender's callback, until it is called
    DisposableBag m_changeDisposable;   // the running category change
    DisposableBag m_showcaseDisposable; // flight and arrival
    DisposableBag m_closeDisposable;
};
} // namespace atelier
