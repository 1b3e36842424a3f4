#pragma once
// One entry of "Levels" or "VipLevels" in the GameConfig asset: who the customer is, what she wears,
// and the steps she is worked through.
#include <limits>
#include <string>
#include <string_view>

namespace atelier {
struct SingleLevel {
    // A level entry without "StepStr" plays cutting, then painting and brushing with targets 1, 2, 3.
    static constexpr std::string_view DefaultStepStr = "1+1_2_3,2+1_2_3,3+1_2_3";

    int CharacterIndex = 0;                    // key into GameConfig::Characters
    int ClothIndex = 0;                        // garment number; negative = the finished version
    std::string StepStr{DefaultStepStr};

    // The garment number without its state; its thousands band picks the model kind.
    // The smallest int has no positive twin; it stands for a garment far past any that exists.
    int GarmentNumber() const {
        return ClothIndex == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
               : ClothIndex < 0                                ? -ClothIndex
                                                               : ClothIndex;
    }
    bool ArrivesFinished() const { return ClothIndex < 0; }

    bool operator==(const SingleLevel&) const = default;
};
} // namespace atelier
