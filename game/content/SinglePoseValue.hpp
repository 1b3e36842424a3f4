#pragma once
// Score range of one catwalk pose; both ends inclusive.
namespace atelier {
struct SinglePoseValue {
    int m_Min = 0;
    int m_Max = 0;

    bool operator==(const SinglePoseValue&) const = default;
};
} // namespace atelier
