#pragma once
// The two timelines of a cut, by their slot in TimeLineFacade.
namespace atelier {
enum class TimeLineType { Avatar = 0, Camera = 1 };
} // namespace atelier
