/*
 * Runs the spray tool from its setup to its removal. Setup finds the template's parts, registers
 * the tool in the facade and leaves the painter with no layers to hit. After that the mist and the
 * painting are switched separately, while Update aims the mist and lets sound and vibration follow
 * what the particles really do. A colour choice arrives over the event bus and goes to the can,
 * the decal painter and the mist together. Update needs a completed Setup, since it reads the
 * first particle system without a check.
 */
#include "game/play/paint/PaintView.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "game/content/HtmlColor.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/paint/PaintAssets.hpp"
#include "game/play/paint/PaintFacade.hpp"
#include "game/play/paint/PosedSurfaceHit.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_PaintSettings.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
namespace {
Node& RequirePart(Node& root, std::string_view name) {
    Node* n = root.FindDeep(name);
    if (!n) throw std::logic_error(fmt::format("paint: the tool template {} has no part {}", root.Name(), name));
    return *n;
}
} // namespace

PaintView::PaintView(Services services) : m_s(services), m_loader(std::make_unique<ResourceLoader>(services.cache)) {}

PaintView::~PaintView() {
    m_choice.Dispose();
    m_vibration.Dispose();
    m_shake.Dispose();
    if (m_sound) m_sound->Stop();
}

void PaintView::Setup(const std::function<void(PaintView&)>& endCreate) {
    Node& root = GetNode();
    paintModelObj = &RequirePart(root, PaintBaseNames::Can);
    onlyModel = &RequirePart(root, PaintBaseNames::OnlyModel);
    paintSphereLogicObj = &RequirePart(root, PaintBaseNames::Logic);
    Node& decal = RequirePart(root, PaintBaseNames::Decal);
    paintDecal = decal.GetComponent<DecalPainter>();
    hitScreen = decal.GetComponent<ScreenHitPainter>();
    RequirePart(root, PaintBaseNames::Spray).GetComponentsInChildren<ParticleSystem>(particlesOnlyShow, true);
    if (particlesOnlyShow.empty()) throw std::logic_error("paint: the tool template has no spray particles");
    if (!paintDecal || !hitScreen) throw std::logic_error("paint: the tool template has no painter");

    m_s.facade.PaintObj = &root;
    m_facadeLife = m_s.facade.LifeToken();
    m_s.facade.View = this;
    for (ParticleSystem* p : particlesOnlyShow) p->Stop();
    paintSphereLogicObj->SetActive(false);
    paintModelObj->SetLocalPosition(m_s.settings.StartPaintPos);
    paintModelObj->SetLocalEulerDegrees(m_s.settings.StartPaintRotate);
    // The can is what the player presses; a generous box, easy to hit with a finger.
    paintModelObj->SetLayer(m_s.layers.HandleObj);
    paintModelObj->AddComponent<BoxCollider>(m_s.physics, Vec3(0.11f, 0.17f, 0.11f));
    if (endCreate) endCreate(*this);
    // Searched after endCreate, so that a spout which the callback puts under onlyModel is found
    // as well. If there is none, M_aimSpray leaves the mist where it is.
    m_sprayPoint = onlyModel->FindDeep("SprayPoint");

    m_choice = m_s.bus.Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick& e) { M_choose(e._index); });
    // The share is negative: on a screen 1280 high the offset is -0.234 * 1280 = -299.52.
    // M_aimSpray reads it back from the painter, so mist and paint keep the same offset.
    hitScreen->SetTouchOffset(TouchOffsetShare * m_s.screenSize.y);
    hitScreen->SetHitProvider(PosedSurfaceHit::Make(m_s.camera, m_s.physics, m_s.time, m_s.screenSize));
    hitScreen->SetPointer(PosedSurfaceHit::HeldFinger(m_s.input, m_s.screenSize.y));
    hitScreen->SetLayerMask(kNoLayers);
}

// The index is the button's place in the row, not the colour number: with needs {4, 7}, button 1
// picks colour 7 and loads Mat_Paint_7. An index outside the row throws before anything is
// changed.
void PaintView::M_choose(int index) {
    const auto& needs = m_s.levelFacade.NeedIndexes();
    if (index < 0 || index >= static_cast<int>(needs.size()))
        throw std::out_of_range(fmt::format("paint: colour button {} of a row of {}", index, needs.size()));
    m_loader = std::make_unique<ResourceLoader>(m_s.cache); // what the last choice held goes back
    const int n = needs[static_cast<std::size_t>(index)];
    const auto& colors = m_s.levelFacade.Colors();
    const auto it = colors.find(n);
    // The table's text has no leading #, so it is added for the parser. A missing number and an
    // unreadable text both end as nullopt and throw below.
    const std::optional<Color> colour = it == colors.end() ? std::nullopt : ParseHtmlColor("#" + it->second);
    if (!colour) throw std::invalid_argument(fmt::format("paint: colour {} is not in the colour table as six hex digits", n));
    if (paintMeshRender)
        paintMeshRender->SetMaterial(std::const_pointer_cast<Material>(m_loader->Load<Material>(fmt::format("resources://Mat_Paint_{}", n))));
    paintDecal->SetColor(*colour);
    for (ParticleSystem* p : particlesOnlyShow) p->SetStartColor(*colour);
    m_chosen = n;
}

void PaintView::SetSpraying(bool on) {
    for (ParticleSystem* p : particlesOnlyShow) on ? p->Play() : p->Stop();
}

void PaintView::SetPainting(bool on) {
    paintSphereLogicObj->SetActive(on);
    hitScreen->SetLayerMask(on ? LayerBit(m_s.layers.Cloth) : kNoLayers);
}

void PaintView::Update(float) {
    M_aimSpray();
    // The first mist system drives the sound and the vibration.
    const bool spraying = particlesOnlyShow.front()->IsEmitting();
    // Acts on a change between two frames only; without the comparison M_soundOn would start
    // another sound and timer in every frame of spraying.
    if (spraying != m_wasSpraying) M_soundOn(spraying);
    m_wasSpraying = spraying;
}

void PaintView::M_soundOn(bool on) {
    if (on) {
        m_sound = m_s.audio.PlaySound(SpraySound, true);
        m_s.bus.Publish(Event_PlayVibration{HapticTypes::LightImpact});
        m_vibration = m_s.scheduler.Every(m_s.vibrationInterval, [this] { m_s.bus.Publish(Event_PlayVibration{HapticTypes::LightImpact}); });
    } else {
        if (m_sound) m_sound->Stop();
        m_sound.reset();
        m_vibration.Dispose();
    }
}

// The mist leaves the spout towards the point the painter paints, in front of the garment.
void PaintView::M_aimSpray() {
    Node* spray = particlesOnlyShow.front() ? &particlesOnlyShow.front()->GetNode() : nullptr;
    if (!spray || !m_sprayPoint) return;
    const Vec3 from = m_sprayPoint->Position();
    spray->SetPosition(from);
    const Vec3 finger = m_s.input.MousePosition.Value();
    // Flips the finger's y and takes the offset away: with height 1280, finger y 800 and offset
    // -299.52, the ray goes through y 1280 - 800 + 299.52 = 779.52.
    const Vec2 painted(finger.x, m_s.screenSize.y - finger.y - hitScreen->TouchOffset());
    const ScreenRay ray = m_s.camera.ScreenPointToRay(painted, m_s.screenSize);
    const Vec3 camPos = m_s.camera.GetNode().Position();
    // The target lies 0.45 farther from the camera than the spout, so the mist points away from
    // the viewer: a spout 2 away gives a depth of 2.45.
    const float depth = glm::length(from - camPos) + 0.45f;
    const Vec3 target = ray.origin + ray.direction * depth;
    const Vec3 dir = target - from;
    // A direction of almost no length cannot be normalised, so the mist keeps its last rotation.
    if (glm::length(dir) < 1e-4f) return;
    spray->SetRotation(glm::quatLookAtLH(glm::normalize(dir), Vec3(0, 1, 0)));
}

void PaintView::Shake() {
    m_shake = m_s.scheduler.Start(ShakeIE(), m_life);
}

bool PaintView::IsShaking() const { return m_shaking; }

// Swings the model's z angle to 20, -20, 10, -5 and 0 degrees in 0.475 seconds altogether; each
// wait is as long as its tween, so the legs follow one another. The x and y angles stay as they
// were at the start, while z ends at 0 whatever it was before.
Sequence PaintView::ShakeIE() {
    m_shaking = true;
    Node& model = *onlyModel;
    const Vec3 base = model.LocalEulerDegrees();
    static constexpr float legs[][2] = {{20.0f, 0.075f}, {-20.0f, 0.15f}, {10.0f, 0.1f}, {-5.0f, 0.075f}, {0.0f, 0.075f}};
    for (const auto& leg : legs) {
        m_s.tweens.LocalRotate(model, Vec3(base.x, base.y, leg[0]), leg[1]);
        co_await m_s.scheduler.Wait(leg[1]);
    }
    m_shaking = false;
}

void PaintView::OnDestroy() {
    m_choice.Dispose();
    m_vibration.Dispose();
    m_shake.Dispose();
    if (m_sound) m_sound->Stop();
    m_sound.reset();
    m_life.reset();
    // The token is tested first, because m_s.facade is a plain reference and must not be read once
    // the facade is gone. Comparing with this keeps an old tool from clearing the entry of a newer
    // one that has registered since.
    if (!m_facadeLife.expired() && m_s.facade.View == this) {
        m_s.facade.View = nullptr;
        m_s.facade.PaintObj = nullptr;
    }
}
} // namespace atelier
