/*
 * Turns script arguments into typed events on a bus and checks what a subscriber receives. The
 * first argument names the event and the others are field=value pairs; bad pairs must raise
 * std::invalid_argument.
 */
#include "game/startup/ScriptEmitters.hpp"

#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_DisuseModelView.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace atelier {
namespace {
ScriptCommand Emit(std::vector<std::string> args) { return ScriptCommand{1, "emit", std::move(args), "emit"}; }
} // namespace

TEST(ScriptEmitters, ACharacterIsGivenByItsFlatFieldsTheRestDefault) {
    EventBus bus;
    std::optional<ModelIndex> made;
    Disposable sub = bus.Subscribe<Event_Res_CreateModel>([&](const Event_Res_CreateModel& e) { made = e.m_ModelIndex; });
    ScriptEmitters::Emit(bus, Emit({"Event_Res_CreateModel", "m_ClothIndex=-3002", "m_Target=5", "m_Undone=true", "m_HairIndex=4"}));
    ASSERT_TRUE(made);
    // Starts from the defaults and sets just the four fields given in the script, so the
    // comparison also proves that the fields left out keep their defaults.
    ModelIndex expected;
    expected.m_ClothIndex = -3002;
    expected.m_Target = 5;
    expected.m_Undone = true;
    expected.m_HairIndex = 4;
    EXPECT_EQ(*made, expected);

    std::optional<int> disused;
    Disposable sub2 = bus.Subscribe<Event_Res_DisuseModelView>([&](const Event_Res_DisuseModelView& e) { disused = e.m_ViewIndex; });
    ScriptEmitters::Emit(bus, Emit({"Event_Res_DisuseModelView", "m_ViewIndex=2"}));
    EXPECT_EQ(disused, 2);
}

// Covers an unknown field, a word and a fraction for an integer, and 1 for a boolean, which takes
// true but not a number. The exception text must contain the field's name.
TEST(ScriptEmitters, AWrongFieldOrValueFailsNamingIt) {
    EventBus bus;
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"Event_Res_CreateModel", "m_Cloth=3001"}, "m_Cloth"},
        {{"Event_Res_CreateModel", "m_ClothIndex=big"}, "m_ClothIndex"},
        {{"Event_Res_CreateModel", "m_ClothIndex=1.5"}, "m_ClothIndex"},
        {{"Event_Res_CreateModel", "m_Undone=1"}, "m_Undone"},
    };
    for (const auto& c : cases) {
        try {
            ScriptEmitters::Emit(bus, Emit(c.args));
            // Reached only when Emit did not throw.
            ADD_FAILURE() << c.named << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}
} // namespace atelier
