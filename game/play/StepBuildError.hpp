#pragma once
// A step's builder that cannot build the entry it was given (a garment without the step's
// content, say) stops the level with an error that names the level and the entry, so the
// designers know which line of the configuration to look at.
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace atelier {
class StepBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Runs `build`; whatever it throws comes back as a StepBuildError naming level and entry.
    static void Guard(const LevelFacade& level, const LevelCreate& levelCreate, const std::function<void()>& build) {
        try {
            build();
        } catch (const std::exception& e) {
            const int step = level.NowStep();
            const auto& steps = levelCreate.Steps();
            const std::string entry =
                step >= 1 && step <= static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(step - 1)] : "?";
            const std::string which = level.m_IsVipLevel() ? fmt::format("VIP level {}", level.VipLevel())
                                                            : fmt::format("level {}", level.Level());
            throw StepBuildError(fmt::format("{} (garment {}), step {} \"{}\" cannot be built: {}", which,
                                             level.NowLevelConfig().ClothIndex, step, entry, e.what()));
        }
    }
};
} // namespace atelier
