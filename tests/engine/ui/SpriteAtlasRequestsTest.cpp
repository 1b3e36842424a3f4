/*
 * Checks the hand-over between code that asks for an atlas by tag and the single handler that
 * supplies it. The handler answers through a deliver callback, and the Disposable from SetHandler
 * controls how long it stays registered.
 */
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/SpriteAtlasRequests.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace atelier {
namespace {
TEST(SpriteAtlasRequests, TheHandlerAnswersEveryRequestUntilItUnregisters) {
    SpriteAtlasRequests requests;
    std::vector<std::string> asked;
    // The tag is a view, so the handler copies it into asked. It delivers before it returns, which
    // is why RequestNow can return the atlas and received can be checked straight after Request.
    Disposable registration = requests.SetHandler([&asked](std::string_view tag, const SpriteAtlasRequests::Deliver& deliver) {
        asked.emplace_back(tag);
        deliver(std::make_shared<SpriteAtlas>(std::string(tag)));
    });
    EXPECT_EQ(requests.RequestNow("SpriteAtlas_UI")->Name(), "SpriteAtlas_UI");
    std::string received;
    requests.Request("Other", [&received](std::shared_ptr<const SpriteAtlas> atlas) { received = atlas->Name(); });
    EXPECT_EQ(received, "Other");
    EXPECT_EQ(asked, (std::vector<std::string>{"SpriteAtlas_UI", "Other"}));

    registration.Dispose();
    EXPECT_FALSE(requests.HasHandler());
    EXPECT_THROW(requests.RequestNow("SpriteAtlas_UI"), std::logic_error);
}

TEST(SpriteAtlasRequests, RefusesASecondHandlerAndAHandlerThatDoesNotDeliver) {
    SpriteAtlasRequests requests;
    Disposable first = requests.SetHandler([](std::string_view, const SpriteAtlasRequests::Deliver&) {});
    // One handler at a time: a second registration throws while the first is still held.
    EXPECT_THROW((void)requests.SetHandler([](std::string_view, const SpriteAtlasRequests::Deliver&) {}), std::logic_error);
    // A handler that keeps quiet is not taken for an empty atlas.
    EXPECT_THROW(requests.RequestNow("SpriteAtlas_UI"), std::logic_error);

    // Once the first is gone, another handler may take its place.
    first.Dispose();
    Disposable second = requests.SetHandler([](std::string_view tag, const SpriteAtlasRequests::Deliver& deliver) {
        deliver(std::make_shared<SpriteAtlas>(std::string(tag)));
    });
    EXPECT_EQ(requests.RequestNow("A")->Name(), "A");
}
} // namespace
} // namespace atelier
