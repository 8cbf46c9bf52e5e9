// The gas-stove lesson's danger road: the caution mark, the burn, the
// first-aid pop-up, the plus, the rule pop-up, the next button and the burst.

#include "tests/game/phase2_support.h"

#include "Classes/HintAnimation.h"
#include "Classes/UILayer.h"

namespace phase2test {
namespace {

// The exact spot that the kitchen's items must sit at once the first-aid pop-up has opened. For
// the marks and the hand, the tests only ask for an x beyond 5000, which is already far outside
// the lesson.
const engine::Vec2 kParked{100000, 100000};

TEST_F(GasStove, CautionMarkBobsOverTheFlameFromFiveSeconds) {
    engine::Sprite* mark = lesson->Hint->CautionMark;
    until(4.9);
    EXPECT_GT(mark->getPositionX(), 5000) << "parked until 5 s";
    tap(at::cautionMark);
    EXPECT_FALSE(game.has(played("Boy_Fire.mp3"), from)) << "a tap where the mark will be does nothing yet";

    until(5.05);
    EXPECT_NEAR(mark->getPositionX(), 371, 0.01);
    // Both start outside the bob's range of 495 to 510, so the first frame sampled replaces them.
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 40; ++i) {  // two thirds of a second: one bob down and back
        game.frames(1);
        lowest = std::min(lowest, mark->getPositionY());
        highest = std::max(highest, mark->getPositionY());
    }
    EXPECT_NEAR(lowest, 495, 0.5) << "bobs 15 down";
    EXPECT_NEAR(highest, 510, 0.5);
    // The boy's opacity doubles as the burn's flag: 255 before the danger tap, 254 after it. Here
    // it proves that the early tap at 4.9 s started nothing.
    EXPECT_EQ(lesson->KitchenBoy->getOpacity(), 255);
}

TEST_F(GasStove, BurnTimelineFromTheDangerTap) {
    burnAt(5.5);
    const double t = now() - 1.0 / 60;  // the tap's down came a frame before
    EXPECT_NEAR(when(played("Boy_Fire.mp3"), from), t, 0.02);
    EXPECT_NEAR(when(played("Tap button.mp3"), from), t, 0.02);
    EXPECT_EQ(lesson->KitchenBoy->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->KitchenBoy), "Fire");
    EXPECT_EQ(queuedOn(lesson->KitchenBoy), "Cry");
    EXPECT_GT(lesson->Hint->CautionMark->getPositionX(), 5000) << "the mark is hidden";
    // The danger mark's place is read one frame after the tap, unlike the boy's clips, which are
    // read straight away.
    game.frames(1);
    EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), engine::Vec2(165, 680));

    // A second tap on the mark's place does nothing more.
    size_t afterBurn = game.mark();
    tap(at::cautionMark);
    EXPECT_FALSE(game.has(played("Boy_Fire.mp3"), afterBurn));

    until(t + 7.0);
    // The cry follows the fire clip, which lasts 2.27 s, so its sound is due at t + 2.27. It is
    // stopped at t + 5.81, some 3.54 s later and just before the pop-up opens at t + 6.0.
    EXPECT_NEAR(when(played("Boy_Cry.mp3"), from), t + 2.27, 0.02);
    // The log's stop entry names a sound by id alone, so the id has to be looked up before the
    // stop can be timed.
    const unsigned cry = idOf("Boy_Cry.mp3", from);
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(cry), from), t + 5.81, 0.02);
    EXPECT_NEAR(when(played("Cross Boy_Idle.mp3"), from), t + 6.0, 0.02);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), from), t + 6.0, 0.02);
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 1);
    EXPECT_GT(lesson->HUD->DangerMark->getPositionX(), 5000) << "the danger mark goes with the pop-up";
    EXPECT_EQ(clipOn(lesson->KitchenBoy), "Cry") << "he cries on, with no idle clip queued";
    EXPECT_EQ(queuedOn(lesson->KitchenBoy), "");
}

TEST_F(GasStove, TheDangerTapStillReachesWhatLiesUnderTheMark) {
    until(5.2);
    // Bring the mark over the oven, as if the two stood together.
    engine::Sprite* mark = lesson->Hint->CautionMark;
    // The bob keeps changing the mark's height, so it has to end before the mark is placed by
    // hand, or it could carry the mark off the oven again.
    mark->stopAllActions();
    mark->setPosition(at::oven);
    tap(at::oven);
    EXPECT_TRUE(game.has(played("Boy_Fire.mp3"), from));
    EXPECT_TRUE(game.has(played("Oven on-off.mp3"), from));
    EXPECT_TRUE(game.has(played("Oven sound.mp3") + " id=", from));
    // Despite its file name, this is the picture of the oven switched on, the one shown after the
    // first tap.
    EXPECT_EQ(picture(item(8)), "Phase2_OwenClose.png");
}

TEST_F(GasStove, KitchenStaysLiveForSixSecondsThenIsParked) {
    tap(at::sinkTapBody);  // the kitchen's water runs
    const unsigned water = idOf("water pour in sink.mp3", from);
    // The later checks look for the stop of this very id, so the test ends here if no running
    // water was found.
    ASSERT_NE(water, 0u);
    tap(at::oven);
    const unsigned oven = idOf("Oven sound.mp3", from);

    burnAt(5.5);
    const double t = now() - 1.0 / 60;
    // Half a second before the pop-up opens at t + 6.0; the next stop, t + 6.1, lies just behind
    // it.
    until(t + 5.5);
    size_t late = game.mark();
    tap(at::giraffe);
    EXPECT_TRUE(game.has(played("giraffe tap.mp3"), late)) << "kitchen taps react during the burn";
    EXPECT_FALSE(stopped(water, from));

    until(t + 6.1);
    EXPECT_TRUE(stopped(water, from)) << "the kitchen's water stops with the pop-up";
    EXPECT_FALSE(stopped(oven, from)) << "the oven hums on";
    for (int row = 0; row < 43; ++row) EXPECT_EQ(item(row)->getPosition(), kParked) << "row " << row;
    // The background and the boy are not parked with the 43 items: they keep their places behind
    // the pop-up.
    EXPECT_EQ(lesson->Background->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(lesson->KitchenBoy->getPosition(), engine::Vec2(560, 105));

    size_t parked = game.mark();
    tap(at::giraffe);
    tap(at::oven);
    EXPECT_FALSE(game.has("sound.play", parked)) << "the parked kitchen takes no taps";
}

// The road through the pop-ups, each step at its moment.
TEST_F(GasStove, FirstAidThenRuleThenNextAndBurst) {
    burnAt(5.5);
    const double t = now() - 1.0 / 60;
    // The pop-up opens at t + 6.0 and the hand shows 0.3 s later, so the looks at 6.2 and 6.4 fall
    // on either side of t + 6.3.
    until(t + 6.2);
    engine::Sprite* hand = lesson->Hint->IndicationHand;
    EXPECT_EQ(hand->getScale(), 0) << "the blinking hand waits 0.3 s";
    until(t + 6.4);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(779, 311));
    EXPECT_EQ(hand->getScale(), 1);

    // The order is fixed: the handle must be turned before the plus answers, so the plus is tried
    // first and must stay silent.
    size_t m = game.mark();
    tap(at::plus);
    tap(at::popupTapBody);
    EXPECT_FALSE(game.has("sound.play", m)) << "neither the plus nor the tap body answers";

    tap(at::popupHandle);
    const double opened = now() - 1.0 / 60;
    EXPECT_TRUE(game.has(played("water pour in sink.mp3") + " id=", m));
    EXPECT_TRUE(game.has("loop=1", m));
    EXPECT_TRUE(game.has(played("Plus Sign Entry.mp3"), m));
    EXPECT_EQ(lesson->PopupHandle->getOpacity(), 254);
    EXPECT_EQ(picture(lesson->PopupHandle), "Phase2_open.png");
    EXPECT_TRUE(lesson->PopupWater->isVisible());
    EXPECT_TRUE(lesson->Splash->isVisible());
    EXPECT_GT(hand->getPositionX(), 5000) << "the hand goes once the tap is turned";
    // Searched from m because the kitchen's sink plays the same sound file.
    const unsigned water = idOf("water pour in sink.mp3", m);

    size_t again = game.mark();
    tap(at::popupHandle);
    EXPECT_FALSE(game.has(played("water pour in sink.mp3"), again)) << "the water has no way back";

    until(opened + 0.3);
    EXPECT_NEAR(lesson->PlusButton->getScale(), 1.1f, 0.02) << "the plus grows and pulses";

    size_t plusTap = game.mark();
    tap(at::plus);
    const double ruled = now() - 1.0 / 60;
    EXPECT_TRUE(stopped(water, plusTap));
    // This sound began when the first-aid pop-up opened, so its id is searched from the lesson's
    // start, but its stop only from the plus tap.
    EXPECT_TRUE(stopped(idOf("Cross Boy_Idle.mp3", from), plusTap));
    EXPECT_NEAR(when(played("kids should stay away from gas stove.mp3"), plusTap), ruled, 0.02);
    EXPECT_NEAR(when(played("Dad_Idle.mp3"), plusTap), ruled, 0.02);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), plusTap), ruled, 0.02);
    // The two pop-ups change places at once: their full scales of 0 and 1 are read with no wait
    // after the tap.
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 0);
    EXPECT_EQ(lesson->RulePopup->getScale(), 1);
    game.frames(1);
    EXPECT_TRUE(lesson->HUD->NextButton->isVisible());
    EXPECT_EQ(lesson->HUD->NextButton->getPosition(), engine::Vec2(918, 88));

    size_t once = game.mark();
    tap(at::plus);
    EXPECT_FALSE(game.has(played("kids should stay away from gas stove.mp3"), once)) << "the plus works once";

    until(ruled + 3.1);
    EXPECT_NEAR(when(played("cheer.mp3"), plusTap), ruled + 3.0, 0.03);
    EXPECT_FALSE(game.has(played("great.mp3"), from));  // no praise word here

    size_t next = game.mark();
    tap(at::nextButton);
    game.wait(0.5);
    EXPECT_TRUE(game.has("sound.stopAll", next));
    EXPECT_TRUE(transitionTo("Phase3", next));
}

// The mended fault: an item in the finger or on its way home when the pop-up
// opens stays parked under it.
TEST_F(GasStove, ItemInHandWhenThePopupOpensStaysParked) {
    burnAt(5.5);
    const double t = now() - 1.0 / 60;
    // The glass is picked up 0.2 s before the pop-up opens, and the finger stays down across that
    // moment until the release further below.
    until(t + 5.8);
    game.down(at::glass.x, at::glass.y);
    game.frames(1);
    game.move(500, 500);
    until(t + 6.1);
    EXPECT_EQ(item(7)->getPosition(), kParked);
    EXPECT_TRUE(lesson->HUD->MenuButton->isVisible()) << "the drag has ended with the pop-up";
    size_t m = game.mark();
    game.move(520, 500);
    game.frames(1);
    game.up(520, 500);
    game.wait(0.5);
    EXPECT_EQ(item(7)->getPosition(), kParked) << "no move or drop brings it back";
    // This is the sound of an item's flight home, so its absence shows that the late release
    // started no flight.
    EXPECT_FALSE(game.has(played("Tool Entry & Exit.mp3"), m));
}

TEST_F(GasStove, ItemFlyingHomeWhenThePopupOpensStaysParked) {
    burnAt(5.5);
    const double t = now() - 1.0 / 60;
    // The drag takes 0.2 s, so the salt is let go near t + 5.9. A flight home takes about 0.35 s
    // and would land near t + 6.25, so the pop-up at t + 6.0 cuts into it, and the look at t + 6.5
    // comes after the landing would have been.
    until(t + 5.7);
    game.drag(at::salt.x, at::salt.y, 500, 300, 0.2);  // let go about 0.1 s before the pop-up
    until(t + 6.5);
    EXPECT_EQ(item(11)->getPosition(), kParked);
    // A move still running could carry the salt back into view later, so being parked at this
    // moment is not enough.
    EXPECT_EQ(item(11)->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace phase2test
