// The random stream spends its events where they test something: on a
// screen that takes input, not while a transition or the background holds it off.

#include <gtest/gtest.h>

#include "tests/stress/StressRun.h"

TEST(StressSteering, MostEventsReachALiveScreen) {
    for (uint32_t seed : {1u, 4u}) {
        SCOPED_TRACE(seed);
        stress::Options options;
        options.seed = seed;
        options.events = 800;
        stress::RunResult run = stress::generate(options);
        ASSERT_EQ(run.outcome, stress::Outcome::Passed) << run.detail;
        EXPECT_EQ(run.stats.events, 800);
        EXPECT_GE(run.stats.liveEvents, 800 * 8 / 10) << "of " << run.stats.events;
        EXPECT_GT(run.stats.steeredIntoLesson, 0);
    }
}
