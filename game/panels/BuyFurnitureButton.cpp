/*
 * Chooses one of three button states from the group's level, its price and the player's coins, and
 * acts on the chosen state when pressed. M_Refresh is the place where the state is set, and
 * M_Execute relies on the last result. A purchase is only announced as an upgrade event; the
 * facade changes the level, and the same event refreshes the button. While an advertisement is
 * awaited, Update turns the indicator until the watch ends.
 */
#include "game/panels/BuyFurnitureButton.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/meta/furniture/FurnitureFacade.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
BuyFurnitureButton::BuyFurnitureButton(Services services, View view, FurnitureLocation location)
    : m_s(std::move(services)), m_view(view), m_FurnitureLocation(location) {
    // m_ImageOfCoin is left out of the check because no method here draws through it; the other
    // controls are used later without a null test.
    if (!m_view.m_ImgOfBg || !m_view.m_ImgOfPresentation || !m_view.m_TextOfLevel || !m_view.m_Coin || !m_view.m_TextOfPrice ||
        !m_view.m_Ads || !m_view.m_ImgOfAdsState)
        throw std::invalid_argument(fmt::format("BuyFurnitureButton: the {} button's template lacks a control", ToString(location)));
}

Sprite BuyFurnitureButton::M_sprite(std::string_view name) const {
    return m_s.atlas && m_s.atlas->Contains(std::string(name)) ? m_s.atlas->Get(std::string(name)) : Sprite{};
}

std::string BuyFurnitureButton::M_sideName() const { return std::string(ToString(m_FurnitureLocation)); }

void BuyFurnitureButton::Start() {
    M_Refresh();
    m_subscriptions += m_s.bus.Subscribe<Event_UpgradeFurnitureLevel>([this](const Event_UpgradeFurnitureLevel&) { M_Refresh(); });
}

void BuyFurnitureButton::OnDestroy() {
    // The controls below may already be gone; the watch's callback checks this component's life,
    // so ending the watch here is only forgetting it.
    m_watchingAds = false;
    m_subscriptions.Clear();
}

// The maximum is tested before the price is read, since M_PriceOf throws for a level beyond the
// last configured one.
void BuyFurnitureButton::M_Refresh() {
    const int level = m_s.facade.M_FurnitureLevelOf(m_FurnitureLocation);
    if (level > m_s.facade.M_MaxLevelOf(m_FurnitureLocation)) {
        m_buttonType = ButtonType::IsMax;
        m_view.m_ImgOfBg->SetSprite(M_sprite("FurnitureBg_Max"));
        m_view.m_ImgOfPresentation->SetSprite(M_sprite(fmt::format("Furniture_{}_0", M_sideName())));
        m_view.m_TextOfLevel->SetText("MAX");
        m_view.m_Coin->SetActive(false);
        m_view.m_Ads->SetActive(false);
        M_stopAdsWatch();
        return;
    }
    const int price = m_s.facade.M_PriceOf(m_FurnitureLocation);
    m_view.m_ImgOfPresentation->SetSprite(M_sprite(fmt::format("Furniture_{}_1", M_sideName())));
    m_view.m_TextOfLevel->SetText(fmt::format("LEVEL {0}", level));
    // With a price of 300, 300 coins are enough and 299 lead to the advertisement. A negative
    // price leads there however many coins there are, and a price of 0 counts as payable with
    // coins.
    if (price >= 0 && m_s.dataSave.Coin().Value() >= price) {
        m_buttonType = ButtonType::UseCoin;
        m_view.m_ImgOfBg->SetSprite(M_sprite("FurnitureBg_Money"));
        m_view.m_Coin->SetActive(true);
        m_view.m_TextOfPrice->SetText(std::to_string(price));
        m_view.m_Ads->SetActive(false);
        M_stopAdsWatch();
        return;
    }
    m_buttonType = ButtonType::UseAds;
    m_view.m_ImgOfBg->SetSprite(M_sprite("FurnitureBg_Ads"));
    m_view.m_Coin->SetActive(false);
    m_view.m_Ads->SetActive(true);
    M_startAdsWatch();
}

void BuyFurnitureButton::M_startAdsWatch() {
    // One watch at a time: a refresh while waiting keeps the running one.
    if (m_watchingAds) return;
    // Set before the request goes out, so a callback that runs during Publish already finds the
    // watch active.
    m_watchingAds = true;
    m_view.m_ImgOfAdsState->SetSprite(M_sprite("AdsLoading"));
    std::weak_ptr<const void> life = LifeToken();
    m_s.bus.Publish(Event_SDK_JudgeRewardAdState{[this, life] {
        // The life token is tested first: once the component is gone, even reading m_watchingAds
        // would touch freed memory.
        if (life.expired() || !m_watchingAds) return;
        // Stopping also turns the indicator upright, so the loaded picture does not appear at the
        // angle the waiting one had reached.
        M_stopAdsWatch();
        m_view.m_ImgOfAdsState->SetSprite(M_sprite("AdLoaded_2"));
    }});
}

void BuyFurnitureButton::M_stopAdsWatch() {
    m_watchingAds = false;
    m_adsStateAngle = 0;
    m_view.m_ImgOfAdsState->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
}

void BuyFurnitureButton::Update(float) {
    if (!m_watchingAds) return;
    // The step is per frame and ignores the elapsed time: at -2 degrees a full turn takes 180
    // frames, which is 3 seconds at 60 frames a second.
    m_adsStateAngle += AdsStateTurnPerFrame;
    m_view.m_ImgOfAdsState->GetNode().SetLocalEulerDegrees({0, 0, m_adsStateAngle});
}

void BuyFurnitureButton::M_Execute() {
    switch (m_buttonType) {
    case ButtonType::IsMax: return;
    case ButtonType::UseCoin: {
        Observable<int>& coin = m_s.dataSave.Coin();
        // The coins are compared again: they may have changed since the last refresh.
        if (!m_s.facade.M_IsMaxOf(m_FurnitureLocation)) {
            const int price = m_s.facade.M_PriceOf(m_FurnitureLocation);
            if (price >= 0 && coin.Value() >= price) {
                // The coins are taken before the event goes out, so refreshes it triggers already
                // see the reduced amount: 500 coins and a price of 300 leave 200 to judge the next
                // level by.
                coin.SetValue(coin.Value() - price);
                m_s.bus.Publish(Event_UpgradeFurnitureLevel{m_FurnitureLocation});
            }
        }
        // Also needed when nothing was bought: the button then moves on to the advertisement or
        // MAX state.
        M_Refresh();
        return;
    }
    case ButtonType::UseAds: {
        const int level = m_s.facade.M_FurnitureLevelOf(m_FurnitureLocation);
        AdsEventInfo info{m_s.dataSave.Level().Value(), fmt::format("{0}__LEVEL_{1}", M_sideName(), level)};
        std::weak_ptr<const void> life = LifeToken();
        // Group and bus are captured apart from the component, so a fully watched advertisement
        // still upgrades the group after the button is destroyed. Only the refresh depends on the
        // life token. The bus itself is held by reference and has to outlive the request.
        const FurnitureLocation group = m_FurnitureLocation;
        EventBus& bus = m_s.bus;
        m_s.bus.Publish(Event_SDK_OpenRewardAd{RewardAdName::RewardAd_UpgradeFurniture_, info, [this, life, group, &bus](AdState state) {
                                                   // Any other state leaves the level and the button as
                                                   // they are.
                                                   if (state != AdState::PlayComplete) return;
                                                   bus.Publish(Event_UpgradeFurnitureLevel{group});
                                                   if (!life.expired()) M_Refresh();
                                               }});
        return;
    }
    }
}
} // namespace atelier
