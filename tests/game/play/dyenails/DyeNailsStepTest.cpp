#include "game/play/dyenails/DyeNailsStep.hpp"

#include "game/content/GameConfig.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/play/StepRegistry.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace atelier {
namespace {
SingleLevel Nails(std::string steps) {
    SingleLevel level;
    level.CharacterIndex = 1;
    level.ClothIndex = -1001;
    level.StepStr = std::move(steps);
    return level;
}

// The content check finds what a nail level loads by name: a polish without its material is
// reported at the level, the step's own templates and sound are asked for.
TEST(DyeNailsStepTest, TheContentCheckAsksForTheNailTemplatesAndEveryPolishOfTheLevel) {
    StepRegistry steps;
    steps.Add(DyeNailsStep());
    GameConfig config;
    config.Levels = {{1, Nails("8+1+4_5")}, {2, Nails("8+1+4_77")}, {3, Nails("8+1+x")}};
    std::set<std::string> asked;
    const auto present = [&asked](std::string_view name) {
        asked.insert(std::string(name));
        return name != "Mat_Nail_77";
    };
    const ResourceNames names{present, present, present, present, present};
    const std::vector<ContentProblem> problems = CheckResourceNames(config, names, steps);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].KeyPath, "Levels.2");
    EXPECT_NE(problems[0].Explanation.find("material \"Mat_Nail_77\""), std::string::npos) << problems[0].Explanation;
    for (const char* name : {"DyeNails_Base", "NailBreak", "NailClean_1", "NailNew", "NailBrush_1", "擦衣服去指甲盖_AudBb",
                             "Mat_Nail_1", "Mat_Nail_4", "Mat_Nail_5", "Room_4"})
        EXPECT_TRUE(asked.count(name)) << name;
}
} // namespace
} // namespace atelier
