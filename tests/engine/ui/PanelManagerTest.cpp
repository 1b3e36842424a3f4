/*
 * Covers the life of a panel in PanelManager: registering a factory, opening, closing and opening
 * again. PanelA counts its own callbacks, and the observer logs each operation as text, so the
 * test can check both sides.
 */
#include "engine/ui/PanelManager.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
struct PanelA : Panel {
    int inits = 0, opens = 0, closes = 0;
    int lastData = -1;
    void OnInit() override { ++inits; }
    void OnOpen(const std::any& d) override {
        ++opens;
        // The pointer form of any_cast gives null for another type or an empty value, so lastData
        // then keeps what it had.
        if (auto p = std::any_cast<int>(&d)) lastData = *p;
        OpenBag() += Disposable([this] { ++closes; });
    }
};
struct PanelB : Panel {};

TEST(PanelManager, OpensByTypeKeepsInstanceAndOrdersByLayer) {
    PanelManager pm;
    std::vector<std::string> ops;
    pm.SetObserver([&](std::string_view op, std::string_view name, PanelLayer l) {
        ops.push_back(std::string(op) + " " + std::string(name) + " " + std::string(ToString(l)));
    });
    pm.Register<PanelA>([] { return std::make_unique<PanelA>(); });
    pm.Register<PanelB>([] { return std::make_unique<PanelB>(); });

    auto& a = pm.Open<PanelA>(PanelLayer::Forward, 7);
    pm.Open<PanelB>(PanelLayer::Common);
    EXPECT_EQ(a.lastData, 7);
    EXPECT_TRUE(pm.IsOpen<PanelA>());
    // PanelA was opened first but on the higher layer, so finding PanelB in front shows that the
    // layer outranks the opening order.
    auto open = pm.OpenPanels();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->PanelName(), "PanelB"); // lower layer first

    pm.Close<PanelA>();
    EXPECT_EQ(a.closes, 1); // per-opening subscriptions end on close
    EXPECT_EQ(&pm.Open<PanelA>(PanelLayer::PopUp), &a);
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(a.opens, 2);
    EXPECT_EQ(ops.front(), "open PanelA forward");
    // Entries 0 and 1 are the two openings. The close carries the layer the panel was opened on.
    EXPECT_EQ(ops[2], "close PanelA forward");
}

TEST(PanelManager, UnknownPanelIsAClearError) {
    PanelManager pm;
    EXPECT_THROW(pm.Open<PanelA>(PanelLayer::Common), std::logic_error);
    pm.Close<PanelA>(); // closing what was never opened is harmless
}
} // namespace
} // namespace atelier
