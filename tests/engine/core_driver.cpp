// The headless driver that the runner and the engine harness share: how a
// length of time becomes frames.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/runtime/HeadlessDriver.h"
#include "tests/support/EngineHarness.h"

namespace {

using engine::HeadlessDriver;

TEST(HeadlessDriver, RoundsUpToWholeFramesTakingAHairOverABoundaryAsOnIt) {
    EXPECT_EQ(HeadlessDriver::framesFor(0.5), 30);
    EXPECT_EQ(HeadlessDriver::framesFor(1.0 / 60), 1);
    EXPECT_EQ(HeadlessDriver::framesFor(0.016), 1);
    EXPECT_EQ(HeadlessDriver::framesFor(0.0167), 2);
    EXPECT_EQ(HeadlessDriver::framesFor(0.5 + 1e-9), 30);  // within a millionth of a frame
    EXPECT_EQ(HeadlessDriver::framesFor(0.5 + 1e-6), 31);
}

TEST(HeadlessDriver, NoTimeIsNoFrameAndNoLengthOverflowsTheCount) {
    EXPECT_EQ(HeadlessDriver::framesFor(0), 0);
    EXPECT_EQ(HeadlessDriver::framesFor(-1), 0);
    EXPECT_EQ(HeadlessDriver::framesFor(std::nan("")), 0);
    EXPECT_EQ(HeadlessDriver::framesFor(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(HeadlessDriver::framesFor(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
}

TEST(HeadlessDriver, TheHarnessWaitsAsTheRunnerDoes) {
    engine_test::EngineHarness h;
    h.run(engine::Scene::create());
    const double start = h.clock();
    h.seconds(0.5 + 1e-9);
    EXPECT_NEAR(h.clock() - start, 0.5, 1e-9);
}

}  // namespace
