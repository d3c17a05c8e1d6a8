// The notification centre under the ways screens use it: posts from inside handlers, observers that go
// away while a post runs, and an owner that observes the same name twice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Notifications.h"

namespace {

using vorlan::Notifications;
using vorlan::Observation;

Notifications& centre() {
    return Notifications::shared();
}

TEST(Notifications, PostsFromInsideAHandlerAreDeliveredAtOnce) {
    std::vector<std::string> heard;
    int owner = 0;
    int depth = 0;
    Observation outer = centre().observe("test.outer", &owner, [&](const std::any&) {
        heard.push_back("outer");
        if (++depth < 3) centre().post("test.outer");  // the same name again, from its own handler
        centre().post("test.inner", std::string("payload"));
    });
    Observation inner = centre().observe("test.inner", &owner, [&](const std::any& payload) {
        heard.push_back(std::any_cast<std::string>(payload));
    });
    std::optional<Observation> late;
    Observation registrar = centre().observe("test.outer", &heard, [&](const std::any&) {
        if (!late)
            late = centre().observe("test.outer", &late, [&](const std::any&) { heard.push_back("late"); });
    });

    centre().post("test.outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "outer", "outer", "payload", "payload", "payload"}))
        << "an observer added during a post waits for the next one";
    heard.clear();
    depth = 10;
    centre().post("test.outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "payload", "late"}));
}

TEST(Notifications, AnObserverThatGoesAwayDuringAPostIsNotCalled) {
    int first = 0, second = 0, third = 0;
    int calls[3] = {};
    std::optional<Observation> b;
    std::optional<Observation> c;
    Observation a = centre().observe("test.remove", &first, [&](const std::any&) {
        ++calls[0];
        b.reset();                   // ends another observer's token
        centre().removeAll(&third);  // and every observation of a third owner
    });
    b = centre().observe("test.remove", &second, [&](const std::any&) { ++calls[1]; });
    c = centre().observe("test.remove", &third, [&](const std::any&) { ++calls[2]; });
    centre().post("test.remove");
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 0);
    EXPECT_EQ(calls[2], 0);
    EXPECT_EQ(centre().observerCount("test.remove"), 1);

    // A handler that ends its own observation finishes its call and is never called again.
    std::optional<Observation> self;
    int selfCalls = 0;
    self = centre().observe("test.self", &first, [&](const std::any&) {
        ++selfCalls;
        self.reset();
    });
    centre().post("test.self");
    centre().post("test.self");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(centre().observerCount("test.self"), 0);
}

TEST(Notifications, TheSameOwnerObservingTwiceCountsOnce) {
    int owner = 0;
    int early = 0, later = 0;
    Observation token = centre().observe("test.twice", &owner, [&](const std::any&) { ++early; });
    token = centre().observe("test.twice", &owner, [&](const std::any&) { ++later; });
    EXPECT_EQ(centre().observerCount("test.twice"), 1);
    centre().post("test.twice");
    EXPECT_EQ(early, 0);
    EXPECT_EQ(later, 1) << "observing again into the same token keeps the observation";

    {
        Observation second = centre().observe("test.twice", &owner, [&](const std::any&) { ++later; });
        token.reset();  // the replaced token holds nothing any more
        centre().post("test.twice");
        EXPECT_EQ(later, 2);
    }
    centre().post("test.twice");
    EXPECT_EQ(later, 2) << "the observation ends with its token";
    EXPECT_EQ(centre().observerCount("test.twice"), 0);

    // Other owners of the same name are counted apart.
    int another = 0;
    Observation x = centre().observe("test.twice", &owner, [](const std::any&) {});
    Observation y = centre().observe("test.twice", &another, [](const std::any&) {});
    EXPECT_EQ(centre().observerCount("test.twice"), 2);
}

}  // namespace
