#pragma once
// The node under which a cut's two timelines are placed, and the one place that reads and moves
// their common time. Each timeline registers itself in the slot of its kind when it is set up.
#include "engine/scene/Component.hpp"
#include "game/play/cut/TimeLineType.hpp"

#include <array>

namespace atelier {
class Node;
class Scene;
class TimeLineObjIndex;

class TimeLineFacade final : public Component {
public:
    // The scene's facade node: a root at the height of the room the level plays in, so that the
    // timelines, authored around the customer's feet, stand where she stands.
    static TimeLineFacade& Build(Scene& scene, float gameBaseY);

    // Null while no timeline of that kind exists (or it has been destroyed).
    TimeLineObjIndex* TimeLineObjIndexChoose(TimeLineType type) const;
    void Register(TimeLineType type, TimeLineObjIndex& view);
    void Unregister(const TimeLineObjIndex& view);

    // The avatar timeline's time (0 without one); setting moves both players.
    double Time() const;
    void SetTime(double seconds);
    // Duration of the avatar timeline (0 without one).
    double AllTime() const;
    Node& SelfTransform() const { return GetNode(); }

private:
    std::array<TimeLineObjIndex*, 2> _mTimeLineObjIndexes{nullptr, nullptr};
};
} // namespace atelier
