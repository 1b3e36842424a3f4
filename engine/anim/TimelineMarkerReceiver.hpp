#pragma once
// Components on a timeline's node that answer its markers implement this. A marker names a method
// ("_PushEventPause"); the player hands it to every receiver on its node, and each acts on the
// names it knows.
#include <string>
#include <string_view>

namespace atelier {
struct MarkerArgs {
    float floatValue = 0;
    int intValue = 0;
    std::string stringValue;
    bool operator==(const MarkerArgs&) const = default;
};

class TimelineMarkerReceiver {
public:
    virtual ~TimelineMarkerReceiver() = default;
    virtual void OnMarker(std::string_view method, const MarkerArgs& args) = 0;
};
} // namespace atelier
