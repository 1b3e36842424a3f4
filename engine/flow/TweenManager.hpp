#pragma once
// Makes and ticks tweens: node moves, rotations and scales, and value tweens through a getter and
// a setter (UI fades and fills, material colours, counters). Tick it once per frame with Update;
// a SequenceScheduler built with this manager does so after its sequences. A tween made before or
// during a frame's tween tick first advances in the tick of that frame or the next one respectively
// — its start value is read then (after its delay), not when it is made. Node tweens carry the
// node's LifeToken and the node as their target, and stop silently once the node is destroyed.
// Killing tweens (one, by target, or all) from their own callbacks or during Update is safe.
#include "engine/core/Math.hpp"
#include "engine/flow/Tween.hpp"
#include "engine/flow/TweenSequence.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace atelier {
class Node;

// Fast turns the short way round (through quaternions); FastBeyond360 interpolates the Euler angles
// themselves, so a turn to 400 degrees makes more than a full turn.
enum class RotateMode { Fast, FastBeyond360 };

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every tween by the scaled or the unscaled delta, as each one asks.
    void Update(float deltaTime, float unscaledDeltaTime);

    // A value tween for float, int, Vec2, Vec3, Vec4, Color or Quat. The value type is the getter's,
    // so `To(getAlpha, setAlpha, 1, 0.3f)` still tweens a float:
    //     tweens.To([&img] { return img.Alpha(); }, [&img](float a) { img.SetAlpha(a); }, 1.0f, 0.3f)
    template <class Getter, class Setter, class End>
    Tween To(Getter getter, Setter setter, const End& end, float duration) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_invocable_v<Setter&, T>,
                      "flow: a tween's setter must take its getter's value type");
        static_assert(std::is_convertible_v<const End&, T>,
                      "flow: a tween's end value must convert to its getter's type");
        std::function<T()> get(std::move(getter));
        std::function<void(T)> set(std::move(setter));
        M_CheckTween(duration, static_cast<bool>(get) && static_cast<bool>(set));
        auto core = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), static_cast<T>(end));
        core->duration = duration;
        return M_Add(std::move(core));
    }

    // Node tweens (world, then local).
    Tween Move(Node& node, const Vec3& to, float duration);
    Tween MoveX(Node& node, float to, float duration);
    Tween MoveY(Node& node, float to, float duration);
    Tween MoveZ(Node& node, float to, float duration);
    Tween LocalMove(Node& node, const Vec3& to, float duration);
    Tween LocalMoveX(Node& node, float to, float duration);
    Tween LocalMoveY(Node& node, float to, float duration);
    Tween LocalMoveZ(Node& node, float to, float duration);
    Tween Rotate(Node& node, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    Tween Rotate(Node& node, const Quat& to, float duration);
    Tween LocalRotate(Node& node, const Vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Node& node, const Quat& to, float duration);
    Tween Scale(Node& node, const Vec3& to, float duration);
    Tween Scale(Node& node, float uniform, float duration);

    TweenSequence CreateSequence();

    // Ends every tween with this target; complete: each jumps to its end and calls OnComplete.
    // Returns how many were ended. Tweens inside a sequence answer to the sequence, not here.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Tweens not yet ended (sequences count as one).
    std::size_t ActiveCount() const;

private:
    Tween M_Add(std::shared_ptr<TweenCore> core);
    static void M_CheckTween(float duration, bool hasAccessors);
    template <class T>
    Tween M_NodeTween(Node& node, std::function<T()> getter, std::function<void(T)> setter, T end,
                      float duration);
    template <class Fn> void M_ForEachLive(Fn&& fn);
    void M_Leave();

    std::vector<std::shared_ptr<TweenCore>> m_tweens;
    std::vector<std::shared_ptr<TweenCore>> m_added; // made while the list was being walked
    int m_busy = 0;
};
} // namespace atelier
