// The sharp-knife lesson's danger road: the knife tap, the cut, the first-aid
// pop-up with the father's hand, the plus, the rule pop-up with its written
// strokes, the next button and the burst.

#include "tests/game/phase3_support.h"

#include "Classes/HintAnimation.h"
#include "Classes/UILayer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace phase3test {
namespace {

TEST_F(SharpKnife, KnifeTapBringsTheDangerMarkAndTheCut) {
    until(10.0);
    const size_t m = game.mark();
    const double t = tap(at::knife);
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    EXPECT_FALSE(anySound(m)) << "the knife tap has no sound of its own";

    // The danger mark grows, pulses twice and rests at (B, 1).
    engine::Sprite* mark = lesson->DangerMark;
    EXPECT_EQ(mark->getPosition(), engine::Vec2(85, 584));
    until(t + 0.08);
    EXPECT_EQ(mark->getScale(), 0);
    until(t + 0.3);
    EXPECT_NEAR(mark->getScaleX(), 0.8f, 0.02);
    EXPECT_NEAR(mark->getScaleY(), 1.0f, 0.02);

    // 0.5 s: she takes up the knife.
    until(t + 0.48);
    EXPECT_TRUE(lesson->Knife2->isVisible());
    EXPECT_EQ(clipOn(lesson->Girl), "Idle");
    until(t + 0.5);
    EXPECT_NEAR(mark->getScaleX(), 0.88f, 0.02);
    EXPECT_NEAR(mark->getScaleY(), 1.1f, 0.02);
    until(t + 0.52);
    EXPECT_FALSE(lesson->Knife2->isVisible());
    EXPECT_FALSE(lesson->Apple->isVisible());
    EXPECT_EQ(lesson->Girl->findSlot("Apple")->color.a, 1);
    EXPECT_EQ(clipOn(lesson->Girl), "Knif_Step_1");
    EXPECT_EQ(queuedOn(lesson->Girl), "Knif_Step_2");
    EXPECT_NEAR(when(played("Girl_Knif_Step_1.mp3"), from), t + 0.5, 0.02);

    until(t + 1.2);
    EXPECT_EQ(mark->getScaleX(), 0.8f);
    EXPECT_EQ(mark->getScaleY(), 1.0f);

    until(t + 4.7);
    EXPECT_NEAR(stopTime(idOf("Girl_Knif_Step_1.mp3", from), from), t + 2.9, 0.02);
    EXPECT_NEAR(when(played("Girl_Knif_Step_2.mp3"), from), t + 2.9, 0.02);
    EXPECT_NEAR(stopTime(idOf("Girl_Knif_Step_2.mp3", from), from), t + 4.65, 0.02);
    EXPECT_EQ(clipOn(lesson->Girl), "Knif_Step_2") << "the idle clip no longer interrupts";
    EXPECT_TRUE(mark->isVisible()) << "the danger mark stays";
}

TEST_F(SharpKnife, KnifeTappedBeforeTheCautionMarkShows) {
    cutAt(2.0);
    until(10.0);
    EXPECT_FALSE(lesson->CautionMark->isVisible()) << "the caution mark never shows";
}

// The kitchen lies under a 2.5 s lock, is live again for two seconds, and
// goes quiet for good when the first-aid pop-up starts to grow at 4.5 s.
TEST_F(SharpKnife, KitchenAfterTheKnifeTap) {
    const double t = cutAt(1.2);
    until(t + 2.45);
    size_t m = game.mark();
    tap(at::fruitPlate);
    EXPECT_FALSE(anySound(m));
    until(t + 2.55);
    tap(at::fruitPlate);
    EXPECT_TRUE(heard("fruit plate tap.mp3", m));

    // The knife's empty place is nothing to tap: no second cut.
    until(t + 3.3);
    m = game.mark();
    tap(at::knife);
    EXPECT_TRUE(lockFree());
    until(t + 4.2);
    EXPECT_FALSE(heard("Girl_Knif_Step_1.mp3", m));
    EXPECT_EQ(lesson->DangerMark->getScaleX(), 0.8f);

    until(t + 4.6);
    m = game.mark();
    for (const engine::Vec2& p : {at::fruitPlate, at::oven, at::tapHandle, at::cabinet[7]}) {
        tap(p);
        game.wait(1.05);
    }
    for (const char* sound : {"fruit plate tap.mp3", "Oven on-off.mp3", "water pour in Tap.mp3", "Door open.mp3"})
        EXPECT_FALSE(heard(sound, m)) << sound << ": the kitchen takes no taps under the pop-up";
    EXPECT_FALSE(lesson->TapWater->isVisible());
    // The burner still answers, under the pop-up.
    tap(at::gasKnob);
    EXPECT_TRUE(heard("Object tap.mp3", m));
    EXPECT_TRUE(lesson->GasFlame1->isVisible());
}

TEST_F(SharpKnife, FirstAidTimeline) {
    tap(at::oven);
    const unsigned hum = idOf("Oven sound.mp3", from);
    game.wait(1.05);
    tap(at::tapHandle);
    const unsigned water = idOf("water pour in Tap.mp3", from);

    const double t = cutAt(2.5);
    until(t + 3.45);
    EXPECT_EQ(lesson->FatherHand, nullptr) << "made when it opens";
    until(t + 3.55);
    ASSERT_NE(lesson->FatherHand, nullptr);
    EXPECT_EQ(lesson->FatherHand->getPosition(), engine::Vec2(898, 239));
    EXPECT_EQ(lesson->GirlHand->getPosition(), engine::Vec2(224, 376));
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 0);
    EXPECT_FALSE(lesson->PopupOpen) << "the kitchen answers until the pop-up shows";
    until(t + 4.45);
    EXPECT_FALSE(lesson->PopupOpen);
    until(t + 4.55);
    EXPECT_TRUE(lesson->PopupOpen);

    until(t + 4.75);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), from), t + 4.5, 0.02);
    EXPECT_NEAR(stopTime(hum, from), t + 4.5, 0.02);
    EXPECT_NEAR(stopTime(water, from), t + 4.5, 0.02);
    EXPECT_TRUE(lesson->TapWater->isVisible()) << "only the tap's sound stops";
    EXPECT_NEAR(lesson->FirstAidPopup->getScale(), 0.5f, 0.05);
    EXPECT_EQ(lesson->PopupFrame->getOpacity(), 0);

    until(t + 5.1);
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 1);
    EXPECT_EQ(lesson->PopupFrame->getOpacity(), 255);
    EXPECT_NEAR(when(played("cry.mp3"), from), t + 5.0, 0.02);
    until(t + 6.5);
    EXPECT_NEAR(stopTime(idOf("cry.mp3", from), from), t + 6.38, 0.02);

    // The blood drips and the hint hand slides towards the girl's hand.
    float lowestDrop = 1000, hintLeft = 1000;
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        lowestDrop = std::min(lowestDrop, lesson->BloodDrop->getPositionY());
        hintLeft = std::min(hintLeft, lesson->Hint->IndicationHand->getPositionX());
    }
    EXPECT_NEAR(lowestDrop, 128, 1);
    EXPECT_LT(hintLeft, 400);
}

// The first aid is made 3.5 s after the knife tap but grows only from 4.5 s.
// In that second the father's hand, still unseen over cabinets 1 to 3, must
// take no touch, and the kitchen goes on answering.
TEST_F(SharpKnife, FirstAidTakesNoTouchBeforeItShows) {
    const double t = cutAt(1.2);
    until(t + 3.6);
    ASSERT_NE(lesson->FatherHand, nullptr);
    ASSERT_EQ(lesson->FirstAidPopup->getScale(), 0);
    ASSERT_TRUE(lesson->FatherHand->getBoundingBox().containsPoint(at::cabinet[2]));
    size_t m = game.mark();
    tap(at::cabinet[2]);
    EXPECT_TRUE(heard("Door open.mp3", m)) << "the door under the unseen hand opens";
    EXPECT_TRUE(lesson->DoorOpen[2]);
    EXPECT_FALSE(heard("Tap button.mp3", m));

    // A drag from the unseen hand onto the girl's finishes nothing.
    until(t + 4.0);
    m = game.mark();
    game.drag(at::fatherHand.x, at::fatherHand.y, 300, 440, 0.3);
    EXPECT_FALSE(heard("Tap button.mp3", m));
    EXPECT_FALSE(heard("Plus Sign Entry.mp3", m));
    EXPECT_FALSE(lesson->PlusButton->isVisible());
    EXPECT_EQ(lesson->FatherHand->getPosition(), engine::Vec2(898, 239));

    // The hint was not put away: it slides once the pop-up is open.
    until(t + 5.6);
    EXPECT_GE(lesson->Hint->IndicationHand->getPositionX(), 0);
    EXPECT_LT(lesson->Hint->IndicationHand->getPositionX(), 1024);
    // And the hand, now seen, is taken and laid on the girl's.
    m = game.mark();
    dragHandTo({300, 440});
    EXPECT_TRUE(heard("Tap button.mp3", m));
    EXPECT_TRUE(heard("Plus Sign Entry.mp3", m));
}

// The kitchen closes in the very frame its hum and water are stopped, so a
// sound it starts up to its last moment is stopped with them, and none after.
TEST_F(SharpKnife, KitchenClosesAsItsSoundsStop) {
    const double t = cutAt(1.2);
    until(t + 4.3);
    size_t m = game.mark();
    tap(at::tapHandle);
    const unsigned water = idOf("water pour in Tap.mp3", m);
    ASSERT_NE(water, 0u);
    const std::string stop = "sound.stop id=" + std::to_string(water);
    bool wasOpen = false;
    while (!game.has(stop, m) && now() < t + 5) {
        wasOpen = !lesson->PopupOpen;
        game.frames(1);
    }
    ASSERT_TRUE(game.has(stop, m));
    EXPECT_TRUE(wasOpen) << "the kitchen answered up to the frame before";
    EXPECT_TRUE(lesson->PopupOpen) << "and is closed by the frame that stops its sounds";
}

// Where a picture first comes in the running scene's drawing, or -1.
int drawnAt(harrowmere::GameRunner& game, const std::string& prefix) {
    engine::DrawList list;
    engine::buildDrawList(game.scene(), list);
    for (size_t i = 0; i < list.quads().size(); ++i) {
        const engine::Texture* texture = list.quads()[i].texture;
        if (texture && texture->getName().compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    }
    return -1;
}

// A lit burner stays under the pop-ups, and its knob still works beneath them.
TEST_F(SharpKnife, LitFlamesAreCoveredByThePopups) {
    tap(at::gasKnob);
    game.wait(1.05);
    tapPlusAfterFirstAid();
    until(now() + 1.0);
    ASSERT_EQ(lesson->RulePopup->getScale(), 1);
    const int flame = drawnAt(game, "commGas_");
    ASSERT_GE(flame, 0) << "the burner is lit";
    for (const char* popup : {"view_3popup.png", "View_3PopupFrame.png", "view3_secondpopup.png"}) {
        ASSERT_GE(drawnAt(game, popup), 0) << popup;
        EXPECT_LT(flame, drawnAt(game, popup)) << popup << " covers the flames";
    }
    tap(at::gasKnob);
    EXPECT_FALSE(lesson->GasFlame1->isVisible()) << "the knob still puts them out";
    EXPECT_EQ(drawnAt(game, "commGas_"), -1);
}

TEST_F(SharpKnife, HandLetGoShortOfTheGirlStaysAndIsTakenAgain) {
    openFirstAid();
    size_t m = game.mark();
    dragHandTo({600, 300});
    EXPECT_TRUE(heard("Tap button.mp3", m));
    EXPECT_EQ(lesson->FatherHand->getPosition(), engine::Vec2(600, 300)) << "no snap back";
    EXPECT_FALSE(lesson->DraggingHand);
    EXPECT_FALSE(heard("Plus Sign Entry.mp3", m));
    EXPECT_FALSE(lesson->PlusButton->isVisible());

    m = game.mark();
    dragHandTo({500, 320});
    EXPECT_TRUE(heard("Tap button.mp3", m)) << "picked up again where it was let go";
    EXPECT_EQ(lesson->FatherHand->getPosition(), engine::Vec2(500, 320));
}

// The burner answers first and does not end the tap: a hand let go over the
// knob is still picked up by the same touch, the knob's lock notwithstanding.
TEST_F(SharpKnife, OneTouchOnHandAndKnobServesBoth) {
    openFirstAid();
    dragHandTo(at::gasKnob);
    ASSERT_TRUE(lesson->FatherHand->getBoundingBox().containsPoint(at::gasKnob));
    size_t m = game.mark();
    tap(at::gasKnob);
    EXPECT_TRUE(heard("Object tap.mp3", m));
    EXPECT_TRUE(lesson->GasFlame1->isVisible());
    EXPECT_TRUE(heard("Tap button.mp3", m)) << "the hand is taken too";
    EXPECT_FALSE(lockFree());

    // Under the knob's lock the hand is still taken, and laid on the girl's.
    m = game.mark();
    dragHandTo({300, 440});
    EXPECT_TRUE(heard("Plus Sign Entry.mp3", m));
    EXPECT_TRUE(lesson->GasFlame1->isVisible()) << "the knob itself stays locked";
}

// The hand rests beside the girl's once laid on it; a hand let go at that
// very point on its own is not laid on her, and must still be taken.
TEST_F(SharpKnife, HandLetGoWhereItWouldRestIsStillTaken) {
    openFirstAid();
    dragHandTo({595, 335});
    ASSERT_EQ(lesson->FatherHand->getPosition(), engine::Vec2(595, 335));
    ASSERT_FALSE(lesson->PlusButton->isVisible());

    size_t m = game.mark();
    dragHandTo({300, 440});
    EXPECT_TRUE(heard("Tap button.mp3", m));
    EXPECT_TRUE(heard("Plus Sign Entry.mp3", m)) << "the lesson does not stick";
    EXPECT_TRUE(lesson->PlusButton->isVisible());
}

TEST_F(SharpKnife, HandLaidOnTheGirlsStopsTheBloodAndShowsThePlus) {
    openFirstAid();
    EXPECT_GE(lesson->Hint->IndicationHand->getPositionX(), 0);
    size_t m = game.mark();
    const double down = now();
    dragHandTo({300, 440}, 1.0);
    // The hand covers (291, 440) once its middle comes within half its width.
    const double laid = when(played("Plus Sign Entry.mp3"), m);
    EXPECT_GT(laid, down);
    EXPECT_LT(laid, down + 0.95) << "tested on every move, before the finger stops";
    EXPECT_EQ(lesson->FatherHand->getPosition(), engine::Vec2(595, 335));
    EXPECT_FALSE(lesson->BloodDrop->isVisible());
    EXPECT_EQ(lesson->PlusButton->getPosition(), engine::Vec2(919, 674));
    EXPECT_TRUE(lesson->PlusButton->isVisible());
    EXPECT_GT(lesson->Hint->IndicationHand->getPositionX(), 5000) << "the hint is put away";

    // The plus pulses between (B, 1) and (1.1 B, 1.1).
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        widest = std::max(widest, lesson->PlusButton->getScaleX());
    }
    EXPECT_NEAR(widest, 0.88f, 0.01);

    until(laid + 2.35);
    EXPECT_NEAR(stopTime(idOf("Plus Sign Entry.mp3", m), m), laid + 2.29, 0.02);

    // Laid on her, the hand takes no more drags.
    m = game.mark();
    dragHandTo({800, 200});
    EXPECT_FALSE(heard("Tap button.mp3", m));
    EXPECT_EQ(lesson->FatherHand->getPosition(), engine::Vec2(595, 335));
}

// Until it shows, the plus lies hidden at the layer's origin; a tap in that
// corner must not open the rule before the hand is laid.
TEST_F(SharpKnife, HiddenPlusTakesNoTap) {
    openFirstAid();
    ASSERT_TRUE(lesson->PlusButton->getBoundingBox().containsPoint({10, 10}));
    tap({10, 10});
    tap(at::plus);
    game.wait(1.0);
    EXPECT_EQ(lesson->RulePicture, nullptr);
    EXPECT_EQ(lesson->PlusButton->getOpacity(), 255);
    EXPECT_FALSE(heard("kids should always be careful with sharp objects.mp3", from));
}

TEST_F(SharpKnife, RulePopupWritesItsStrokesAndSpeaksTheRule) {
    const double p = tapPlusAfterFirstAid();
    EXPECT_EQ(lesson->PlusButton->getOpacity(), 254);
    size_t m = game.mark();
    tap(at::plus);  // a second tap does nothing
    until(p + 0.08);
    EXPECT_EQ(lesson->RulePicture, nullptr);
    until(p + 0.12);
    ASSERT_NE(lesson->RulePicture, nullptr);
    EXPECT_EQ(picture(lesson->RuleItems), "view3_popup_item,.png");
    ASSERT_NE(lesson->Stroke1, nullptr);
    ASSERT_NE(lesson->Stroke2, nullptr);
    EXPECT_EQ(lesson->Stroke1->getMidpoint(), engine::Vec2(1, 1));
    EXPECT_EQ(lesson->Stroke1->getBarChangeRate(), engine::Vec2(1, 1));
    EXPECT_EQ(lesson->Stroke2->getMidpoint(), engine::Vec2(0, 1));
    EXPECT_EQ(lesson->Stroke2->getBarChangeRate(), engine::Vec2(0, 1));
    EXPECT_EQ(lesson->Stroke2->getScaleX(), -1) << "mirrored";
    EXPECT_EQ(lesson->RulePopup->getScale(), 0);

    until(p + 0.85);
    EXPECT_NEAR(lesson->RulePopup->getScale(), 1.0f, 1e-6);
    EXPECT_EQ(lesson->PlusButton->getScale(), 0);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), m), p + 0.6, 0.02);

    // Stroke 1 is written from 0.9 s to 1.9 s, stroke 2 from 1.9 s to 2.9 s,
    // each with its writing sound.
    const struct {
        double at;
        float stroke1, stroke2;
    } kMoments[] = {{0.88, 0, 0}, {1.4, 50, 0}, {1.88, 98, 0}, {2.4, 100, 50}, {2.95, 100, 100}};
    for (const auto& k : kMoments) {
        SCOPED_TRACE(k.at);
        until(p + k.at);
        EXPECT_NEAR(lesson->Stroke1->getPercentage(), k.stroke1, 2.5);
        EXPECT_NEAR(lesson->Stroke2->getPercentage(), k.stroke2, 2.5);
    }
    const std::vector<double> writing = timesOf(played("Writing.mp3"), m);
    ASSERT_EQ(writing.size(), 2u);
    EXPECT_NEAR(writing[0], p + 0.9, 0.02);
    EXPECT_NEAR(writing[1], p + 1.9, 0.02);
    EXPECT_NEAR(stopTime(idOf("Writing.mp3", m), m), p + 1.45, 0.02) << "each for 0.55 s";

    until(p + 4.6);
    const std::string rule = "kids should always be careful with sharp objects.mp3";
    EXPECT_NEAR(when(played(rule), m), p + 1.1, 0.02);
    EXPECT_NEAR(stopTime(idOf(rule, m), m), p + 4.49, 0.02);
}

TEST_F(SharpKnife, NextButtonAndBurstComeTogetherAndLeadToLessonFour) {
    const double p = tapPlusAfterFirstAid();
    engine::Sprite* next = lesson->HUD->NextButton;
    until(p + 2.05);
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(heard("cheer.mp3", from));
    until(p + 2.15);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getPosition(), engine::Vec2(881, 120));
    EXPECT_NEAR(when(played("cheer.mp3"), from), p + 2.1, 0.02);
    EXPECT_FALSE(heard("Tool Complate Particle.mp3", from)) << "the lesson-complete burst, no praise word";

    size_t m = game.mark();
    const double t = tap(at::nextButton);
    game.wait(0.5);
    EXPECT_NEAR(transitionTime("Phase4", m), t + 0.4, 0.02);
    game.wait(1.0);
    EXPECT_EQ(game.screenName(), "Phase4");
}

}  // namespace
}  // namespace phase3test
