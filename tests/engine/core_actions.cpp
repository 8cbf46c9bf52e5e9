// Action timings, composites, easings and hooks, as the screens' timelines rely on them.

#include <cmath>
#include <functional>

#include "tests/engine/core_fixture.h"

namespace core_test {
namespace {

// One simulated frame. The frame counts below rest on 60 of these to a second, so 0.5 s is 30
// frames.
constexpr double kFrame = engine::kFrameSeconds;

// --- when does each kind end? ---

struct TimingCase {
    const char* name;
    // A factory rather than a finished action, because the table is built before any test has a
    // stage to run the action on.
    std::function<Action*()> make;
    int frames;  // the frame (after a start between frames) in which it is done
};

class ActionTiming : public ::testing::TestWithParam<TimingCase> {};

// The action is the node's sole one, so the frame at which the node falls idle is the frame at
// which the action is done.
TEST_P(ActionTiming, IsDoneAtTheFirstFrameItsDurationHasPassed) {
    Stage s;
    s.node->runAction(GetParam().make());
    EXPECT_EQ(s.framesUntilIdle(s.node), GetParam().frames);
}

// A duration is rounded up to whole frames: 0.39 s is 23.4 frames and ends at the 24th.
// Zero-length actions still need one step, hence 1. A sequence adds its parts (0.2 + 0.3 s is 30),
// a spawn takes its longest part (0.5 s is 30), and a repeat multiplies (3 x 0.25 s is 45). Easing
// bends the values but not the length, so 0.4 s stays 24.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionTiming,
    ::testing::Values(
        TimingCase{"delay", [] { return DelayTime::create(0.5); }, 30},
        TimingCase{"delay_off_frame", [] { return DelayTime::create(0.39); }, 24},
        TimingCase{"delay_zero", [] { return DelayTime::create(0); }, 1},
        TimingCase{"move_to", [] { return MoveTo::create(1.0, Vec2(10, 0)); }, 60},
        TimingCase{"move_by", [] { return MoveBy::create(0.25, Vec2(10, 0)); }, 15},
        TimingCase{"jump_by", [] { return JumpBy::create(0.4, Vec2(0, 0), 25, 1); }, 24},
        TimingCase{"scale_to", [] { return ScaleTo::create(0.2, 1.2f, 0.9f); }, 12},
        TimingCase{"rotate_to", [] { return RotateTo::create(0.3, 90); }, 18},
        TimingCase{"fade_in", [] { return FadeIn::create(0.3); }, 18},
        TimingCase{"call", [] { return CallFunc::create([] {}); }, 1},
        TimingCase{"sequence", [] { return Sequence::create(DelayTime::create(0.2), MoveBy::create(0.3, Vec2(1, 1))); },
                   30},
        TimingCase{"sequence_of_instants", [] { return Sequence::create(Show::create(), Hide::create()); }, 1},
        TimingCase{"spawn_longest", [] { return Spawn::create(DelayTime::create(0.2), FadeOut::create(0.5)); }, 30},
        TimingCase{"repeat_3", [] { return Repeat::create(DelayTime::create(0.25), 3); }, 45},
        TimingCase{"repeat_sequence",
                   [] {
                       // One pass is 0.3 + 0.3 = 0.6 s, so two passes take 1.2 s, or 72 frames.
                       return Repeat::create(
                           Sequence::create(MoveBy::create(0.3, Vec2(0, 15)), MoveBy::create(0.3, Vec2(0, -15))), 2);
                   },
                   72},
        TimingCase{"eased", [] { return EaseBackOut::create(ScaleTo::create(0.4, 1)); }, 24}),
    [](const ::testing::TestParamInfo<TimingCase>& testCase) { return std::string(testCase.param.name); });

// The count is one below the largest 32-bit unsigned value. At 0.1 s a pass, 100 s must give
// exactly 1000 passes; a pass that lost one frame at its seam would take 7 frames instead of 6 and
// give about 857.
TEST(Actions, ARepeatCountOf4294967294IsPracticallyForEver) {
    Stage s;
    int passes = 0;
    s.node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++passes; })), 4294967294u));
    s.h.seconds(100);
    EXPECT_EQ(passes, 1000);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
}

// A repeat of something that takes no time has duration 0: every pass falls in its first
// step, on its own or as a step of a sequence (which then moves on with all passes made).
struct InstantRepeatCase {
    const char* name;
    unsigned times;
    bool inSequence;
};

class InstantRepeat : public ::testing::TestWithParam<InstantRepeatCase> {};

// Zero passes is a valid count as well: the callback is then not called at all, yet the repeat
// still finishes and a sequence around it still moves on.
TEST_P(InstantRepeat, MakesEveryPassInItsFirstStep) {
    Stage s;
    unsigned calls = 0;
    FiniteTimeAction* repeat = Repeat::create(CallFunc::create([&] { ++calls; }), GetParam().times);
    bool after = false;
    // In a sequence the flag is set by the step after the repeat, which shows that the sequence
    // got past it within the same frame. Alone there is no such step, so the flag is set by hand
    // to let both forms share the checks below.
    if (GetParam().inSequence) {
        s.node->runAction(Sequence::create(repeat, CallFunc::create([&] { after = true; })));
    } else {
        s.node->runAction(repeat);
        after = true;
    }
    s.h.frames(1);
    EXPECT_EQ(calls, GetParam().times);
    EXPECT_TRUE(after);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
    // The extra frames would expose a repeat that goes on firing after it is done.
    s.h.frames(5);
    EXPECT_EQ(calls, GetParam().times);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, InstantRepeat,
    ::testing::Values(InstantRepeatCase{"once", 1, false}, InstantRepeatCase{"three", 3, false},
                      InstantRepeatCase{"none", 0, false}, InstantRepeatCase{"once_in_sequence", 1, true},
                      InstantRepeatCase{"three_in_sequence", 3, true}, InstantRepeatCase{"none_in_sequence", 0, true}),
    [](const ::testing::TestParamInfo<InstantRepeatCase>& testCase) { return std::string(testCase.param.name); });

TEST(Actions, RepeatForeverRestartsItsActionReadingStartValuesAgain) {
    Stage s;
    // A "to" move repeated: every pass starts from where the node stands then.
    s.node->setPosition(0, 0);
    s.node->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(0.5, Vec2(100, 0)), Place::create(Vec2(50, 0)))));
    s.h.frames(30);
    EXPECT_FLOAT_EQ(s.node->getPositionX(), 50);  // reached 100, then placed at 50
    s.h.frames(15);                               // half of the second pass: 50 -> 100
    // The second pass runs from 50 to 100, so halfway is 75. A pass that kept the first start
    // value of 0 would stand at 50 here.
    EXPECT_NEAR(s.node->getPositionX(), 75, 1e-3);
}

// --- sequences ---

TEST(Actions, StepsEndingInsideOneFrameEachRunInOrderAndSeeTheirOwnEnd) {
    Stage s;
    std::vector<float> seen;
    auto record = [&] { seen.push_back(s.node->getPositionX()); };
    // Both short moves end at 0.008 s, well inside the first frame of about 0.0167 s. Each
    // callback must see its own move's end value, so a step has to be brought to its end before
    // the next one starts.
    s.node->runAction(Sequence::create(MoveTo::create(0.004, Vec2(10, 0)), CallFunc::create(record),
                                       MoveTo::create(0.004, Vec2(20, 0)), CallFunc::create(record),
                                       MoveTo::create(0.5, Vec2(80, 0))));
    s.h.frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 10);
    EXPECT_FLOAT_EQ(seen[1], 20);
    // The last step already has the rest of the frame behind it.
    const double into = kFrame - 0.008;
    // The last move has had 0.0167 - 0.008 = 0.0087 s of its 0.5 s, which puts the node at about
    // 20 + 60 x 0.0173 = 21.04.
    EXPECT_NEAR(s.node->getPositionX(), 20 + 60 * into / 0.5, 1e-3);
}

TEST(Actions, AStepStartsWithTheTimeTheSequenceHasAlreadyPassedIt) {
    std::vector<std::string> log;  // outlives the stage: stop hooks run when it ends
    Stage s;
    s.node->runAction(Sequence::create(DelayTime::create(0.01), Probe::create(0.5, &log, "p")));
    s.h.frames(1);
    ASSERT_EQ(log.size(), 1u);
    // The entry reads "start p e=" followed by the elapsed time, so the number begins at index 10.
    // The delay used 0.01 s of the frame, which leaves about 0.0067 s for the probe.
    EXPECT_EQ(log[0].substr(0, 9), "start p e");
    EXPECT_NEAR(std::stod(log[0].substr(10)), kFrame - 0.01, 1e-9);
}

TEST(Actions, InstantStepsFireWhenTheSequenceReachesThem) {
    Stage s;
    std::vector<double> at;
    // The clock read inside a callback is already that of the frame being run, so even a first
    // step that takes no time is seen one frame after the start.
    s.node->runAction(Sequence::create(CallFunc::create([&] { at.push_back(s.h.clock()); }), DelayTime::create(0.39),
                                       CallFunc::create([&] { at.push_back(s.h.clock()); })));
    const double start = s.h.clock();
    s.h.seconds(1);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0] - start, kFrame, 1e-9);       // the first step of the sequence
    EXPECT_NEAR(at[1] - start, 24 * kFrame, 1e-9);  // 0.39 s rounds up to the 24th frame
}

TEST(Actions, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
    Stage s;
    s.node->runAction(Spawn::create(MoveBy::create(0.5, Vec2(100, 0)), FadeOut::create(1.0)));
    s.h.frames(30);
    EXPECT_FLOAT_EQ(s.node->getPositionX(), 100);
    EXPECT_EQ(s.node->getOpacity(), 127);  // 255 * 0.5, toward zero
    // The count starts from here: the move ended at frame 30, and the fade needs the other 30 of
    // its 60 frames. The spawn stays alive until then.
    EXPECT_EQ(s.framesUntilIdle(s.node), 30);
    EXPECT_EQ(s.node->getOpacity(), 0);
}

// --- values ---

TEST(Actions, AFadeTruncatesTowardZero) {
    Stage s;
    s.node->setOpacity(254);
    s.node->runAction(FadeTo::create(1.0, 255));
    // At frame 59 the exact value is about 254.98, which still truncates to 254. Rounding to
    // nearest would have shown 255 from the middle of the fade. Only the final step, which lands
    // on the target itself, gives 255.
    for (int i = 0; i < 59; ++i) {
        s.h.frames(1);
        ASSERT_EQ(s.node->getOpacity(), 254) << "frame " << i + 1;
    }
    s.h.frames(1);
    EXPECT_EQ(s.node->getOpacity(), 255);
}

// Relative moves add their change to wherever the node is, so they can overlap and do not undo a
// position set from outside. X ends at 100 + 60 + 5 = 165. Y ends at 100 - 30 + 5 = 75, the jump
// height being back at 0 after the second jump.
TEST(Actions, TwoRelativeMovesTogetherEndAtTheSumAndKeepOtherMoves) {
    Stage s;
    s.node->setPosition(100, 100);
    s.node->runAction(MoveBy::create(1.0, Vec2(60, 0)));
    s.node->runAction(JumpBy::create(1.0, Vec2(0, -30), 40, 2));
    s.h.frames(30);
    s.node->setPosition(s.node->getPosition() + Vec2(5, 5));  // someone else moves it meanwhile
    s.h.frames(30);
    EXPECT_NEAR(s.node->getPositionX(), 165, 1e-3);
    EXPECT_NEAR(s.node->getPositionY(), 75, 1e-3);
}

TEST(Actions, AJumpIsAParabolaOnTopOfTheMove) {
    Stage s;
    s.node->setPosition(0, 0);
    s.node->runAction(JumpBy::create(1.0, Vec2(100, 0), 50, 2));
    s.h.frames(15);  // a quarter: the top of the first jump
    EXPECT_NEAR(s.node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(s.node->getPositionY(), 50, 1e-3);
    s.h.frames(15);  // half: back on the ground between jumps
    EXPECT_NEAR(s.node->getPositionY(), 0, 1e-3);
}

TEST(Actions, ScaleTargetsAreAbsoluteWhateverTheScaleWas) {
    Stage s;
    s.node->setScale(0.5f);
    // The two-value form sets x and y separately, the one-value form sets both. Were the targets
    // factors on the current scale of 0.5, the node would not end at 1.
    s.node->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f, 0.9f), ScaleTo::create(0.2, 1.0f)));
    s.h.frames(24);
    EXPECT_FLOAT_EQ(s.node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(s.node->getScaleY(), 1.0f);
}

TEST(Actions, RotateToTakesTheShortWayRound) {
    Stage s;
    s.node->setRotation(350);
    s.node->runAction(RotateTo::create(1.0, 10));
    s.h.frames(30);
    // From 350 to 10 the short way is +20 degrees, so halfway is 360. The value is not wrapped to
    // 0 on the way.
    EXPECT_NEAR(s.node->getRotation(), 360, 1e-3);  // through 0, not back through 180
    s.h.frames(30);
    // Going on past 360 the rotation may stand at 370, so the angle is compared modulo 360.
    EXPECT_NEAR(std::fmod(s.node->getRotation(), 360.0f), 10, 1e-3);
}

TEST(Actions, ToActionsReadTheirStartWhenTheyStartNotWhenMade) {
    Stage s;
    // The reference is held here as well, so the move does not depend on the sequence alone to
    // stay alive.
    const RefPtr<MoveTo> move(MoveTo::create(0.5, Vec2(100, 0)));
    s.node->setPosition(40, 0);
    s.node->runAction(Sequence::create(DelayTime::create(0.5), move.get()));
    // The delay ends at frame 30, one frame after this, and the move then reads 80 as its start.
    // Of the next 16 frames 15 belong to the move, half its length: 80 + 20 / 2 = 90. A start read
    // when the sequence was run, at 40, would give 70.
    s.h.frames(29);
    s.node->setPosition(80, 0);  // moved before the move starts (in the next frame)
    s.h.frames(16);
    EXPECT_NEAR(s.node->getPositionX(), 90, 1e-3);
}

// --- easings ---

struct EaseCase {
    const char* name;
    // A plain function pointer from progress to eased progress; p runs from 0 to 1, but the result
    // may leave that range.
    double (*fn)(double);
    double p, expected;
};

// Gives the table a function of the exact type it stores, with p as the one argument passed on.
double elastic03(double p) { return easing::elasticOut(p); }

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, MatchesTheCurveAtChosenPoints) { EXPECT_NEAR(GetParam().fn(GetParam().p), GetParam().expected, 1e-12); }

// The back curves mirror each other: backOut(p) is 1 - backIn(1 - p), so the dip of -0.0877 at one
// half returns as 1.0877. The elastic rows swing around 1 with a shrinking amplitude: at 0.5 it is
// 2^-5 = 0.03125, and half of that on top gives 1.015625.
INSTANTIATE_TEST_SUITE_P(
    Points, Easing,
    ::testing::Values(EaseCase{"sine_out_half", easing::sineOut, 0.5, 0.7071067811865475},
                      EaseCase{"sine_out_end", easing::sineOut, 1.0, 1.0},
                      EaseCase{"back_in_dips_below_zero", easing::backIn, 0.5, -0.08769750000000004},
                      EaseCase{"back_in_late", easing::backIn, 0.9, 0.5911720199999999},
                      EaseCase{"back_out_overshoots", easing::backOut, 0.5, 1.0876975},
                      EaseCase{"back_out_quarter", easing::backOut, 0.25, 0.8174096875000001},
                      EaseCase{"back_out_end", easing::backOut, 1.0, 1.0},
                      EaseCase{"elastic_start", elastic03, 0.0, 0.0},
                      EaseCase{"elastic_quarter", elastic03, 0.25, 0.9116116523516815},
                      EaseCase{"elastic_half", elastic03, 0.5, 1.015625},
                      EaseCase{"elastic_late", elastic03, 0.9, 0.998046875},
                      EaseCase{"elastic_end", elastic03, 1.0, 1.0}),
    [](const ::testing::TestParamInfo<EaseCase>& testCase) { return std::string(testCase.param.name); });

TEST(Actions, AnEasedPulseDipsJustBelowItsEndBeforeSettling) {
    Stage s;
    s.node->setScale(0.8f);
    s.node->runAction(EaseBackOut::create(Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 1.0f))));
    float lowest = 10, highest = 0;
    for (int i = 0; i < 24; ++i) {
        s.h.frames(1);
        // The first seven frames are left out because the climb starts at 0.8, which would
        // otherwise be the lowest value and hide the dip.
        if (i > 6) lowest = std::min(lowest, s.node->getScale());
        highest = std::max(highest, s.node->getScale());
    }
    EXPECT_LT(lowest, 1.0f);  // the overshoot carried into the second step, extrapolated
    EXPECT_GT(lowest, 0.95f);
    EXPECT_GT(highest, 1.09f);
    EXPECT_FLOAT_EQ(s.node->getScale(), 1.0f);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
}

TEST(Actions, ElasticMoveSettlesExactlyOnItsEnd) {
    Stage s;
    s.node->setPosition(0, 0);
    // 0.7 s is 42 frames. The curve swings past 1 on the way, and the changes added frame by frame
    // must still sum to the full 300.
    s.node->runAction(EaseElasticOut::create(MoveBy::create(0.7, Vec2(0, 300)), 1.0f));
    s.h.frames(42);
    EXPECT_FLOAT_EQ(s.node->getPositionY(), 300);
}

// --- hooks, stopping, counting ---

TEST(Actions, TheStopHookRunsOnceWhenItEndsOrIsStopped) {
    std::vector<std::string> log;  // outlives the stage: stop hooks run when it ends
    Stage s;
    s.node->runAction(Probe::create(0.1, &log, "a"));
    auto* b = s.node->runAction(Probe::create(2.0, &log, "b"));
    s.h.seconds(0.5);
    s.node->stopAction(b);
    // Nothing is left to stop by now: a ended by itself after 0.1 s and b was stopped above. A
    // hook that fired again here would add a fifth entry.
    s.node->stopAllActions();
    EXPECT_EQ(log, (std::vector<std::string>{"start a e=0", "start b e=0", "stop a", "stop b"}));
}

TEST(Actions, StoppingASequenceStopsTheStepInProgressOnce) {
    std::vector<std::string> log;  // outlives the stage: stop hooks run when it ends
    Stage s;
    s.node->runAction(
        Sequence::create(Probe::create(0.1, &log, "a"), Probe::create(2.0, &log, "b"), Probe::create(1.0, &log, "c")));
    s.h.seconds(0.5);
    s.node->stopAllActions();
    // Gives c the time to start if stopping b had merely moved the sequence on.
    s.h.seconds(1);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], "stop a");
    // Compared without its elapsed time, which is whatever step a left over and need not print as
    // a plain 0.
    EXPECT_EQ(log[2].substr(0, 7), "start b");
    EXPECT_EQ(log[3], "stop b");
}

TEST(Actions, StoppingANodesActionsLeavesItsChildrenRunning) {
    Stage s;
    Node* child = Node::create();
    s.node->addChild(child);
    s.node->runAction(MoveBy::create(1, Vec2(10, 0)));
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    s.h.frames(30);
    s.node->stopAllActions();
    s.h.frames(30);
    EXPECT_NEAR(s.node->getPositionX(), 5, 1e-3);
    // A child's position is relative to its parent, so the parent's own 5 units do not show in it.
    EXPECT_NEAR(child->getPositionX(), 10, 1e-3);
}

TEST(Actions, OfTwoActionsOnOnePropertyTheLaterRunWinsEachFrame) {
    Stage s;
    s.node->runAction(ScaleTo::create(1, 2.0f));
    s.node->runAction(ScaleTo::create(1, 0.5f));
    s.h.frames(30);
    // At half time the first action writes 1.5 and the second 0.75. Both run each frame in the
    // order they were added, so the second value is the one that stays.
    EXPECT_NEAR(s.node->getScale(), 0.75f, 1e-5);
}

TEST(Actions, CountingAnswersTheActionsNotDone) {
    Stage s;
    s.node->runAction(DelayTime::create(0.1));
    s.node->runAction(DelayTime::create(0.5));
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 2u);
    s.h.seconds(0.2);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
}

TEST(Actions, ACustomActionHandsItsElapsedTimeOnSoBothEndTogether) {
    // Like a picture switch that runs its own delayed action when a sequence reaches it.
    struct Spawner : ActionInterval {
        int* endedAt = nullptr;
        int* frame = nullptr;
        // The inner sequence is given the time this action had already used when it started. Both
        // therefore count from the same instant instead of from the frame's edge.
        void onStart() override {
            // The callback gets copies of the two pointers and not the action itself, so it can
            // run without relying on the spawner still being alive.
            int* e = endedAt;
            int* f = frame;
            getTarget()->runActionWithElapsed(
                Sequence::create(DelayTime::create(getDuration()), CallFunc::create([e, f] { *e = *f; })),
                startElapsed_);
        }
    };
    Stage s;
    int frame = 0, innerEnded = -1, outerEnded = -1;
    auto* spawner = new Spawner();
    spawner->setDuration(0.5);
    spawner->endedAt = &innerEnded;
    spawner->frame = &frame;
    // Hands the reference from new to the pool; the sequence made next keeps its own.
    spawner->autorelease();
    s.node->runAction(
        Sequence::create(DelayTime::create(0.01), spawner, CallFunc::create([&] { outerEnded = frame; })));
    // The loop counter is the variable the callbacks read, so they record the number of the frame
    // being run. The sequence ends at 0.01 + 0.5 = 0.51 s, which is 30.6 frames and so the 31st.
    for (frame = 1; frame <= 60; ++frame) s.h.frames(1);
    EXPECT_EQ(outerEnded, 31);  // 0.51 s
    EXPECT_EQ(innerEnded, outerEnded);
}

TEST(Actions, AnythingStartedDuringAFrameFirstAdvancesAtTheNext) {
    Stage s;
    Node* other = Node::create();
    s.scene->addChild(other);
    s.node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(1, Vec2(60, 0))); }));
    s.h.frames(1);
    // The action was added in the middle of a frame and must not take a share of it, or the result
    // would depend on the order in which nodes are stepped. From the next frame it moves 60 units
    // a second, 1 per frame.
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    s.h.frames(1);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4);
}

TEST(Actions, AFrameAnimationChangesPictureAtFrameBoundariesAndKeepsTheLast) {
    Stage s;
    Sprite* sprite = Sprite::create("a.png");
    s.scene->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create({"b.png", "c.png", "d.png"}, 0.1f, 1)));
    // The first picture is set by the first step, not when the action is handed over. With 0.1 s
    // or 6 frames per picture, c follows at frame 6 and d at frame 12.
    s.h.frames(1);
    EXPECT_EQ(sprite->getPictureName(), "b.png");
    s.h.frames(4);  // 0.083 s
    EXPECT_EQ(sprite->getPictureName(), "b.png");
    s.h.frames(1);  // 0.1 s
    EXPECT_EQ(sprite->getPictureName(), "c.png");
    s.h.seconds(1);
    // Long after the single 0.3 s pass the last picture stays; the sprite does not go back to
    // a.png.
    EXPECT_EQ(sprite->getPictureName(), "d.png");
}

TEST(Actions, RemoveSelfInASequenceEndsItWithoutRunningLaterSteps) {
    Stage s;
    bool later = false;
    Node* child = Node::create();
    s.scene->addChild(child);
    // The node is removed while its own sequence is being stepped. The callback takes no time and
    // would fall in the same step, so the sequence has to notice that it was stopped before it
    // moves on.
    child->runAction(
        Sequence::create(DelayTime::create(0.1), RemoveSelf::create(), CallFunc::create([&] { later = true; })));
    s.h.seconds(0.5);
    EXPECT_FALSE(later);
    // The child left is the stage's own node.
    EXPECT_EQ(s.scene->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace core_test
