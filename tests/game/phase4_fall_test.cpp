// The slippery-bathroom lesson's fall and the ice-bag pop-up that follows.

#include "tests/game/phase4_support.h"

namespace phase4test {
namespace {

// Checks what follows once the boy in the bathroom slips: first the fall itself, then the 2.5 s in
// which the bathroom still answers taps, then the ice-bag pop-up that replaces it. Waits are
// counted from the time fallAt returns, and checks sit just before and just after a due moment to
// pin it down. A mark taken before an action limits a later search of the trace to what came after
// it. kParked is the far-off spot where the danger mark is expected once the pop-up opens.
const engine::Vec2 kParked{100000, 100000};

// The puddle and the caution mark over it both set off the fall.
TEST_F(Bathroom, FallFromThePuddleOrTheMarkOnceTheShowerRuns) {
    // The boy falls once per lesson, so each point needs a freshly opened one.
    for (engine::Vec2 point : {at::puddle, at::cautionMark}) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        openLesson();
        until(4.5);
        openCurtain();
        until(6.0);
        size_t m = game.mark();
        tap(point);
        // The tap has already moved the clock on, so the touch is dated one frame (1/60 s) back.
        const double t = now() - 1.0 / 60;
        EXPECT_NEAR(when(played("Boy_Fall4.mp3"), m), t, 0.02);
        EXPECT_EQ(lesson->Puddle->getOpacity(), 254);
        EXPECT_FALSE(lesson->StandingBoy->isVisible());
        EXPECT_TRUE(lesson->FallingBoy->isVisible());
        EXPECT_EQ(clipOn(lesson->FallingBoy), "Fall");
        EXPECT_EQ(queuedOn(lesson->FallingBoy), "Idle_EB");
        EXPECT_TRUE(lesson->FallingBoy->getCurrent(1)->next->isLoop());
        EXPECT_FALSE(lesson->Bubbles[1]->isVisible());
        EXPECT_FALSE(lesson->Bubbles[2]->isVisible());
        EXPECT_GT(lesson->Hint->CautionMark->getPositionX(), 5000) << "the caution mark goes";
        game.frames(1);
        EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), engine::Vec2(184, 680));
        EXPECT_TRUE(inputOn()) << "the fall takes no input lock";

        // A new mark is needed here, since a search from m would find the first fall's sound.
        size_t again = game.mark();
        tap(at::puddle);
        tap(at::cautionMark);
        EXPECT_FALSE(heard("Boy_Fall4.mp3", again)) << "the boy falls once";
    }
}

// The boy lies on the floor after his fall clip.
TEST_F(Bathroom, FallenBoyLiesOnAfterTheFallClip) {
    const double fell = fallAt(6.0);
    // Read right after the fall, while track 1 still holds the fall clip; later the current entry
    // is the idle one.
    const float fallSeconds = lesson->FallingBoy->getCurrent(1)->getAnimationDuration();
    EXPECT_LT(fallSeconds, 2.5f) << "the fall is over before the pop-up";
    until(fell + fallSeconds + 0.1);
    EXPECT_EQ(clipOn(lesson->FallingBoy), "Idle_EB");
}

// Closes and reopens the curtain between the fall and the pop-up, then checks that both water
// loops end when the pop-up opens and that the bathroom no longer answers.
TEST_F(Bathroom, BathroomStaysLiveUntilTheIceBagPopupOpens) {
    tap(at::tap);  // the tap runs
    const unsigned water = lesson->TapLoopId;
    const double fell = fallAt(6.0);
    // Kept now because reopening the curtain puts a new loop's id in ShowerLoopId; the old and the
    // new loop are checked separately.
    const unsigned shower = lesson->ShowerLoopId;

    until(fell + 0.2);
    size_t m = game.mark();
    tap(lesson->Objects[3]->getPosition());
    EXPECT_TRUE(heard("Object tap.mp3", m));
    game.wait(0.1);
    tap(at::zone2);
    EXPECT_TRUE(heard("curtain Close.mp3", m));
    until(fell + 1.4);
    tap(at::curtain);
    EXPECT_TRUE(heard("curtain Open.mp3", m));
    const unsigned reopened = lesson->ShowerLoopId;
    EXPECT_TRUE(stopped(shower, m));
    until(fell + 2.4);
    EXPECT_FALSE(stopped(water, from));
    EXPECT_FALSE(lesson->PopupOpen);

    until(fell + 2.55);
    EXPECT_TRUE(lesson->PopupOpen);
    EXPECT_TRUE(stopped(reopened, m)) << "the shower stops with the pop-up";
    EXPECT_TRUE(stopped(water, m)) << "and so does the tap";

    size_t off = game.mark();
    game.wait(1.6);  // the hint and the instruction are under way
    // Taken at about fell + 4.15, after the instruction due at fell + 4.0, so that its sound is
    // not mistaken for an answer to the taps. The earlier mark, off, also covers the wait, to show
    // that the instruction locks no input.
    size_t taps = game.mark();
    for (engine::Vec2 p : {at::curtain, at::zone1, at::tap, lesson->Objects[7]->getPosition(), at::objects4And5})
        tap(p);
    EXPECT_FALSE(game.has("sound.play", taps)) << "the bathroom is done with";
    EXPECT_FALSE(game.has("input off", off));
}

// The mended fault: the bubbles hidden at the fall do not come back when the
// curtain is closed and opened again before the pop-up.
TEST_F(Bathroom, BubblesHiddenAtTheFallStayHidden) {
    const double fell = fallAt(6.0);
    tap(at::zone1);
    until(fell + 1.1);
    tap(at::curtain);
    until(fell + 2.3);
    EXPECT_FALSE(lesson->Bubbles[1]->isVisible());
    EXPECT_FALSE(lesson->Bubbles[2]->isVisible());
    // One second into the pop-up, to show that its opening does not bring the bubbles back either.
    until(fell + 3.5);
    EXPECT_TRUE(lesson->PopupOpen);
    EXPECT_FALSE(lesson->Bubbles[1]->isVisible());
    EXPECT_FALSE(lesson->Bubbles[2]->isVisible());
}

// The pop-up at 2.5 s, the sliding hand from 3.0 s, the instruction at 4.0 s.
TEST_F(Bathroom, IceBagPopupOpensTwoAndAHalfSecondsAfterTheFall) {
    const double fell = fallAt(6.0);
    until(fell + 2.45);
    EXPECT_EQ(lesson->IceBag, nullptr);
    EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), engine::Vec2(184, 680));

    until(fell + 2.55);
    EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), kParked);
    // Stops the test here if there is no bag, as the next lines read through the pointer.
    ASSERT_NE(lesson->IceBag, nullptr);
    EXPECT_EQ(lesson->IceBag->getPosition(), engine::Vec2(745, 315));
    EXPECT_EQ(lesson->IceBag->getOpacity(), 255);
    // The tag is 1 while the bag is held and 0 otherwise; opacity 255 marks a bag not yet placed,
    // which drops to 254 on the head.
    EXPECT_EQ(lesson->IceBag->getTag(), 0);
    EXPECT_EQ(lesson->IceBag->getLocalZOrder(), 2);
    EXPECT_FALSE(lesson->Objects[2]->isVisible());
    EXPECT_FALSE(lesson->Objects[10]->isVisible());
    EXPECT_FALSE(lesson->TapWater->isVisible());
    EXPECT_TRUE(lesson->Objects[3]->isVisible());

    ASSERT_NE(lesson->PlusButton, nullptr);
    EXPECT_FALSE(lesson->PlusButton->isVisible());
    EXPECT_EQ(lesson->PlusButton->getPosition(), engine::Vec2(919 + 2.5 * 44, 678));
    EXPECT_EQ(lesson->PlusButton->getLocalZOrder(), 16);
    EXPECT_EQ(lesson->DragArea->getLocalZOrder(), -100);
    EXPECT_FLOAT_EQ(lesson->DragArea->getScale(), 0.85f);
    EXPECT_FLOAT_EQ(lesson->IceBagPicture->getScaleX(), 1.25f);
    EXPECT_TRUE(lesson->PopupBackdrop->isVisible());
    EXPECT_TRUE(lesson->PopupFrame->isVisible());
    EXPECT_EQ(lesson->PopupFrame->getLocalZOrder(), 3);

    // The pop-up shows the same figure that the fall hid, moved and enlarged, rather than the
    // fallen one.
    engine::SkeletonAnimation* closeUp = lesson->StandingBoy;
    EXPECT_TRUE(closeUp->isVisible());
    EXPECT_EQ(closeUp->getPosition(), engine::Vec2(450, -350));
    EXPECT_FLOAT_EQ(closeUp->getScale(), 1.5f);
    EXPECT_EQ(closeUp->getLocalZOrder(), 2);
    EXPECT_EQ(clipOn(closeUp), "idle_1");
    EXPECT_TRUE(closeUp->getCurrent(1)->isLoop());

    EXPECT_TRUE(lesson->ShowerParticles->isActive());
    EXPECT_EQ(lesson->ShowerParticles->getPosition(), engine::Vec2(707 + 44, 582));
    EXPECT_EQ(lesson->ShowerParticles->getLocalZOrder(), 2);

    engine::Sprite* hand = lesson->Hint->IndicationHand;
    until(fell + 2.98);
    EXPECT_EQ(hand->getOpacity(), 0) << "the hand waits 0.5 s";
    EXPECT_FALSE(heard("apply the ice bag.mp3", from));
    until(fell + 2.5 + 0.5);
    EXPECT_NEAR(lesson->PlusButton->getScale(), 0.8f, 0.01) << "the hidden plus pulses: 0.8 in 0.5 s";
    until(fell + 3.05);
    EXPECT_EQ(hand->getOpacity(), 255);
    // The hand has already slid for about 0.05 s, roughly 8 units at the pace checked below, hence
    // the tolerance of 12.
    EXPECT_NEAR(hand->getPositionX(), 781, 12) << "it starts by the ice bag";
    until(fell + 2.5 + 0.9);
    EXPECT_NEAR(lesson->PlusButton->getScale(), 1.0f, 0.01) << "and back in 0.4 s";
    until(fell + 3.5);
    // Halfway between 781 and 613 is 697, reached 0.5 s into the slide.
    EXPECT_NEAR(hand->getPositionX(), 781 - (781 - 613) * 0.5, 8) << "and slides to the boy's head";
    until(fell + 4.1);
    EXPECT_NEAR(when(played("apply the ice bag.mp3"), from), fell + 4.0, 0.03);
    EXPECT_EQ(count(played("apply the ice bag.mp3"), from), 1u);
}

// The close-up puts the boy's head on the ice bag's target.
TEST_F(Bathroom, CloseUpHeadLiesOverTheTarget) {
    iceBagPopup();
    const engine::Rect box = lesson->StandingBoy->getBoundingBox();
    EXPECT_TRUE(box.containsPoint(engine::Vec2(543, 581)));
    // 581 + 112.5 puts the top of the box near 693.5; the 1.5 is the close-up's scale.
    EXPECT_NEAR(box.getMaxY(), 581 + 1.5 * 75, 30) << "the target is high on the head";
}

}  // namespace
}  // namespace phase4test
