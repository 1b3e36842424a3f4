/*
 * Works out repaired text in pure functions and stores it through the Observable versions, so a
 * plain string and a bound value follow one rule.
 */
#include "game/content/SaveRepairs.hpp"

#include <algorithm>
#include <stdexcept>

namespace atelier {
std::string SaveRepairs::RepairedFurnitureSlotList(const std::string& slotList) {
    // Handled first, because an empty text would count as one part and come out as "_-1_-1_-1".
    if (slotList.empty()) return "-1_-1_-1_-1";
    std::string repaired = slotList;
    int parts = 1 + static_cast<int>(std::count(slotList.begin(), slotList.end(), '_'));
    for (; parts < FurnitureSlotCount; ++parts) repaired += "_-1";
    return repaired;
}

std::string SaveRepairs::PaddedUnlockStatus(const std::string& status, int count) {
    if (count < 0)
        throw std::invalid_argument("SaveRepairs: unlock status padded to a negative count " + std::to_string(count));
    std::string padded = status;
    // The size test keeps a longer status whole, since resize would otherwise cut it down to the
    // count.
    if (padded.size() < static_cast<std::size_t>(count)) padded.resize(static_cast<std::size_t>(count), '0');
    return padded;
}

void SaveRepairs::RepairFurnitureSlotList(Observable<std::string>& slotList) {
    // The observable writes only on a real change, so an intact list costs no write.
    slotList.SetValue(RepairedFurnitureSlotList(slotList.Value()));
}

void SaveRepairs::PadUnlockStatus(Observable<std::string>& status, int count) {
    status.SetValue(PaddedUnlockStatus(status.Value(), count));
}
} // namespace atelier
