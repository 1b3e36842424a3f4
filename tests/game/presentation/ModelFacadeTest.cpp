/*
 * Drives the facade that keeps a character view and its model index per slot, with real scene
 * nodes and events sent over a bus. A disuse event empties the slot it names and parks what was
 * there in slot 1, while disusing slot 1 itself just clears it. The tests follow views through
 * that path, then through destruction of their node, bad indexes and the JSON snapshot.
 */
#include "game/presentation/ModelFacade.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_Res_DisuseModelView.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace atelier {
namespace {
class ModelFacadeTest : public testing::Test {
protected:
    // Initialize runs ahead of each test body, so the facade is set up before any event is
    // published or view stored.
    ModelFacadeTest() { facade.Initialize(); }

    // A bare character root: the facade only holds and hands out its view.
    ModelView& Character(int slot, int cloth) {
        Node& root = scene.CreateNode("Avatar_Root");
        auto& view = root.AddComponent<ModelView>();
        view.M_SelfTransform = &root;
        ModelIndex index;
        index.m_ClothIndex = cloth;
        // The index carries the slot as well as the cloth, so a test can tell from slot 1 what a
        // moved view was made from.
        index.m_Target = slot;
        facade.SetView(slot, view, index);
        return view;
    }
    void Disuse(int slot) { bus.Publish(Event_Res_DisuseModelView{slot}); }

    // The bus is declared before the facade that is built on it, and so is destroyed after it.
    EventBus bus;
    Scene scene{"MainScene", 1};
    ModelFacade facade{bus};
};
} // namespace

TEST_F(ModelFacadeTest, DisuseMovesTheCharacterToSlotOneAndEmptiesItsSlot) {
    for (int slot = 0; slot < ModelFacade::SlotCount; ++slot) EXPECT_EQ(facade.GetView(slot), nullptr);
    ModelView& customer = Character(0, 101);
    ModelView& salesman = Character(2, 3005);

    Disuse(0);
    EXPECT_EQ(facade.GetView(0), nullptr);
    EXPECT_EQ(facade.GetView(1), &customer);
    EXPECT_EQ(facade.GetModelIndex(1)->m_ClothIndex, 101) << "what it was made from moves with it";

    Disuse(2); // the one in slot 1 is only forgotten
    EXPECT_EQ(facade.GetView(2), nullptr);
    EXPECT_EQ(facade.GetView(1), &salesman);
    EXPECT_FALSE(customer.GetNode().IsDestroyPending());

    // Slot 1 is the parking place itself, so here nothing is moved: the view and its index are
    // both dropped.
    Disuse(1);
    EXPECT_EQ(facade.GetView(1), nullptr);
    EXPECT_FALSE(facade.GetModelIndex(1));
}

TEST_F(ModelFacadeTest, ADestroyedCharacterReadsAsAnEmptySlot) {
    ModelView& customer = Character(0, 101);
    scene.Destroy(customer.GetNode());
    EXPECT_EQ(facade.GetView(0), &customer) << "still there until the end of the frame";
    scene.FlushDestroyed();
    EXPECT_EQ(facade.GetView(0), nullptr);
    EXPECT_EQ(facade.GetRoot(0), nullptr);
    EXPECT_THROW(facade.RequireView(0), std::logic_error);
    // The view is already gone, so there is nothing to park: the event must neither throw nor
    // leave a stale pointer in slot 1.
    Disuse(0);
    EXPECT_EQ(facade.GetView(1), nullptr);
}

TEST_F(ModelFacadeTest, AnIndexOutsideTheSixSlotsFailsNamingIt) {
    ModelView& view = Character(0, 101);
    // -1 and 6 are the nearest values outside the range 0 to 5.
    for (int index : {-1, 6, 100}) {
        const std::string named = "slot " + std::to_string(index);
        // The disuse call goes through the bus, so this also requires the exception to reach
        // whoever published the event.
        for (const auto& call : std::vector<std::function<void()>>{
                 [&] { facade.GetView(index); }, [&] { facade.SetView(index, view, ModelIndex{}); },
                 [&] { Disuse(index); }}) {
            try {
                call();
                ADD_FAILURE() << named << " accepted";
            } catch (const std::out_of_range& e) {
                EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
            }
        }
    }
    // The refused calls must not have replaced or moved anything on the way to the exception.
    EXPECT_EQ(facade.GetView(0), &view);
    EXPECT_EQ(facade.GetView(1), nullptr);
}

TEST_F(ModelFacadeTest, TheSnapshotDescribesEverySlot) {
    Character(0, -3002);
    ModelView& rival = Character(5, 3002);
    ModelIndex undone;
    undone.m_ClothIndex = 3002;
    undone.m_Undone = true;
    // Setting the same view again in slot 5 replaces its index, so the snapshot has to show the
    // later one.
    facade.SetView(5, rival, undone);
    const nlohmann::json slots = facade.SlotsSnapshot();
    ASSERT_EQ(slots.size(), 6u);
    // Whole objects are compared, so an additional key in a slot's entry would fail here too. The
    // cloth number keeps its minus sign.
    EXPECT_EQ(slots[0], (nlohmann::json{{"root", "Avatar_Root"}, {"cloth", -3002}, {"undone", false}}));
    EXPECT_EQ(slots[5]["undone"], true);
    // Empty slots stay in the array as null, which keeps the position in the array equal to the
    // slot number.
    for (int i : {1, 2, 3, 4}) EXPECT_TRUE(slots[static_cast<std::size_t>(i)].is_null()) << i;
}
} // namespace atelier
