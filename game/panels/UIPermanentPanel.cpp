#include "game/panels/UIPermanentPanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/panels/UiPalette.hpp"

#include <string>

namespace atelier {
namespace {
constexpr const char* kCoinSprite = "Icon_Coin";
} // namespace

UIPermanentPanel::UIPermanentPanel(Module_DataSave& save, AssetCache* cache) : m_save(save), m_cache(cache) {}

UIPermanentPanel::~UIPermanentPanel() = default;

void UIPermanentPanel::OnInit() {
    m_atlas.Load(m_cache);
    const Sprite coin = m_atlas.Get(kCoinSprite);
    // Top right of the portrait screen, clear of the playing panel's heading.
    Node& root = Root();
    m_coinGroup = &UiBuilder::AddRect(root, "CoinGroup", UiPlace::At({-150, -70}, {240, 80}, {1, 1})).GetNode();
    m_coinFade = &m_coinGroup->AddComponent<FadeGroup>();
    // The counter only shows; touches go to the panels below.
    m_coinFade->SetBlocksRaycasts(false);
    m_imgCoin = &UiBuilder::AddImage(*m_coinGroup, "Img_Coin", UiPlace::At({-80, 0}, {72, 72}), coin);
    m_imgCoin->SetRaycastTarget(false);
    m_textCoin = &UiBuilder::AddText(*m_coinGroup, "Text_Coin", UiPlace::At({30, 0}, {150, 70}), "0", 44, palette::Ink);
    m_textCoin->SetBold(true);

    m_disposable += m_save.Coin().Subscribe([this](const int& coins) { m_textCoin->SetText(std::to_string(coins)); });
}

void UIPermanentPanel::ShowCoinGroup(bool show) {
    if (!m_coinGroup) return; // not built yet: nothing on screen to show or hide
    m_coinGroup->SetActive(show);
}
} // namespace atelier
