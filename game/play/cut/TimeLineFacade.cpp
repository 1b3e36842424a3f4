/*
 * Keeps one slot per timeline type and offers a common clock over them. Register fills a slot and
 * Unregister empties it; time and length are read from the avatar's timeline, while SetTime moves
 * every registered one.
 */
#include "game/play/cut/TimeLineFacade.hpp"

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"

namespace atelier {
TimeLineFacade& TimeLineFacade::Build(Scene& scene, float gameBaseY) {
    Node& node = scene.CreateNode("TimeLineFacade");
    node.SetPosition(Vec3(0, gameBaseY, 0));
    return node.AddComponent<TimeLineFacade>();
}

// An empty slot gives null, so callers must check; at() throws for a type beyond the slots.
TimeLineObjIndex* TimeLineFacade::TimeLineObjIndexChoose(TimeLineType type) const {
    return _mTimeLineObjIndexes.at(static_cast<std::size_t>(type));
}

void TimeLineFacade::Register(TimeLineType type, TimeLineObjIndex& view) {
    _mTimeLineObjIndexes.at(static_cast<std::size_t>(type)) = &view;
}

// Matches by address, so a view that was already replaced in its slot does not remove its
// successor.
void TimeLineFacade::Unregister(const TimeLineObjIndex& view) {
    for (auto& slot : _mTimeLineObjIndexes)
        if (slot == &view) slot = nullptr;
}

double TimeLineFacade::Time() const {
    const TimeLineObjIndex* avatar = TimeLineObjIndexChoose(TimeLineType::Avatar);
    return avatar ? avatar->cutPlayableDirector->Time() : 0.0;
}

void TimeLineFacade::SetTime(double seconds) {
    for (TimeLineObjIndex* view : _mTimeLineObjIndexes)
        if (view) view->cutPlayableDirector->SetTime(seconds);
}

// Gives 0 without an avatar timeline, so test it before dividing by it.
double TimeLineFacade::AllTime() const {
    const TimeLineObjIndex* avatar = TimeLineObjIndexChoose(TimeLineType::Avatar);
    return avatar ? avatar->cutPlayableDirector->Duration() : 0.0;
}
} // namespace atelier
