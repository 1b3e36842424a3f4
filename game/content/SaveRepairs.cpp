#include "game/content/SaveRepairs.hpp"

#include "game/content/DecimalInt.hpp"

#include <algorithm>
#include <stdexcept>

namespace atelier {
std::string SaveRepairs::RepairedFurnitureSlotList(const std::string& slotList) {
    if (slotList.empty()) return "-1_-1_-1_-1";
    // Every slot is a furniture level or -1 for an empty slot; anything else (a damaged or hand-edited
    // save) becomes an empty slot instead of stopping the start.
    std::string repaired;
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = slotList.find('_', start);
        const std::string part = slotList.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::optional<int> level = ParseDecimalInt(part);
        if (parts++ > 0) repaired += '_';
        repaired += level && (*level == -1 || *level >= 1) ? part : "-1";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (; parts < FurnitureSlotCount; ++parts) repaired += "_-1";
    return repaired;
}

std::string SaveRepairs::PaddedUnlockStatus(const std::string& status, int count) {
    if (count < 0)
        throw std::invalid_argument("SaveRepairs: unlock status padded to a negative count " + std::to_string(count));
    std::string padded = status;
    // A status is one '0' (locked) or '1' (unlocked) per object; anything else reads as locked.
    for (char& c : padded)
        if (c != '0' && c != '1') c = '0';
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
