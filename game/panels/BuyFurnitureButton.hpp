#pragma once
// The view on one of the furniture panel's three buy buttons: it shows its group's next level and
// how it is paid (coins, or a rewarded advertisement when the coins do not suffice or the price is
// negative), or MAX, and carries out the purchase. It refreshes when it starts and after every
// upgrade of any group.
#include "engine/flow/Disposable.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/types/FurnitureLocation.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace atelier {
class EventBus;
class FurnitureFacade;
class Image;
class Module_DataSave;
class SpriteAtlas;
class Text;

class BuyFurnitureButton : public Component {
public:
    using FurnitureLocation = atelier::FurnitureLocation;
    enum class ButtonType { UseCoin = 0, UseAds = 1, IsMax = 2 };
    // How far the waiting indicator turns every frame until an advertisement is loaded.
    static constexpr float AdsStateTurnPerFrame = -2.0f;

    struct Services {
        EventBus& bus;
        FurnitureFacade& facade;
        Module_DataSave& dataSave;
        std::shared_ptr<const SpriteAtlas> atlas; // may be null: pictures stay empty
    };
    // The controls of the button, made by the panel's template.
    struct View {
        Image* m_ImgOfBg = nullptr;
        Image* m_ImgOfPresentation = nullptr;
        Text* m_TextOfLevel = nullptr;
        Node* m_Coin = nullptr;
        Text* m_TextOfPrice = nullptr;
        Image* m_ImageOfCoin = nullptr;
        Node* m_Ads = nullptr;
        Image* m_ImgOfAdsState = nullptr;
    };

    BuyFurnitureButton(Services services, View view, FurnitureLocation location);

    // Shows the group's state: IsMax, UseCoin or UseAds (which starts the advertisement watch).
    void M_Refresh();
    // Buys the next level: IsMax ignores the press; UseCoin pays if the coins still suffice and
    // refreshes in any case; UseAds asks for the rewarded advertisement and upgrades on a full view.
    void M_Execute();

    ButtonType M_ButtonType() const { return m_buttonType; }
    FurnitureLocation M_FurnitureLocation() const { return m_FurnitureLocation; }
    const View& M_View() const { return m_view; }
    bool IsWatchingAds() const { return m_watchingAds; }

protected:
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void M_startAdsWatch();
    void M_stopAdsWatch();
    Sprite M_sprite(std::string_view name) const;
    std::string M_sideName() const;

    Services m_s;
    View m_view;
    FurnitureLocation m_FurnitureLocation;
    ButtonType m_buttonType = ButtonType::UseCoin;
    bool m_watchingAds = false;
    float m_adsStateAngle = 0;
    DisposableBag m_subscriptions;
};
} // namespace atelier
