/*
 * Owns the running tweens and advances them once per Update, while callbacks may add or kill
 * tweens in the middle of a walk. The factory methods build a core, pass it to M_Add and return a
 * weak handle, so the lists here keep a tween alive until it ends or joins a sequence. While
 * m_busy is above 0, new cores wait in m_added and ended ones are only flagged dead; M_Leave
 * settles both when the outermost walk finishes.
 */
#include "engine/flow/TweenManager.hpp"

#include "engine/scene/Node.hpp"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
TweenManager::~TweenManager() {
    // Silently: callbacks may reach services that are going away with us.
    m_tweens.clear();
    m_added.clear();
}

void TweenManager::M_CheckTween(float duration, bool hasAccessors) {
    // Negated so that NaN, for which the comparison is false, is rejected along with negatives;
    // infinity passes it and needs its own test.
    if (!(duration >= 0) || std::isinf(duration))
        throw std::invalid_argument(
            fmt::format("flow: tween duration of {} seconds (must be 0 or more)", duration));
    if (!hasAccessors) throw std::invalid_argument("flow: value tween without a getter or a setter");
}

Tween TweenManager::M_Add(std::shared_ptr<TweenCore> core) {
    std::weak_ptr<TweenCore> weak = core;
    (m_busy > 0 ? m_added : m_tweens).push_back(std::move(core));
    return Tween(std::move(weak));
}

// Walks nest: a Kill from a callback during Update takes m_busy from 1 to 2 and back to 1, and
// returns here. Only at 0 is no loop indexing the lists, so only then may cores be erased.
void TweenManager::M_Leave() {
    if (--m_busy > 0) return;
    // Nested cores go too, since the sequence's item holds its own shared pointer.
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& c) { return c->dead || c->nested; });
    for (auto& c : m_added)
        if (!c->dead && !c->nested) m_tweens.push_back(std::move(c));
    m_added.clear();
}

template <class Fn> void TweenManager::M_ForEachLive(Fn&& fn) {
    // Both lists by index over their size at entry: callbacks may add tweens, which wait.
    ++m_busy;
    struct Leave {
        TweenManager& m;
        ~Leave() { m.M_Leave(); }
    } leave{*this};
    for (auto* list : {&m_tweens, &m_added}) {
        // Read as each list's turn comes, so a tween added by a callback during the m_tweens pass
        // is still visited in m_added; one added during the m_added pass is not.
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            // Stays valid if m_added reallocates during fn: the core itself does not move and is
            // not released before M_Leave.
            TweenCore* c = (*list)[i].get();
            if (!c->dead && !c->nested) fn(*c);
        }
    }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    const double dt = deltaTime > 0 ? deltaTime : 0;
    const double udt = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    ++m_busy;
    struct Leave {
        TweenManager& m;
        ~Leave() { m.M_Leave(); }
    } leave{*this};
    // Tweens added from here on sit in m_added and first move next frame.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* c = m_tweens[i].get();
        if (c->dead || c->nested) continue;
        if (c->paused) {
            // A paused tween skips Goto, so a lost life has to be noticed here or the tween would
            // stay listed while paused.
            if (c->LifeLost()) c->dead = true;
            continue;
        }
        // At position 0.5 with dt 0 and udt 0.02, an unscaled tween goes to 0.52 and a scaled one
        // stays at 0.5.
        c->Goto(c->position + (c->unscaled ? udt : dt));
        if (!c->dead && c->completed) {
            // Set before onKill runs, so a Kill or IsTweening call from that callback already sees
            // this tween as ended.
            c->dead = true;
            TweenCore::Fire(c->onKill);
        }
    }
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    M_ForEachLive([&](TweenCore& c) {
        // The target is only compared as an address; a tween whose life is lost is neither
        // completed nor counted.
        if (c.target != target || c.LifeLost()) return;
        c.Kill(complete);
        ++n;
    });
    return n;
}

void TweenManager::KillAll(bool complete) {
    M_ForEachLive([&](TweenCore& c) { c.Kill(complete); });
}

bool TweenManager::IsTweening(const void* target) const {
    for (auto* list : {&m_tweens, &m_added})
        for (auto& c : *list)
            if (c->target == target && !c->dead && !c->nested && !c->LifeLost()) return true;
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (auto* list : {&m_tweens, &m_added})
        for (auto& c : *list)
            n += (!c->dead && !c->nested && !c->LifeLost()) ? 1 : 0;
    return n;
}

TweenSequence TweenManager::CreateSequence() {
    std::shared_ptr<TweenCore> core = TweenSequence::NewCore();
    // M_Add returns a plain Tween, so a second weak pointer is kept for the TweenSequence, taken
    // before the move empties core.
    std::weak_ptr<TweenCore> weak = core;
    M_Add(std::move(core));
    return TweenSequence(std::move(weak));
}

// ---- node tweens

template <class T>
Tween TweenManager::M_NodeTween(Node& node, std::function<T()> getter, std::function<void(T)> setter, T end,
                                float duration) {
    M_CheckTween(duration, true);
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration;
    // The address lets Kill and IsTweening find the tween; the life token tells when the raw
    // pointer inside the accessors has gone stale.
    core->target = &node;
    core->life = node.LifeToken();
    core->hasLife = true;
    return M_Add(std::move(core));
}

namespace {
// Changes its own copy: (1, 2, 3) with axis 0 and value 5 gives (5, 2, 3). The per-axis setters
// pass in the node's current vector, so a MoveX and a MoveY can run together on one node.
Vec3 WithAxis(Vec3 v, int axis, float value) {
    v[axis] = value;
    return v;
}
} // namespace

Tween TweenManager::Move(Node& node, const Vec3& to, float duration) {
    Node* n = &node;
    return M_NodeTween<Vec3>(
        node, [n] { return n->Position(); }, [n](Vec3 v) { n->SetPosition(v); }, to, duration);
}

Tween TweenManager::MoveX(Node& node, float to, float duration) {
    Node* n = &node;
    return M_NodeTween<float>(
        node, [n] { return n->Position().x; },
        [n](float v) { n->SetPosition(WithAxis(n->Position(), 0, v)); }, to, duration);
}

Tween TweenManager::MoveY(Node& node, float to, float duration) {
    Node* n = &node;
    return M_NodeTween<float>(
        node, [n] { return n->Position().y; },
        [n](float v) { n->SetPosition(WithAxis(n->Position(), 1, v)); }, to, duration);
}

Tween TweenManager::MoveZ(Node& node, float to, float duration) {
    Node* n = &node;
    return M_NodeTween<float>(
        node, [n] { return n->Position().z; },
        [n](float v) { n->SetPosition(WithAxis(n->Position(), 2, v)); }, to, duration);
}

Tween TweenManager::LocalMove(Node& node, const Vec3& to, float duration) {
    Node* n = &node;
    return M_NodeTween<Vec3>(
        node, [n] { return n->LocalPosition(); }, [n](Vec3 v) { n->SetLocalPosition(v); }, to, duration);
}

Tween TweenManager::LocalMoveX(Node& node, float to, float duration) {
    Node* n = &node;
    return M_NodeTween<float>(
        node, [n] { return n->LocalPosition().x; },
        [n](float v) { n->SetLocalPosition(WithAxis(n->LocalPosition(), 0, v)); }, to, duration);
}

Tween TweenManager::LocalMoveY(Node& node, float to, float duration) {
    Node* n = &node;
    return M_NodeTween<float>(
        node, [n] { return n->LocalPosition().y; },
        [n](float v) { n->SetLocalPosition(WithAxis(n->LocalPosition(), 1, v)); }, to, duration);
}

Tween TweenManager::LocalMoveZ(Node& node, float to, float duration) {
    Node* n = &node;
    return M_NodeTween<float>(
        node, [n] { return n->LocalPosition().z; },
        [n](float v) { n->SetLocalPosition(WithAxis(n->LocalPosition(), 2, v)); }, to, duration);
}

Tween TweenManager::Rotate(Node& node, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    Node* n = &node;
    if (mode == RotateMode::Fast)
        return Rotate(node, EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z), duration);
    // The angles are interpolated as plain numbers, so 0 to 400 passes 360 and goes on. The start
    // comes from a quaternion, which holds no whole turns: a node earlier turned to 370 about x
    // starts near 10.
    return M_NodeTween<Vec3>(
        node, [n] { return Vec3(glm::degrees(glm::eulerAngles(n->Rotation()))); },
        [n](Vec3 e) { n->SetRotation(Quat(glm::radians(e))); }, eulerDegrees, duration);
}

Tween TweenManager::Rotate(Node& node, const Quat& to, float duration) {
    Node* n = &node;
    return M_NodeTween<Quat>(
        node, [n] { return n->Rotation(); }, [n](Quat q) { n->SetRotation(q); }, to, duration);
}

Tween TweenManager::LocalRotate(Node& node, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    Node* n = &node;
    if (mode == RotateMode::Fast)
        return LocalRotate(node, EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z), duration);
    return M_NodeTween<Vec3>(
        node, [n] { return n->LocalEulerDegrees(); }, [n](Vec3 e) { n->SetLocalEulerDegrees(e); },
        eulerDegrees, duration);
}

Tween TweenManager::LocalRotate(Node& node, const Quat& to, float duration) {
    Node* n = &node;
    return M_NodeTween<Quat>(
        node, [n] { return n->LocalRotation(); }, [n](Quat q) { n->SetLocalRotation(q); }, to, duration);
}

Tween TweenManager::Scale(Node& node, const Vec3& to, float duration) {
    Node* n = &node;
    return M_NodeTween<Vec3>(
        node, [n] { return n->LocalScale(); }, [n](Vec3 s) { n->SetLocalScale(s); }, to, duration);
}

Tween TweenManager::Scale(Node& node, float uniform, float duration) {
    return Scale(node, Vec3(uniform), duration);
}
} // namespace atelier
