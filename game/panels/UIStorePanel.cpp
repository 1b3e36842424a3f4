/*
 * Runs the collection store as coroutines on the scheduler: one brings the panel in, one swaps the
 * grid when a tab is chosen, two carry an arriving object to its place, and one takes the panel
 * out. OnOpen first undoes whatever the last opening left behind, then starts these and wires the
 * buttons. Category change, showcase and closing each have their own bag, so a new tab choice can
 * cancel the running change without touching the others.
 */
#include "game/panels/UIStorePanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/meta/StoreFacade.hpp"
#include "game/types/UnlockCategory.hpp"
#include "game/panels/UIStorePanelData.hpp"
#include "game/types/events/Event_Effect_Unlock.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace atelier {
namespace {
// Indexed by tab number, in the same order as CategoryIndexOf and the tab names of the template:
// category part "6" is index 2, the brush textures. Reordering one means reordering all.
constexpr UnlockCategory kCategories[UIStorePanel::CategoryCount] = {UnlockCategory::Tools, UnlockCategory::PaintColor,
                                                                     UnlockCategory::BrushTexture, UnlockCategory::Pearl,
                                                                     UnlockCategory::NailTexture};

// The group is set as the tween's target so that Kill on the group finds it. The lambdas keep the
// raw pointer, so the group has to outlive the tween.
Tween Fade(TweenManager& tweens, FadeGroup* g, float to, float duration) {
    return tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration).SetTarget(g);
}
} // namespace

UIStorePanel::UIStorePanel(Services services) : m_s(services) {}

UIStorePanel::~UIStorePanel() {
    m_changeDisposable.Clear();
    m_showcaseDisposable.Clear();
    m_closeDisposable.Clear();
}

// A category part of exactly one character from '4' to '8' has a tab: "7" gives 3, while "3", "12"
// or an empty part gives -1. With -1 an arriving object still flies, but no tab is chosen and no
// place is filled.
int UIStorePanel::CategoryIndexOf(std::string_view id) {
    const std::string_view part = CategoryPartOf(id);
    if (part.size() == 1 && part[0] >= '4' && part[0] <= '8') return part[0] - '4';
    return -1;
}

Sprite UIStorePanel::M_sprite(const std::string& name) const {
    return m_atlas.Get(name);
}

// Relies on M_addPlace making the picture the first child of its place.
Image& UIStorePanel::PictureOfPlace(int index) const {
    Node* place = m_details->Child(static_cast<std::size_t>(index));
    if (!place || place->ChildCount() == 0) throw std::out_of_range(fmt::format("UIStorePanel: no grid place {}", index));
    return *place->Child(0)->GetComponent<Image>();
}

void UIStorePanel::OnInit() {
    m_atlas.Load(m_s.cache);
    // Needs the atlas loaded, since it fetches sprites by name, and sets m_main, which the lines
    // below use.
    M_buildTemplate();
    m_canvasGroupOfAllPanel = &Root().AddComponent<FadeGroup>(0.01f);
    m_canvasGroupOfMain = &m_main->AddComponent<FadeGroup>(1.0f);
    m_canvasGroupOfMain->SetIgnoreParentGroups(true); // the body stays opaque while the rest fades
    // The resting height is read once, before any slide; opening and closing both compute their
    // offsets from it.
    m_startYOfMainPanel = m_main->LocalPosition().y;
}

// A category without a tab gives an empty list instead of an index outside kCategories.
std::vector<std::string> UIStorePanel::M_ownedIds(int category) const {
    if (category < 0 || category >= CategoryCount) return {};
    return m_s.storeFacade.M_IDListOf(kCategories[category]);
}

std::string UIStorePanel::M_pictureOf(const std::string& id) const {
    const auto names = m_s.idConvertResName.M_GetSpriteName(id);
    return names ? names->Picture : std::string();
}

void UIStorePanel::M_setInput(bool on) {
    // A sheet over the panel rather than non-interactable groups: the tabs keep their colours
    // while the showcase plays.
    m_inputBlocker->SetActive(!on);
}

bool UIStorePanel::InputOn() const { return !m_inputBlocker->ActiveSelf(); }

void UIStorePanel::OnOpen(const std::any& data) {
    m_closing = false;
    // Has to run before m_flying is cleared, because it looks there for the flying node.
    M_killTweens();
    m_changeDisposable.Clear();
    m_showcaseDisposable.Clear();
    m_closeDisposable.Clear();
    m_flying = nullptr;
    m_storePanelClose = nullptr;
    m_canvasGroupOfAllPanel->SetAlpha(0.01f);
    m_canvasGroupOfMain->SetAlpha(1);
    M_setInput(true);
    const Vec3 p = m_main->LocalPosition();
    m_main->SetLocalPosition(Vec3(p.x, m_startYOfMainPanel - m_moveDistanceOfMainPanel, p.z));
    // A category change that was cut short may have left places shrunk.
    for (const auto& place : m_details->Children()) place->SetLocalScale(Vec3(1));
    m_indexOfNowCategories = 0;
    OpenBag() += m_s.scheduler.Start(OpenIE());

    SingleUnlockObj single;
    // The pointer form of any_cast gives null for empty data or another type, so such an opening
    // simply shows the collection.
    if (const auto* d = std::any_cast<UIStorePanelData>(&data)) single = d->m_SingleUnlockObj;
    if (!single.m_UnlockId.empty()) {
        M_setInput(false); // for the rest of its life: it closes by itself
        const int category = CategoryIndexOf(single.m_UnlockId);
        // The object is recorded only after the showcase, so the first free place is the count.
        const int place = static_cast<int>(M_ownedIds(category).size());
        m_storePanelClose = single.m_StorePanelClose;
        m_showcaseDisposable += m_s.scheduler.Start(ShowcaseIE(single, category, place));
        if (category >= 0) M_ChooseCategory(category);
    }

    for (int i = 0; i < CategoryCount; ++i)
        OpenBag() += m_tabs[static_cast<std::size_t>(i)]->OnClick([this, i] {
            m_s.audio.PlaySound(ClickSound);
            M_ChooseCategory(i);
        });
    OpenBag() += m_btnClose->OnClick([this] {
        m_s.audio.PlaySound(ClickSound);
        M_ClosePanel();
    });
    // Still needed after M_ChooseCategory: it returns early for category 0, which is already the
    // current one, and an opening without an object does not call it.
    M_updateTabs();
    M_showDetails();
}

// The body slides up between 0.1 and 0.3 s; only then does the rest start to fade in, reaching
// full opacity at about 1.3 s.
Sequence UIStorePanel::OpenIE() {
    co_await m_s.scheduler.Wait(0.1f);
    m_s.tweens.LocalMoveY(*m_main, m_startYOfMainPanel, 0.2f);
    co_await m_s.scheduler.Wait(0.2f);
    Fade(m_s.tweens, m_canvasGroupOfAllPanel, 1.0f, 1.0f);
}

void UIStorePanel::M_updateTabs() {
    for (int i = 0; i < CategoryCount; ++i) {
        Button& tab = *m_tabs[static_cast<std::size_t>(i)];
        const bool chosen = i == m_indexOfNowCategories;
        Node& parent = chosen ? *m_genresForward : *m_genresBack;
        if (tab.GetNode().Parent() != &parent) tab.GetNode().SetParent(&parent, false);
        tab.GetNode().GetComponent<Image>()->SetSprite(M_sprite(chosen ? TabPressed : TabIdle));
    }
}

void UIStorePanel::M_showDetails() {
    const std::vector<std::string> ids = M_ownedIds(m_indexOfNowCategories);
    const std::size_t places = m_details->ChildCount();
    // Warns as soon as the grid is exactly full: with 20 owned in 20 places, a newcomer would get
    // index 20, which does not exist.
    if (ids.size() >= places)
        m_s.log.Warning(fmt::format("UIStorePanel: category {} owns {} objects but the grid has {} places", m_indexOfNowCategories,
                                    ids.size(), places));
    for (std::size_t i = 0; i < places; ++i) {
        Image& picture = PictureOfPlace(static_cast<int>(i));
        picture.SetSprite(M_sprite(i < ids.size() ? M_pictureOf(ids[i]) : std::string(LockedFrame)));
    }
}

void UIStorePanel::M_ChooseCategory(int index) {
    if (index < 0 || index >= CategoryCount) throw std::out_of_range(fmt::format("UIStorePanel: no category tab {}", index));
    if (index == m_indexOfNowCategories) return;
    m_s.log.Infof("UIStorePanel: category {}", index);
    m_indexOfNowCategories = index;
    M_updateTabs();
    // Drops a change still under way; the new one kills the places' tweens and scales them afresh
    // from wherever they stopped.
    m_changeDisposable.Clear();
    m_changeDisposable += m_s.scheduler.Start(ChangeCategoryIE());
}

// All places shrink together, the pictures change at 0.05 s, and from 0.2 s the places grow back
// one by one. With 20 places the last starts at 2.1 s and is done at 2.2 s.
Sequence UIStorePanel::ChangeCategoryIE() {
    std::vector<Node*> places;
    for (const auto& place : m_details->Children()) places.push_back(place.get());
    for (Node* place : places) {
        m_s.tweens.Kill(place);
        m_s.tweens.Scale(*place, 0.0f, 0.1f);
    }
    co_await m_s.scheduler.Wait(0.05f);
    M_showDetails();
    co_await m_s.scheduler.Wait(0.15f);
    for (Node* place : places) {
        m_s.tweens.Scale(*place, 1.0f, 0.1f);
        co_await m_s.scheduler.Wait(0.1f);
    }
}

// The object is taken by value because the coroutine outlives the local in OnOpen that it was
// copied from.
Sequence UIStorePanel::ShowcaseIE(SingleUnlockObj single, int category, int placeIndex) {
    Node* target = nullptr;
    if (category >= 0) {
        const auto count = static_cast<int>(m_details->ChildCount());
        // Without a free place target stays null: the object flies to the origin of FlyParent and
        // no picture is set.
        if (placeIndex >= count) {
            m_s.log.Error(fmt::format("UIStorePanel: no free place for '{}' (place {} of {})", single.m_UnlockId, placeIndex, count));
        } else {
            target = m_details->Child(static_cast<std::size_t>(placeIndex));
        }
    }
    Node* node = single.m_Is3d ? single.m_3d : single.m_2d;
    if (node) {
        auto* group = node->GetComponent<FadeGroup>();
        if (!group) group = &node->AddComponent<FadeGroup>(1.0f);
        group->SetAlpha(1);
        // The panel's own group is still near zero alpha at this point, so the node must not
        // inherit it.
        group->SetIgnoreParentGroups(true);
        node->SetActive(true);
        node->SetParent(m_flyParent, true);
        m_flying = node;
        // FlyParent lies exactly over the grid, so a place's local position is the goal.
        m_showcaseDisposable += m_s.scheduler.Start(FlyIE(*node, single.m_Scale, target ? target->LocalPosition() : Vec3(0)));
    }
    m_s.audio.PlaySound(FlySound);
    co_await m_s.scheduler.Wait(1.0f);
    if (target) {
        // The category change redrew the grid at 0.05 s, so this picture is not overwritten by it.
        PictureOfPlace(placeIndex).SetSprite(M_sprite(M_pictureOf(single.m_UnlockId)));
        m_s.bus.Publish(Event_Effect_Unlock{target->Position()});
    }
    m_s.audio.PlaySound(UnlockSound);
    co_await m_s.scheduler.Wait(1.4f);
    // This only starts the closing, so the sender is called back while the store is still sliding
    // out, about 0.4 s before CloseSelf.
    M_ClosePanel();
    M_callBackSender();
}

void UIStorePanel::M_callBackSender() {
    // Once, whichever comes first: the end of the showcase or the store being closed from outside.
    if (auto callback = std::exchange(m_storePanelClose, nullptr)) callback();
}

// Grows the object relative to its own scale, then from 0.7 s shrinks it to nothing on the way to
// the place, arriving at about 1.2 s.
Sequence UIStorePanel::FlyIE(Node& node, float scale, Vec3 target) {
    const Vec3 start = node.LocalScale();
    co_await m_s.scheduler.Wait(0.2f);
    m_s.tweens.Scale(node, start * scale, 0.3f);
    co_await m_s.scheduler.Wait(0.5f);
    m_s.tweens.Kill(&node);
    m_s.tweens.Scale(node, 0.0f, 0.5f);
    m_s.tweens.LocalMove(node, target, 0.5f);
}

void UIStorePanel::M_ClosePanel() {
    // m_closing stays set until OnClose, so a second press during the slide does not start another
    // CloseIE.
    if (m_closing || !IsOpen()) return;
    m_closing = true;
    m_closeDisposable += m_s.scheduler.Start(CloseIE());
}

Sequence UIStorePanel::CloseIE() {
    M_setInput(false);
    m_s.tweens.Kill(m_main);
    m_s.tweens.LocalMoveY(*m_main, m_startYOfMainPanel - m_moveDistanceOfMainPanel, 0.2f);
    co_await m_s.scheduler.Wait(0.1f);
    m_s.tweens.Kill(m_canvasGroupOfAllPanel);
    Fade(m_s.tweens, m_canvasGroupOfAllPanel, 0.0f, 0.3f);
    co_await m_s.scheduler.Wait(0.3f);
    // The panel may have been closed from elsewhere during the waits.
    if (IsOpen()) CloseSelf();
}

void UIStorePanel::M_killTweens() {
    m_s.tweens.Kill(m_main);
    m_s.tweens.Kill(m_canvasGroupOfAllPanel);
    m_s.tweens.Kill(m_canvasGroupOfMain);
    for (const auto& place : m_details->Children()) m_s.tweens.Kill(place.get());
    // Once the node has left FlyParent its tweens are no longer this panel's to stop.
    if (m_flying && m_flying->Parent() == m_flyParent) m_s.tweens.Kill(m_flying);
}

// The callback comes last, when the state is already reset. The closing bag is left alone because
// CloseSelf is called from inside CloseIE; the next OnOpen empties it.
void UIStorePanel::OnClose() {
    M_killTweens();
    m_changeDisposable.Clear();
    m_showcaseDisposable.Clear();
    m_flying = nullptr;
    m_closing = false;
    M_callBackSender();
}
} // namespace atelier
