// The pool lesson's danger road: the caution mark, the jump against the sign
// board, the help pop-up with the guard, the plus, the rule pop-up, the next
// button and the burst, each at its moment.

#include "tests/game/phase5_support.h"

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "Classes/Phase4.h"

namespace phase5test {
namespace {

TEST_F(Pool, CautionMarkShowsAtFiveSecondsOverThePool) {
    engine::Sprite* mark = lesson->Hint->CautionMark;
    until(4.9);
    EXPECT_GT(mark->getPositionX(), 5000) << "parked until 5 s";
    tap(at::cautionMark);
    tap(at::dangerArea);
    EXPECT_FALSE(game.has(played("Boy5_Jump.mp3"), from)) << "neither way works before the mark shows";

    until(5.05);
    EXPECT_EQ(mark->getPositionX(), 332);
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 40; ++i) {  // one bob down and back
        game.frames(1);
        EXPECT_EQ(mark->getPositionX(), 332);
        lowest = std::min(lowest, mark->getPositionY());
        highest = std::max(highest, mark->getPositionY());
    }
    EXPECT_NEAR(lowest, 379, 0.5) << "bobs 15 down";
    EXPECT_NEAR(highest, 394, 0.5);
}

// The jump answers on the caution mark's box or on the pool's left edge, but
// only while the mark stands at x 332, where it shows.
TEST_F(Pool, DangerTestOnTheMarkBoxAndItsPlace) {
    const struct {
        const char* name;
        engine::Vec2 point;
        float markX;  // where the mark is moved before the tap (332: left alone)
        bool jumps;
    } kCases[] = {
        {"on the mark", at::cautionMark, 332, true},
        {"mark's box edge", {332 - 41, 394}, 332, true},
        {"just outside the mark's box", {332 - 43, 360}, 332, false},
        {"left edge of the pool", at::dangerArea, 332, true},
        {"left edge, top corner", {79, 449}, 332, true},
        {"left of the edge area", {38, 300}, 332, false},
        {"mark moved off 332", {333, 390}, 333, false},
        {"edge area with the mark off 332", at::dangerArea, 333, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        openLesson();
        until(5.05);
        engine::Sprite* mark = lesson->Hint->CautionMark;
        if (c.markX != 332) {
            mark->stopAllActions();
            mark->setPosition(c.markX, 394);
        }
        size_t m = game.mark();
        tap(c.point);
        EXPECT_EQ(game.has(played("Boy5_Jump.mp3"), m), c.jumps);
        EXPECT_EQ(lesson->StandingBoy->getOpacity(), c.jumps ? 254 : 255);
    }
}

TEST_F(Pool, JumpThenTheSeatedBoyThenTheHelpPopup) {
    const unsigned ambience = lesson->AmbienceId;
    jumpAt(5.5);
    const double t = jumped;
    EXPECT_NEAR(when(played("Boy5_Jump.mp3"), from), t, 0.005);
    EXPECT_NEAR(when(played("Tap button.mp3"), from), t, 0.005);
    EXPECT_EQ(lesson->StandingBoy->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->StandingBoy), "Jump");
    EXPECT_EQ(lesson->StandingBoyShadow->getOpacity(), 0);
    EXPECT_GT(lesson->Hint->CautionMark->getPositionX(), 5000) << "the mark is hidden";
    game.frames(1);
    EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), engine::Vec2(165, 680));

    // Neither the edge nor the mark's old place sets it off again; the pool is
    // done, but the swimmers still dip.
    size_t after = game.mark();
    tap(at::cautionMark);
    tap(at::dangerArea);
    tap(at::basket);
    tap(at::umbrella);
    EXPECT_FALSE(game.has("sound.play", after));
    tap(at::swimmer);
    EXPECT_TRUE(game.has(played("Tap button.mp3"), after));

    until(t + 1.2);
    EXPECT_EQ(lesson->SeatedBoy->getOpacity(), 255);
    until(t + 1.35);
    EXPECT_NEAR(when(played("Boy_ANi_1.mp3"), from), t + 1.3, 0.02);
    EXPECT_EQ(lesson->SeatedBoy->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->SeatedBoy), "ANi_1");
    EXPECT_EQ(queuedOn(lesson->SeatedBoy), "") << "out of the idle rule";
    until(t + 3.4);
    EXPECT_EQ(queuedOn(lesson->StandingBoy), "") << "he stays in the water";

    until(t + 3.55);
    const double opened = t + 3.5;
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(ambience), from), opened, 0.02);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), from), opened, 0.02);
    EXPECT_NEAR(when(played("You should take the medical help in such condition.mp3"), from), opened, 0.02);
    const unsigned boyLoop = idOf("Boy 2_Idle.mp3", from);
    EXPECT_TRUE(game.has(played("Boy 2_Idle.mp3") + " id=" + std::to_string(boyLoop) + " loop=1", from));
    EXPECT_EQ(lesson->PopupBoyLoopId, boyLoop);
    EXPECT_EQ(lesson->HelpPopup->getScale(), 1);
    EXPECT_EQ(lesson->RulePopup->getScale(), 0);
    EXPECT_GT(lesson->HUD->DangerMark->getPositionX(), 5000) << "the danger mark goes with the pop-up";
    EXPECT_EQ(lesson->Guard2->getScaleX(), 0);

    // The second picture: the guard at the water, the boy's loop stops.
    until(opened + 3.45);
    EXPECT_FALSE(stopped(boyLoop, from));
    until(opened + 3.55);
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(boyLoop), from), opened + 3.5, 0.02);
    EXPECT_EQ(lesson->Guard2->getOpacity(), 255);
    EXPECT_FLOAT_EQ(lesson->Guard2->getScaleX(), 0.8f);
    EXPECT_EQ(lesson->PopupBoy->getScaleX(), 0);
    EXPECT_EQ(lesson->Guard1->getScaleX(), 0);
    EXPECT_TRUE(lesson->HelpWater->isVisible());

    engine::Sprite* hand = lesson->Hint->IndicationHand;
    EXPECT_EQ(hand->getScale(), 0) << "the blinking hand waits half a second";
    until(opened + 4.05);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(731, 336));
    EXPECT_EQ(hand->getScale(), 1);
    EXPECT_EQ(count("Swimming Pool Ambience5.mp3", from), 1u);
}

TEST_F(Pool, SwimmersDipWhileThePopupCoversThem) {
    jumpAt(5.5);
    until(jumped + 4.0);
    ASSERT_EQ(lesson->HelpPopup->getScale(), 1);
    size_t m = game.mark();
    tap(at::waterBoy);
    EXPECT_EQ(lesson->WaterBoy->getOpacity(), 254);
    tap(at::swimmer);
    EXPECT_EQ(lesson->Swimmer->getOpacity(), 254);
    EXPECT_EQ(count("Tap button.mp3", m), 2u);
}

TEST_F(Pool, GuardAnswersOnlyAtTheWaterAndOnce) {
    jumpAt(5.5);
    until(jumped + 4.5);
    size_t early = game.mark();
    tap(at::guard2);
    EXPECT_FALSE(game.has("sound.play", early)) << "the first picture's guard is not the one to tap";

    until(jumped + 7.6);
    size_t m = game.mark();
    tap(at::guard2);
    const double t = tapped();
    EXPECT_TRUE(game.has(played("Tap button.mp3"), m));
    EXPECT_NEAR(when(played("Plus Sign Entry.mp3"), m), t, 0.005);
    EXPECT_EQ(lesson->Guard2->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->Guard2), "Idle");
    EXPECT_TRUE(lesson->Guard2->getCurrent(1)->isLoop());
    EXPECT_GT(lesson->Hint->IndicationHand->getPositionX(), 5000) << "the hand goes with the tap";

    size_t again = game.mark();
    tap(at::guard2);
    EXPECT_FALSE(game.has("sound.play", again));

    until(t + 0.3);
    EXPECT_NEAR(lesson->PlusButton->getScale(), 1.1f, 0.02) << "the plus grows in";
    until(t + 0.6);
    EXPECT_NEAR(lesson->PlusButton->getScale(), 1.0f, 0.02) << "and pulses";
}

TEST_F(Pool, PlusOpensTheRuleThenNextAndCheer) {
    size_t early = game.mark();
    tap(at::plus);  // at scale 0 the plus has no box
    EXPECT_FALSE(game.has("sound.play", early));

    reachThePlus();
    size_t m = game.mark();
    tap(at::plus);
    const double t = tapped();
    EXPECT_EQ(lesson->PlusButton->getOpacity(), 254);
    EXPECT_NEAR(when(played("Tap button.mp3"), m), t, 0.005);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), m), t, 0.005);
    EXPECT_NEAR(when(played("Boy_Jump_2.mp3"), m), t, 0.005);
    EXPECT_EQ(lesson->HelpPopup->getScale(), 0);
    EXPECT_EQ(lesson->RulePopup->getScale(), 1);
    EXPECT_EQ(clipOn(lesson->RuleBoy), "Jump_2");
    EXPECT_EQ(queuedOn(lesson->RuleBoy), "Idle_2");
    EXPECT_FALSE(game.has(played("great.mp3"), from)) << "no praise word in this lesson";

    size_t once = game.mark();
    tap(at::plus);
    EXPECT_FALSE(game.has("sound.play", once)) << "the plus works once";

    until(t + 0.95);
    EXPECT_FALSE(lesson->HUD->NextButton->isVisible());
    until(t + 1.05);
    EXPECT_NEAR(when(played("cheer.mp3"), m), t + 1.0, 0.03);
    EXPECT_TRUE(lesson->HUD->NextButton->isVisible());
    EXPECT_EQ(lesson->HUD->NextButton->getPosition(), engine::Vec2(918, 88));

    // From 4 s the idle rule keeps the rule picture's boy moving.
    until(t + 3.9);
    EXPECT_EQ(lesson->RuleBoy->getOpacity(), 255);
    game.dictateRandom(std::vector<uint32_t>(40, 2));  // every draw rare, whoever draws first
    until(t + 4.05);
    EXPECT_EQ(lesson->RuleBoy->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->RuleBoy), "Idle_2");
    EXPECT_EQ(queuedOn(lesson->RuleBoy), "Idle_2_EB");

    size_t next = game.mark();
    tap(at::nextButton);
    game.wait(0.5);
    EXPECT_TRUE(game.has("sound.stopAll", next));
    EXPECT_TRUE(transitionTo("Phase6", next));
}

// The child's way in: spot 4 of the level map, and the lesson a second later
// through the iris; the lesson counts its time from the iris's start.
TEST_F(Pool, LevelMapSpotOpensThePool) {
    engine::director()->replaceScene(LevelScreen::createScene());
    game.frames(1);
    engine::director()->getEventDispatcher()->setEnabled(true);  // as the iris into the map leaves it
    game.wait(1.05);
    auto* map = game.screenAs<LevelScreen>();
    ASSERT_NE(map, nullptr);
    const engine::Vec2 badge = map->MapLayer->convertToWorldSpace(map->Badges[3]->getPosition());
    size_t m = game.mark();
    game.tap(badge.x, badge.y);
    EXPECT_EQ(WhichLevel, 5);
    game.wait(1.1);
    ASSERT_TRUE(transitionTo("Phase5", m));
    const double built = game.timeOf("Harrowmere : Phase5", m);
    EXPECT_NEAR(game.timeOf(played("Swimming Pool Ambience5.mp3"), m), built, 0.005);
    game.wait(1.0);
    ASSERT_EQ(game.screenName(), "Phase5");
    lesson = game.screenAs<Phase5>();
    start = built;
    EXPECT_NEAR(when(played("kids should follow the sign board when they go for swiming.mp3"), m), 1.0, 0.02);
    jumpAt(5.5);
    EXPECT_TRUE(game.has(played("Boy5_Jump.mp3"), m));
}

// The slippery-bathroom lesson's next button leads here, and the pool starts
// as it does from the map: its track, its ambience, its rule at 1 s.
TEST_F(Pool, PreviousLessonsNextButtonOpensThePool) {
    engine::director()->replaceScene(Phase4::createScene());
    game.frames(1);
    auto* bathroom = game.screenAs<LessonLayer>();
    ASSERT_NE(bathroom, nullptr);
    bathroom->HUD->setNext(engine::Vec2(918, 88), 0);
    game.wait(1.2);
    size_t m = game.mark();
    const engine::Vec2 next = bathroom->convertToWorldSpace(engine::Vec2(918, 88));
    game.tap(next.x, next.y);
    game.wait(0.5);
    EXPECT_TRUE(transitionTo("Phase5", m));
    game.wait(0.7);
    ASSERT_EQ(game.screenName(), "Phase5");
    EXPECT_EQ(WhichLevel, 5);
    EXPECT_TRUE(game.has(played("Swimming Pool Ambience5.mp3"), m));
    game.wait(1.0);
    EXPECT_TRUE(game.has(played("kids should follow the sign board when they go for swiming.mp3"), m));
}

// The Back key works the same with a pop-up open: every effect stops, the
// boy's loop with them, and the map comes through the 1 s iris.
TEST_F(Pool, BackKeyDuringTheHelpPopup) {
    jumpAt(5.5);
    until(jumped + 4.0);
    ASSERT_NE(idOf("Boy 2_Idle.mp3", from), 0u);
    size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_TRUE(game.has("transition 1 LevelScreen", m));
    game.wait(4.0);
    EXPECT_EQ(game.screenName(), "LevelScreen");
    EXPECT_FALSE(game.has(played("Boy 2_Idle.mp3"), m)) << "the second picture never comes";
}

// The menu tap leaves the lesson's own timers running; the help pop-up due
// during the iris must not start the boy's loop over the level map.
TEST_F(Pool, MenuTapJustBeforeTheHelpPopupLeavesNoLoopBehind) {
    jumpAt(5.5);
    until(jumped + 3.3);
    size_t m = game.mark();
    const engine::Vec2 menu = onWindow(lesson->HUD->MenuButton->getPosition());
    game.tap(menu.x, menu.y);
    game.wait(2.0);
    EXPECT_EQ(game.screenName(), "LevelScreen");
    EXPECT_FALSE(game.has(played("Boy 2_Idle.mp3"), m));
    EXPECT_FALSE(game.has(played("You should take the medical help in such condition.mp3"), m));
}

}  // namespace
}  // namespace phase5test
