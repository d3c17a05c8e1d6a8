// Keeping an observation in one variable while observing again.
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"

using vorlan::Notifications;
using vorlan::Observation;

TEST(Observation, ObservingTheSameNameAgainIntoTheSameHandleKeepsListening) {
    int heard = 0;
    const int owner = 0;
    Observation watch = Notifications::shared().observe("probe", &owner, [&](const std::any&) { ++heard; });
    // The new observation is made while the handle still holds the old one, so dropping the old
    // one must not end the new. A count of 1 would mean the first handler ran, 11 both.
    watch = Notifications::shared().observe("probe", &owner, [&](const std::any&) { heard += 10; });
    Notifications::shared().post("probe");
    EXPECT_EQ(heard, 10);
    EXPECT_EQ(Notifications::shared().observerCount("probe"), 1);
    watch.reset();
    EXPECT_EQ(Notifications::shared().observerCount("probe"), 0);
}
