// The car-door lesson's street: the frame's values, the scene and its drawing
// order, the drifting clouds, the car's idle clips, the lamps and the car
// lights, the Back key, the menu button, and random tapping.

#include "tests/game/phase10_support.h"

#include "Classes/HintAnimation.h"
#include "Classes/UILayer.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace phase10test {
namespace {

using engine::Vec2;

TEST_F(CarDoor, OpensFromTheMapWithItsFrameAndLoops) {
    EXPECT_EQ(WhichLevel, 10);
    EXPECT_NEAR(when("music.play \"Oakhollow_Level Screen 9,10,11.mp3\" loop=1", from), 0, kTraceTime);
    EXPECT_NEAR(when(played("Outdoor Ambience.mp3") + " id=", from), 0, kTraceTime);
    const auto ambience = game.grep(played("Outdoor Ambience.mp3"), from);
    ASSERT_EQ(ambience.size(), 1u);
    // Exactly one start was logged, so the line looked at here is the only one and its loop flag
    // speaks for the whole ambience.
    EXPECT_NE(ambience.front().find("loop=1"), std::string::npos);
    // The id has to be real before it is built into the text below, which ties this field to the
    // logged engine loop. The danger tap later stops the loop by the same id.
    ASSERT_NE(lesson->EngineId, 0u);
    EXPECT_TRUE(game.has(played("Car Idle.mp3") + " id=" + std::to_string(lesson->EngineId) + " loop=1", from));
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    // The lesson is squeezed to 0.8 in x, so its pictures are widened to make up for it: 0.8 *
    // 1.26 = 1.008, about their full width on the window.
    for (engine::Sprite* background : lesson->Backgrounds) EXPECT_FLOAT_EQ(background->getScaleX(), 1.26f);
    // The close-up builds this button 8 s after the danger tap. Until then the pointer is null and
    // must not be followed.
    EXPECT_EQ(lesson->PlusButton, nullptr);
    EXPECT_EQ(lesson->Lamp1On, 0);
    EXPECT_FALSE(lesson->CarLightsOn);
}

// The street's pictures draw in this order; equal orders in the order of adding.
TEST_F(CarDoor, StreetStacksAsBuilt) {
    // The sky is looked up among the lesson's children by its type, and the first match wins; the
    // file name checked below confirms that it is the right one. The lambda needs its written
    // return type, because a Node pointer and nullptr would not deduce to one type.
    auto* sky = [&]() -> engine::Node* {
        for (engine::Node* child : lesson->getChildren())
            if (dynamic_cast<engine::ParticleSystemQuad*>(child)) return child;
        return nullptr;
    }();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(static_cast<engine::ParticleSystemQuad*>(sky)->getFile(), "SkyParticle.plist");
    EXPECT_EQ(sky->getPosition(), Vec2(512, 768));

    struct Row {
        const char* what;
        engine::Node* node;
        int order;
    };
    // The rows stand in the expected drawing order, back to front. Their stacking orders never
    // fall, so wherever neighbours share an order, such as the two glows, the truck and the danger
    // mark at 1, the test depends on the order in which they were added.
    const Row rows[] = {
        {"background 1", lesson->Backgrounds[0], 0},
        {"sky", sky, 0},
        {"cloud 1", lesson->Clouds[0], 0},
        {"cloud 2", lesson->Clouds[1], 0},
        {"cloud 3", lesson->Clouds[2], 0},
        {"background 2", lesson->Backgrounds[1], 1},
        {"glow 1", lesson->LampGlows[0], 1},
        {"glow 2", lesson->LampGlows[1], 1},
        {"truck", lesson->Truck, 1},
        {"danger mark", lesson->DangerMark, 1},
        {"background 3", lesson->Backgrounds[2], 2},
        {"car", lesson->Car, 3},
        {"caution mark", lesson->CautionMark, 3},
        {"particles", lesson->Particles, 100},
        {"hint", lesson->Hint, 100},
        {"HUD", lesson->HUD, 100},
    };
    // Starting at -1 lets the first row sit at index 0. Each index must only be greater than the
    // one before, so other nodes may draw in between without breaking the test.
    int last = -1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.node->getLocalZOrder(), row.order);
        const int index = drawIndex(row.node);
        EXPECT_GT(index, last);
        last = index;
    }

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lesson->Backgrounds[i]->getPictureName(), engine::format("P10_Background_%d.png", i + 1));
    EXPECT_FALSE(lesson->LampGlows[0]->isVisible());
    EXPECT_FALSE(lesson->LampGlows[1]->isVisible());
    EXPECT_EQ(lesson->LampGlows[0]->getPosition(), Vec2(909, 352));
    EXPECT_EQ(lesson->LampGlows[1]->getPosition(), Vec2(835, 218));
    EXPECT_FLOAT_EQ(lesson->LampGlows[1]->getScale(), 0.5f);
    // This is where the truck waits, at half size and order 1, behind background 3 at order 2. It
    // is raised to order 2 only during the accident.
    EXPECT_EQ(lesson->Truck->getPosition(), Vec2(780, -25));
    EXPECT_FLOAT_EQ(lesson->Truck->getScale(), 0.5f);
    EXPECT_EQ(lesson->DangerMark->getPosition(), Vec2(201, 694));
    EXPECT_FALSE(lesson->DangerMark->isVisible());
    EXPECT_EQ(lesson->Car->getPosition(), Vec2(486, 51));
    EXPECT_FLOAT_EQ(lesson->Car->getScale(), 0.7f);
    EXPECT_EQ(clipOn(lesson->Car), "Drive_EB");
    EXPECT_TRUE(lesson->Car->getCurrent(1)->isLoop());
}

TEST_F(CarDoor, CautionMarkBouncesAndTheHandSlidesOntoTheDoor) {
    engine::Sprite* mark = lesson->CautionMark;
    engine::Sprite* hand = lesson->Hint->IndicationHand;
    EXPECT_FLOAT_EQ(hand->getRotation(), -145);
    float highest = 0;
    until(1.0);
    // The height is sampled on each frame, since the peak falls between whole seconds. The mark
    // rests at 386, so a jump of 25 tops out at 411.
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        highest = std::max(highest, mark->getPositionY());
    }
    EXPECT_NEAR(highest, 386 + 25, 0.5) << "one jump of 25 a second";
    until(3.0);
    // The jumps begin and end on whole seconds, so at 3.0 the mark is back on its resting height.
    EXPECT_NEAR(mark->getPositionY(), 386, 0.5);

    // The hand waits a second, then slides (x shifted by 50) from 590 down to 520.
    EXPECT_NEAR(hand->getPositionX(), 460, 0.01);
    until(4.5);
    EXPECT_EQ(hand->getOpacity(), 255);
    // The bounds are one unit wider than the slide at either end, so this accepts any point of the
    // slide and does not fix its pace.
    EXPECT_GT(hand->getPositionY(), 519);
    EXPECT_LT(hand->getPositionY(), 591);
}

TEST_F(CarDoor, CloudsDriftEachOnItsOwnClock) {
    struct Moment {
        double at;
        int cloud;
        float x;
    };
    // Cloud i waits 3 i s, crosses 1500 to the left in 10 i s, rests 5 i s at its start.
    const Moment moments[] = {
        {2.9, 0, 1300}, {5.9, 1, 1300}, {8.0, 0, 550}, {13.5, 0, 1300}, {16.0, 1, 550}, {22.0, 0, 1150}, {24.0, 2, 550},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(testing::Message() << "cloud " << m.cloud + 1 << " at " << m.at);
        until(m.at);
        EXPECT_NEAR(lesson->Clouds[m.cloud]->getPositionX(), m.x, 2.0);
        EXPECT_FLOAT_EQ(lesson->Clouds[m.cloud]->getPositionY(), lesson->CloudStarts[m.cloud].y);
    }
}

// Every 6 s the car's drive clip restarts once, "Drive2" when the two low
// bits of the draw are 1 (a = 2), with the looping drive queued behind.
TEST_F(CarDoor, CarPicksItsIdleClipEverySixSeconds) {
    until(5.95);
    EXPECT_EQ(clipOn(lesson->Car), "Drive_EB");
    EXPECT_TRUE(queueOn(lesson->Car).empty());

    struct Tick {
        uint32_t draw;
        const char* clip;
    };
    // The last draw ends in the bits 01 and so picks "Drive2". It also shows that the draw is
    // taken as unsigned: as a signed number it would be -3, whose remainder by 4 is not 1.
    const Tick ticks[] = {{1, "Drive2"}, {0, "Drive_EB"}, {2, "Drive_EB"}, {3, "Drive_EB"}, {0xFFFFFFFDu, "Drive2"}};
    double tickAt = 6.0;
    for (const Tick& tick : ticks) {
        SCOPED_TRACE(testing::Message() << "draw " << tick.draw << " at " << tickAt);
        until(tickAt - 0.05);
        // The draw must be in place before the step at tickAt reads it.
        game.dictateRandom({tick.draw});
        until(tickAt + 0.05);
        EXPECT_EQ(clipOn(lesson->Car), tick.clip);
        EXPECT_FALSE(lesson->Car->getCurrent(1)->isLoop());
        // A track time near zero proves a restart. For "Drive_EB" the clip's name alone could not
        // tell a fresh start from the old loop running on.
        EXPECT_LT(lesson->Car->getCurrent(1)->getTrackTime(), 0.1);
        ASSERT_EQ(queueOn(lesson->Car), std::vector<std::string>{"Drive_EB"});
        // The chosen clip plays once, so the entry behind it has to loop to keep the car moving
        // until the next step.
        EXPECT_TRUE(lesson->Car->getCurrent(1)->next->isLoop());
        tickAt += 6.0;
    }

    // A clip still waiting in the queue means the last choice is still playing:
    // the step leaves the car alone.
    until(tickAt - 0.05);
    lesson->Car->setAnimation(1, "Drive2", false);
    // "Hii" is something the step never queues itself. Had the step at 36 s acted on the draw of
    // 0, the clip would now be "Drive_EB" with "Drive_EB" behind it, so both checks below would
    // fail.
    lesson->Car->addAnimation(1, "Hii", true, 0);
    game.dictateRandom({0});
    until(tickAt + 0.05);
    EXPECT_EQ(clipOn(lesson->Car), "Drive2");
    EXPECT_EQ(queueOn(lesson->Car), std::vector<std::string>{"Hii"});
}

// The lamps and the car lights: on with "light On.mp3", off with "light off.mp3".
TEST_F(CarDoor, LampsAndCarLightsToggle) {
    struct Case {
        const char* what;
        Vec2 point;
        std::function<bool(Phase10*)> isOn;
    };
    auto lightsShown = [](Phase10* l) {
        for (const char* slot : {"L_Light", "R_Light", "L_Light2", "R_Light2"})
            if (l->Car->findSlot(slot)->color.a != 1.0f) return false;
        return true;
    };
    auto lightsHidden = [](Phase10* l) {
        for (const char* slot : {"L_Light", "R_Light", "L_Light2", "R_Light2"})
            if (l->Car->findSlot(slot)->color.a != 0.0f) return false;
        return true;
    };
    ASSERT_TRUE(lightsHidden(lesson)) << "the setup pose shows the lights off";
    // Either car light switches all four slots and the one shared flag, which is why the last two
    // cases expect the same state.
    const Case cases[] = {
        {"lamp 1", at::lamp1, [](Phase10* l) { return l->Lamp1On == 1 && l->LampGlows[0]->isVisible(); }},
        {"lamp 2", at::lamp2, [](Phase10* l) { return l->Lamp2On == 1 && l->LampGlows[1]->isVisible(); }},
        {"left car light", at::leftCarLight, [&](Phase10* l) { return l->CarLightsOn && lightsShown(l); }},
        {"right car light", at::rightCarLight, [&](Phase10* l) { return l->CarLightsOn && lightsShown(l); }},
    };
    until(1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t m = game.mark();
        tap(c.point);
        EXPECT_EQ(count(played("light On.mp3"), m), 1u);
        EXPECT_EQ(count("sound.play", m), 1u) << "nothing else reacts";
        EXPECT_TRUE(c.isOn(lesson));
        // The wait outlasts the half-second lock that a lamp or car light sets on its tap; sooner,
        // the second tap would be ignored.
        game.wait(0.6);
        m = game.mark();
        tap(c.point);
        EXPECT_EQ(count(played("light off.mp3"), m), 1u);
        // For the car lights this already holds when the flag alone is cleared, so the check after
        // the loop looks at the slots themselves.
        EXPECT_FALSE(c.isOn(lesson));
        EXPECT_EQ(lesson->Lamp1On + lesson->Lamp2On, 0);
        game.wait(0.6);
    }
    EXPECT_TRUE(lightsHidden(lesson));
}

// A lamp locks every touch, the HUD's included, for half a second.
TEST_F(CarDoor, StreetLampLocksAllInputForHalfASecond) {
    until(1.5);
    size_t m = game.mark();
    tap(at::lamp1);
    const double t = now() - kFrame;
    EXPECT_NEAR(when("input off", m), t, kTraceTime);
    const Vec2 menu = lesson->HUD->MenuButton->getPosition();
    // At 0.3 s both taps fall inside the lock, and neither may be remembered and acted on when
    // input returns.
    game.wait(0.3);
    tap(menu);
    tap(at::lamp2);
    EXPECT_FALSE(game.has("sound.stopAll", m)) << "the menu button was locked too";
    EXPECT_EQ(lesson->Lamp2On, 0);
    until(t + 0.55);
    EXPECT_NEAR(when("input on", m), t + 0.5, kFrame + kTraceTime);
    tap(at::lamp2);
    EXPECT_EQ(lesson->Lamp2On, 1);
}

TEST_F(CarDoor, CarLightsTakeOneTapPerHalfSecond) {
    until(1.5);
    size_t m = game.mark();
    tap(at::leftCarLight);
    const double t = now() - kFrame;
    game.wait(0.2);
    // The second tap goes to the other light on purpose: the two share one lock, so it must not
    // switch off what the first has just switched on.
    tap(at::rightCarLight);
    EXPECT_EQ(count(played("light On.mp3"), m), 1u);
    EXPECT_EQ(count(played("light off.mp3"), m), 0u);
    EXPECT_TRUE(lesson->CarLightsOn);
    EXPECT_TRUE(inputOn()) << "the car lights lock only themselves";
    until(t + 0.55);
    tap(at::rightCarLight);
    EXPECT_EQ(count(played("light off.mp3"), m), 1u);
    EXPECT_FALSE(lesson->CarLightsOn);
}

TEST_F(CarDoor, BackKeyWorksFromOneSecond) {
    until(0.8);
    size_t early = game.mark();
    game.back();
    game.frames(1);
    EXPECT_FALSE(game.has("transition", early)) << "no Back key in the first second";
    until(1.1);
    size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_TRUE(game.has("transition 1 LevelScreen", m));
    EXPECT_FALSE(game.has("music.stop", m)) << "the music plays on";
    EXPECT_FALSE(inputOn());
    // A second press while the iris is still running must not start another transition, so the log
    // may hold just one.
    game.back();
    game.wait(1.1);
    EXPECT_EQ(game.grep("transition", m).size(), 1u);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST_F(CarDoor, MenuButtonLeavesForTheMap) {
    until(2.0);
    size_t m = game.mark();
    tap(lesson->HUD->MenuButton->getPosition());
    const double t = now() - kFrame;
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_TRUE(game.has(played("Tap button.mp3"), m));
    // The button leaves in two stages, 0.4 s before the transition starts and 0.6 s for it to run.
    // The waits of 0.5 and 0.7 s check the first and then outlast the second.
    game.wait(0.5);
    EXPECT_NEAR(when("transition 0.6 LevelScreen", m), t + 0.4, kFrame + kTraceTime);
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

// 2000 seeded taps and drags anywhere, through the danger tap and the pop-up.
TEST_F(CarDoor, RandomTappingDoesNotBreakIt) {
    // Anywhere but the HUD's menu and next buttons.
    const std::vector<engine::Rect> keepOff{{0, 650, 120, 118}, {760, 0, 264, 180}};
    // The fixed seed repeats the same taps on every run. The door and the plus button are tapped
    // at set steps, so that reaching the accident and the close-up is not left to chance.
    gametest::tapRandomly(game, 20240612, 2000, keepOff, [&](int i) {
        if (i == 300) tap(at::roadSideDoor);
        if (i == 1200) tap(at::plus);
    });
    game.wait(1.0);
    // The lesson must still be on screen, which holds only because the random taps keep off the
    // two buttons that leave it.
    EXPECT_EQ(game.screenName(), "Phase10");
}

}  // namespace
}  // namespace phase10test
