/*
 * Ties the roller's nodes to its painter and to the player's choice of print. Setup must run
 * first: it finds the parts, enters the tool in BrushFacade and subscribes to the pattern buttons.
 * A click then goes to M_choose, which gives the print to the drum and the painter, while
 * SetPrinting decides whether the painter can hit the garment. OnDestroy takes the tool out of the
 * facade again.
 */
#include "game/play/brush/BrushView.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/brush/BrushAssets.hpp"
#include "game/play/brush/BrushFacade.hpp"
#include "game/play/paint/PosedSurfaceHit.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_BrushSettings.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
namespace {
Node& RequirePart(Node& root, std::string_view name) {
    Node* n = root.FindDeep(name);
    if (!n) throw std::logic_error(fmt::format("brush: the tool template {} has no part {}", root.Name(), name));
    return *n;
}
} // namespace

BrushView::BrushView(Services services) : m_s(services), m_loader(std::make_unique<ResourceLoader>(services.cache)) {}

BrushView::~BrushView() {
    m_choice.Dispose();
    m_shake.Dispose();
}

void BrushView::Setup(const std::function<void(BrushView&)>& endCreate) {
    Node& root = GetNode();
    // The parts are checked before the facade is touched, so a template with a missing part throws
    // without leaving a half-built tool there.
    brushAllObj = &RequirePart(root, BrushBaseNames::All);
    brushModelObj = &RequirePart(root, BrushBaseNames::Model);
    brushOnlyModel = &RequirePart(root, BrushBaseNames::OnlyModel);
    Node& painter = RequirePart(root, BrushBaseNames::Painter);
    paintSphere = painter.GetComponent<DecalPainter>();
    hitScreen = painter.GetComponent<ScreenHitPainter>();
    if (!paintSphere || !hitScreen) throw std::logic_error("brush: the tool template has no painter");
    m_s.facade.BrushObj = &root;
    m_facadeLife = m_s.facade.LifeToken();
    m_s.facade.View = this;
    brushAllObj->SetLocalPosition(m_s.settings.StartBrushPos);
    brushAllObj->SetLocalEulerDegrees(m_s.settings.StartBrushAllRotate);
    brushModelObj->SetLocalEulerDegrees(m_s.settings.StartBrushModelRotate);
    brushAllObj->SetLayer(m_s.layers.HandleObj);
    brushAllObj->AddComponent<BoxCollider>(m_s.physics, Vec3(0.13f, 0.18f, 0.11f), Vec3(0, 0.02f, 0));
    // Runs once the nodes and collider are ready and before the view listens for clicks.
    // brushMeshRenderer is not set in Setup itself, so M_choose tests it for null.
    if (endCreate) endCreate(*this);
    m_choice = m_s.bus.Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick& e) { M_choose(e._index); });
    hitScreen->SetTouchOffset(TouchOffsetShare * m_s.screenSize.y);
    hitScreen->SetHitProvider(PosedSurfaceHit::Make(m_s.camera, m_s.physics, m_s.time, m_s.screenSize));
    hitScreen->SetPointer(PosedSurfaceHit::HeldFinger(m_s.input, m_s.screenSize.y));
    hitScreen->SetLayerMask(kNoLayers);
}

void BrushView::M_choose(int index) {
    const auto& needs = m_s.levelFacade.NeedIndexes();
    if (index < 0 || index >= static_cast<int>(needs.size()))
        throw std::out_of_range(fmt::format("brush: pattern button {} of a row of {}", index, needs.size()));
    m_loader = std::make_unique<ResourceLoader>(m_s.cache);
    // The button's place in the row is not the pattern number: with needs of 3 and 7, button 1
    // loads Mat_Brush_7.
    const int n = needs[static_cast<std::size_t>(index)];
    auto material = std::const_pointer_cast<Material>(m_loader->Load<Material>(fmt::format("resources://Mat_Brush_{}", n)));
    if (brushMeshRenderer) brushMeshRenderer->SetMaterial(material);
    paintSphere->SetReplaceWithTexture(Color(1, 1, 1, 1), material->GetTexture("_MainTex"), Vec4(1, 1, 1, 1),
                                       Vec2(PrintTiling));
    // Set last, so a failed load keeps the former number.
    m_chosen = n;
}

// With no layers in its mask the painter finds nothing to print on; Setup leaves it in that state.
void BrushView::SetPrinting(bool on) { hitScreen->SetLayerMask(on ? LayerBit(m_s.layers.BrushCloth) : kNoLayers); }

void BrushView::Shake() { m_shake = m_s.scheduler.Start(ShakeIE(), m_life); }

Sequence BrushView::ShakeIE() {
    m_shaking = true;
    Node& model = *brushOnlyModel;
    // Only x and y are reused and each leg sets z outright, so a shake started in the middle of
    // another still heads for z = 0. The five legs take 0.475 seconds.
    const Vec3 base = model.LocalEulerDegrees();
    static constexpr float legs[][2] = {{20.0f, 0.075f}, {-20.0f, 0.15f}, {10.0f, 0.1f}, {-5.0f, 0.075f}, {0.0f, 0.075f}};
    for (const auto& leg : legs) {
        m_s.tweens.LocalRotate(model, Vec3(base.x, base.y, leg[0]), leg[1]);
        co_await m_s.scheduler.Wait(leg[1]);
    }
    m_shaking = false;
}

void BrushView::OnDestroy() {
    m_choice.Dispose();
    m_shake.Dispose();
    m_life.reset();
    // The token must be tested first, because the facade behind the reference may already be gone.
    // Comparing with this keeps an old view from clearing a newer one.
    if (!m_facadeLife.expired() && m_s.facade.View == this) {
        m_s.facade.View = nullptr;
        m_s.facade.BrushObj = nullptr;
    }
}
} // namespace atelier
