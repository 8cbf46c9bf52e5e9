// The hint layer: its pictures, where they wait, and the four operations.
#include "Classes/GlobalValues.h"
#include "Classes/HintAnimation.h"
#include "shell_fixture.h"

using namespace engine;
using shelltest::kFrame;
using shelltest::near;

namespace {

// Out-of-sight positions with different values, so a check can tell which operation put a picture
// there. This one belongs to the freshly built hands.
const Vec2 kAtBuild(1000000, 1000000);
// Used for the caution mark whenever it is not shown, for the hand once its slides are done, and
// for TapHand after HideHint.
const Vec2 kParked(10000, 10000);
// Where HideHint sends the two hands; only y differs from the parked spot.
const Vec2 kAfterHide(10000, 100000);

// Puts a new hint layer on the stage for each test. The tests call its operations directly and
// read its public sprites, since both slide and blink drive the same IndicationHand and what one
// leaves behind affects the next.
class Hints : public shelltest::Stage {
protected:
    void SetUp() override {
        // Has to run first: it creates the stage that the hint layer is added to.
        shelltest::Stage::SetUp();
        hint = HintAnimation::create();
        ASSERT_NE(hint, nullptr);
        stage->addChild(hint, 100);
    }
    bool at(const Node* node, Vec2 point, float tolerance = 1e-3f) {
        return near(node->getPositionX(), point.x, tolerance) && near(node->getPositionY(), point.y, tolerance);
    }
    HintAnimation* hint = nullptr;
};

}  // namespace

TEST_F(Hints, EveryPictureWaitsOutOfSightWhenBuilt) {
    // Built hands are scaled evenly by the mean of the two factors. A blink later sets POSX and
    // POSY separately.
    const float handScale = (POSX + POSY) / 2;
    for (Sprite* hand : {hint->IndicationHand, hint->BlinkHand}) {
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getParent(), hint);
        EXPECT_EQ(hand->getPosition(), kAtBuild);
        EXPECT_EQ(hand->getOpacity(), 0);
        EXPECT_FLOAT_EQ(hand->getScaleX(), handScale);
        EXPECT_EQ(hand->getLocalZOrder(), 0);
    }
    EXPECT_EQ(hint->IndicationHand->getPictureName(), "Common_Indication_Hand.png");
    EXPECT_EQ(hint->BlinkHand->getPictureName(), "RoundBlinkHand.png");
    ASSERT_NE(hint->TapHand, nullptr);
    // Compares the texture objects, so both sprites must share one loaded picture.
    EXPECT_EQ(hint->TapHand->getTexture(), hint->IndicationHand->getTexture());
    EXPECT_EQ(hint->TapHand->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FALSE(hint->TapHand->isVisible());
    ASSERT_NE(hint->CautionMark, nullptr);
    EXPECT_EQ(hint->CautionMark->getPictureName(), "Common_caution-mark.png");
    EXPECT_EQ(hint->CautionMark->getPosition(), kParked);
    EXPECT_EQ(hint->CautionMark->getLocalZOrder(), 20);
    EXPECT_EQ(hint->HandRotation, 0);
    EXPECT_EQ(hint->getChildrenCount(), 4u);
}

TEST_F(Hints, TheCautionMarkWaitsItsDelayThenBobs) {
    // The arguments are point, rotation, delay and direction. Until the delay is over the mark
    // stays parked, so the wait is invisible to the player.
    hint->ShowArrowHint(Vec2(371, 510), 0, 4.0f, 0);
    game.frames(1);
    const double start = game.clock() - kFrame;
    runUntil(start, 4.0 - kFrame);
    EXPECT_EQ(hint->CautionMark->getPosition(), kParked);
    runUntil(start, 4.0);
    EXPECT_TRUE(at(hint->CautionMark, Vec2(371, 510)));
    runUntil(start, 4.3);
    EXPECT_TRUE(at(hint->CautionMark, Vec2(371, 495)));
    runUntil(start, 4.6);
    EXPECT_TRUE(at(hint->CautionMark, Vec2(371, 510)));
    // One bob is 0.3 s out and 0.3 s back. 10.3 is the delay of 4.0, ten full bobs of 0.6 and one
    // half, so the mark is at its low point again and has not drifted.
    runUntil(start, 10.3);
    EXPECT_TRUE(at(hint->CautionMark, Vec2(371, 495)));
}

TEST_F(Hints, EachDirectionBobsItsOwnWay) {
    struct Case {
        int direction;
        // The offset reached after half a bob. Direction 7 and the negative one leave the mark
        // still at its spot.
        Vec2 offset;
    } cases[] = {{0, {0, -15}}, {1, {0, 15}},   {2, {15, 0}}, {3, {-15, 0}}, {4, {-15, -15}},
                 {5, {15, 15}}, {6, {15, -15}}, {7, {0, 0}},  {-1, {0, 0}}};
    const Vec2 spot(500, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // From the second case on, the previous bob is still running. The new call must replace
        // it, or the two movements would add up and miss the expected offset.
        hint->ShowArrowHint(spot, 30, 0, c.direction);
        EXPECT_FLOAT_EQ(hint->CautionMark->getRotation(), 30);
        game.wait(0.3);
        EXPECT_TRUE(at(hint->CautionMark, spot + c.offset));
    }
    hint->HideArrowHint();
    EXPECT_EQ(hint->CautionMark->getPosition(), kParked);
    // A bob that survived the hide would move the mark away from its parking place during this
    // second.
    game.wait(1.0);
    EXPECT_EQ(hint->CautionMark->getPosition(), kParked);
}

TEST_F(Hints, TheHandSlidesItsCountAndIsThenParked) {
    hint->OneWayHintAnimation(1.0f, 410, 590, 410, 520, 3, 1.0f);
    // The hand stands 50 units to the right of the x it is given: 410 becomes 460. The y values
    // are used as they are.
    const Vec2 start(460, 590), end(460, 520);
    EXPECT_EQ(hint->IndicationHand->getPosition(), start);
    EXPECT_TRUE(hint->IndicationHand->isVisible());
    game.frames(1);
    const double t0 = game.clock() - kFrame;
    runUntil(t0, 1.0 - kFrame);
    EXPECT_EQ(hint->IndicationHand->getOpacity(), 0);  // nothing shows during the delay
    EXPECT_EQ(hint->IndicationHand->getPosition(), start);
    runUntil(t0, 1.0);
    EXPECT_EQ(hint->IndicationHand->getOpacity(), 255);
    runUntil(t0, 2.0 - kFrame);
    // The path is 70 units long and takes 60 frames, so one frame before the end the hand may be
    // up to 70 / 60, about 1.17 units, away.
    EXPECT_TRUE(at(hint->IndicationHand, end, 70.0f / 60 + 0.01f));  // one frame short of the end
    EXPECT_TRUE(hint->IndicationHand->isVisible());
    runUntil(t0, 2.0);
    EXPECT_FALSE(hint->IndicationHand->isVisible());  // it jumps back hidden in the frame it arrives
    EXPECT_EQ(hint->IndicationHand->getPosition(), start);
    runUntil(t0, 2.2 - kFrame);
    EXPECT_FALSE(hint->IndicationHand->isVisible());
    runUntil(t0, 2.2);
    EXPECT_TRUE(hint->IndicationHand->isVisible());
    runUntil(t0, 4.6 - kFrame);
    EXPECT_NE(hint->IndicationHand->getPosition(), kParked);
    // 4.6 is the delay of 1.0 plus three rounds of 1.2, each a slide of 1.0 and a hidden pause of
    // 0.2.
    runUntil(t0, 4.6);
    EXPECT_EQ(hint->IndicationHand->getPosition(), kParked);
    EXPECT_EQ(hint->IndicationHand->getNumberOfRunningActions(), 0u);
}

TEST_F(Hints, ASlideAfterASlideShowsAtOnceAndMinusOneSlidesForEver) {
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, 1, 0.5f);
    // A slide of 0.5 s and its pause are over well within this second, so the next call starts
    // from a finished hand.
    game.wait(1.0);
    hint->OneWayHintAnimation(2.0f, 100, 200, 300, 200, -1, 0.5f);
    EXPECT_EQ(hint->IndicationHand->getOpacity(), 255);  // left visible by the earlier slide
    game.wait(60);
    EXPECT_EQ(hint->IndicationHand->getNumberOfRunningActions(), 1u);
    EXPECT_NE(hint->IndicationHand->getPosition(), kParked);
    hint->HideHint();
    EXPECT_EQ(hint->IndicationHand->getNumberOfRunningActions(), 0u);
}

TEST_F(Hints, TheHandBlinksItsCountAtThePoint) {
    hint->BlinkHint(Vec2(779, 311), 0, 3);
    EXPECT_EQ(hint->IndicationHand->getPosition(), Vec2(779, 311));
    // Scale 0 hides the hand until the delay is over; without a delay the first frame brings it to
    // full size.
    EXPECT_FLOAT_EQ(hint->IndicationHand->getScaleX(), 0.0f);
    game.frames(1);
    EXPECT_FLOAT_EQ(hint->IndicationHand->getScaleX(), POSX);
    const double t0 = game.clock() - kFrame;
    runUntil(t0, 0.3);
    EXPECT_EQ(hint->IndicationHand->getOpacity(), 255);
    runUntil(t0, 1.0);
    EXPECT_EQ(hint->IndicationHand->getOpacity(), 0);
    // A blink lasts 1.2 s, so three end at 3.6 s. Unlike a slide, a finished blink leaves the hand
    // at its point, transparent and not parked.
    runUntil(t0, 3.6 - kFrame);
    EXPECT_EQ(hint->IndicationHand->getNumberOfRunningActions(), 1u);
    runUntil(t0, 3.6);
    EXPECT_EQ(hint->IndicationHand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hint->IndicationHand->getOpacity(), 0);
    EXPECT_EQ(hint->IndicationHand->getPosition(), Vec2(779, 311));
}

TEST_F(Hints, ABlinkStaysInvisibleThroughItsDelay) {
    hint->BlinkHint(Vec2(200, 200), 1.0f, 2);
    game.frames(1);
    const double t0 = game.clock() - kFrame;
    runUntil(t0, 1.0 - kFrame);
    EXPECT_FLOAT_EQ(hint->IndicationHand->getScaleX(), 0.0f);
    runUntil(t0, 1.0);
    EXPECT_FLOAT_EQ(hint->IndicationHand->getScaleX(), POSX);
    EXPECT_FLOAT_EQ(hint->IndicationHand->getScaleY(), POSY);
}

TEST_F(Hints, ABlinkCountOfMinusOneBlinksUntilHidden) {
    hint->BlinkHint(Vec2(200, 200), 0, -1);
    game.wait(30);
    EXPECT_EQ(hint->IndicationHand->getNumberOfRunningActions(), 1u);
    hint->HideHint();
    EXPECT_EQ(hint->IndicationHand->getNumberOfRunningActions(), 0u);
}

TEST_F(Hints, HideTakesEveryPictureAwayAndTheMarkCanComeBack) {
    hint->ShowArrowHint(Vec2(371, 510), 0, 0, 1);
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, 5, 0.5f);
    // Changes two properties by hand to see which of them HideHint resets: the mark's anchor
    // returns to the centre, the hand's rotation stays.
    hint->CautionMark->setAnchorPoint(Vec2(0.5f, 0));
    hint->IndicationHand->setRotation(-145);
    game.wait(0.5);
    hint->HideHint();
    for (Sprite* hand : {hint->IndicationHand, hint->BlinkHand}) {
        EXPECT_EQ(hand->getPosition(), kAfterHide);
        EXPECT_EQ(hand->getOpacity(), 0);
        EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    }
    EXPECT_FLOAT_EQ(hint->IndicationHand->getRotation(), -145);  // left as it was
    EXPECT_EQ(hint->CautionMark->getPosition(), kParked);
    EXPECT_EQ(hint->CautionMark->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(hint->CautionMark->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hint->TapHand->getPosition(), kParked);
    game.wait(1.0);
    EXPECT_EQ(hint->CautionMark->getPosition(), kParked);

    hint->ShowArrowHint(Vec2(371, 510), 0, 0, 1);
    game.wait(0.3);
    EXPECT_TRUE(at(hint->CautionMark, Vec2(371, 525)));
}

TEST_F(Hints, TheNextSlideOrBlinkTurnsTheHandBack) {
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, 1, 0.5f);
    hint->IndicationHand->setRotation(-145);  // as the road lesson does
    // No frame runs before the check, so the rotation must be reset inside the call itself and not
    // by the action it starts.
    hint->BlinkHint(Vec2(200, 200), 0, 1);
    EXPECT_FLOAT_EQ(hint->IndicationHand->getRotation(), 0);
    hint->IndicationHand->setRotation(-145);
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, 1, 0.5f);
    EXPECT_FLOAT_EQ(hint->IndicationHand->getRotation(), 0);
}
