// The car-door lesson's story: the road-side door with its 10 s input lock,
// the blinking danger mark, the truck and the sounds; the close-up at 8 s;
// the plus button, the safe door, the rule, the praise and the cheers; the
// next button to lesson 11, and a next tap that lies over street lamp 2.

#include "tests/game/phase10_support.h"

#include "Classes/HintAnimation.h"
#include "Classes/UILayer.h"

namespace phase10test {
namespace {

using engine::Vec2;

// A timed sound: when it starts and, if it is cut, when it stops (-1: it is not).
struct TimedSound {
    const char* file;
    double starts;
    double stops;
};

void expectTimeline(const CarDoor& test, double t0, const std::vector<TimedSound>& sounds, size_t mark,
                    const std::function<double(const std::string&, size_t)>& when,
                    const std::function<unsigned(const std::string&, size_t)>& idOf) {
    for (const TimedSound& s : sounds) {
        SCOPED_TRACE(s.file);
        // Steps of a sequence start on the frame that reaches them.
        EXPECT_NEAR(when("sound.play \"" + std::string(s.file) + "\"", mark), t0 + s.starts, kFrame + kTraceTime);
        if (s.stops < 0) continue;
        const unsigned id = idOf(s.file, mark);
        ASSERT_NE(id, 0u);
        EXPECT_NEAR(when("sound.stop id=" + std::to_string(id), mark), t0 + s.stops, kFrame + kTraceTime);
    }
}

class WrongDoor : public CarDoor {
protected:
    void timeline(double t0, const std::vector<TimedSound>& sounds, size_t mark) {
        expectTimeline(
            *this, t0, sounds, mark, [this](const std::string& n, size_t m) { return when(n, m); },
            [this](const std::string& f, size_t m) { return idOf(f, m); });
    }
    // The danger tap at 2 s, then waits until the close-up takes taps.
    double toTheCloseUp() {
        until(2.0);
        const double t = dangerTap();
        until(t + 10.05);
        return t;
    }
    // The plus tap, then the 6 s to the end of the lesson, the praise dictated.
    double toTheEnd(uint32_t praiseDraw) {
        toTheCloseUp();
        const double p = now();
        tap(at::plus);
        until(p + 5.9);
        game.dictateRandom({praiseDraw});
        until(p + 6.05);
        return p;
    }
};

TEST_F(WrongDoor, DangerTapTimeline) {
    until(2.0);
    size_t m = game.mark();
    const double t = dangerTap();
    EXPECT_TRUE(game.has("log - \"Touch\"", m));
    EXPECT_TRUE(game.has(played("Tap button.mp3"), m));
    EXPECT_TRUE(stopped(lesson->EngineId, m)) << "the car's idle loop stops by its id";
    EXPECT_NEAR(when("input off", m), t, kTraceTime);
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    EXPECT_GT(lesson->Hint->IndicationHand->getPositionX(), 5000) << "the hint is hidden";
    EXPECT_EQ(clipOn(lesson->Car), "Walk_R");
    EXPECT_EQ(queueOn(lesson->Car), (std::vector<std::string>{"Open_Dor_R", "Accident_View_1", "Accident_View_2"}));

    until(t + 10.05);
    timeline(t,
             {{"Car door open.mp3", 2.0, 3.67},
              {"Car_Hii.mp3", 3.5, 4.91},
              {"Van Brake.mp3", 4.67, 6.29},
              {"Kids Screaming.mp3", 4.91, 6.92},
              {"Passing Car.mp3", 8.0, -1}},
             m);
    EXPECT_NEAR(when("input on", m), t + 10.0, kFrame + kTraceTime);
    EXPECT_EQ(count("input", m), 2u) << "no input in between";
}

// The lesson's own mark blinks nine times: shown, shrunk to 0.8 in 0.3 s,
// grown back in 0.4 s and hidden, so it ends hidden 6.3 s after the tap.
TEST_F(WrongDoor, DangerMarkBlinksNineTimes) {
    until(2.0);
    const double t = dangerTap();
    engine::Sprite* mark = lesson->DangerMark;
    game.frames(1);
    EXPECT_TRUE(mark->isVisible());
    int blinks = 0;
    bool shrinking = false;
    float previous = mark->getScale(), smallest = 1;
    double hiddenAt = -1;
    while (now() < t + 8.0) {
        game.frames(1);
        const float s = mark->getScale();
        if (s < previous - 1e-4f && !shrinking) ++blinks;
        if (s < previous - 1e-4f) shrinking = true;
        if (s > previous + 1e-4f) shrinking = false;
        smallest = std::min(smallest, s);
        previous = s;
        if (!mark->isVisible() && hiddenAt < 0) hiddenAt = now();
    }
    EXPECT_EQ(blinks, 9);
    EXPECT_NEAR(smallest, 0.8f, 0.01f);
    EXPECT_NEAR(hiddenAt, t + 6.3, 2 * kFrame + kTraceTime);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getPosition(), Vec2(201, 694));
    EXPECT_EQ(lesson->HUD->DangerMark->getPositionX(), 100000) << "the HUD's mark is not used";
}

// The truck comes up the road behind the pavement's picture and then, at its
// new stacking order, over it.
TEST_F(WrongDoor, TruckPassesOverTheBackground) {
    until(2.0);
    const double t = dangerTap();
    engine::Sprite* truck = lesson->Truck;
    engine::Sprite* front = lesson->Backgrounds[2];
    until(t + 2.9);
    EXPECT_EQ(truck->getPosition(), Vec2(780, -25));
    until(t + 3.95);
    EXPECT_LT(drawIndex(truck), drawIndex(front));
    EXPECT_EQ(truck->getLocalZOrder(), 1);
    until(t + 4.05);
    EXPECT_EQ(truck->getLocalZOrder(), 2);
    EXPECT_GT(drawIndex(truck), drawIndex(front));
    EXPECT_LT(drawIndex(truck), drawIndex(lesson->Car));
    until(t + 5.1);
    EXPECT_EQ(truck->getPosition(), Vec2(918, 308));
    EXPECT_FLOAT_EQ(truck->getScale(), 0.9f);
}

// Touches work from the build on, so the door answers in the first second;
// the idle timer is stopped with it.
TEST_F(WrongDoor, DoorAnswersInTheFirstSecondAndStopsTheIdleClips) {
    ASSERT_LT(now(), 1.0) << "the iris that brought the lesson in is over";
    size_t m = game.mark();
    const double t = dangerTap();
    EXPECT_TRUE(game.has("log - \"Touch\"", m));
    until(6.05);
    game.dictateRandom({1});
    until(7.05);
    EXPECT_NE(clipOn(lesson->Car), "Drive2") << "no idle step after the danger tap";
    until(t + 6.0);
    EXPECT_EQ(clipOn(lesson->Car), "Accident_View_2");
    EXPECT_TRUE(lesson->Car->getCurrent(1)->isLoop());
}

TEST_F(WrongDoor, CloseUpOpensAtEightSeconds) {
    until(2.0);
    size_t m = game.mark();
    const double t = dangerTap();
    until(t + 7.95);
    EXPECT_EQ(lesson->PlusButton, nullptr);
    until(t + 8.05);
    ASSERT_NE(lesson->PlusButton, nullptr);

    struct Picture {
        engine::Sprite* sprite;
        const char* file;
        Vec2 at;
        int order;
    };
    const Picture pictures[] = {
        {lesson->PopupBuilding, "P10_Popup_Buliding.png", {512, 384}, 5},
        {lesson->PopupRoad, "P10_Popup_Road.png", {512, 380}, 6},
        {lesson->PopupBackground, "P10_PopUpBackground.png", {512, 384}, 15},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        EXPECT_EQ(p.sprite->getPictureName(), p.file);
        EXPECT_EQ(p.sprite->getPosition(), p.at);
        EXPECT_EQ(p.sprite->getLocalZOrder(), p.order);
        EXPECT_FLOAT_EQ(p.sprite->getScaleX(), 1.26f);
    }
    EXPECT_EQ(lesson->PlusButton->getPosition(), Vec2(1029, 678));
    EXPECT_EQ(lesson->PlusButton->getLocalZOrder(), 16);
    EXPECT_GT(lesson->PlusButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lesson->Car->getPosition(), Vec2(581, 142));
    EXPECT_FLOAT_EQ(lesson->Car->getScale(), 0.65f);
    EXPECT_EQ(lesson->Car->getLocalZOrder(), 10);
    EXPECT_EQ(clipOn(lesson->Car), "Drive_EB");
    EXPECT_TRUE(queueOn(lesson->Car).empty());
    for (const char* loop : {"Car Idle.mp3", "Passing Car.mp3"}) {
        SCOPED_TRACE(loop);
        const auto lines = game.grep(played(loop), m);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines.front().find("loop=1"), std::string::npos);
        EXPECT_NEAR(when(played(loop), m), t + 8.0, kTraceTime);
    }
    // The plus button is drawn from 8 s but takes taps only when input returns at 10 s.
    size_t early = game.mark();
    tap(at::plus);
    EXPECT_FALSE(game.has(played("Tap button.mp3"), early));
    EXPECT_TRUE(lesson->PlusButton->isVisible());
}

// Over the close-up the truck passes again and again, 4.5 s a pass, behind
// the road and then over it.
TEST_F(WrongDoor, TruckPassesTheCloseUpEveryFourAndAHalfSeconds) {
    until(2.0);
    const double t = dangerTap();
    engine::Sprite* truck = lesson->Truck;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(testing::Message() << "pass " << pass + 1);
        const double p = t + 8.0 + 4.5 * pass;
        until(p + 0.05);
        EXPECT_EQ(truck->getLocalZOrder(), 5);
        EXPECT_LT(drawIndex(truck), drawIndex(lesson->PopupRoad));
        EXPECT_GT(drawIndex(truck), drawIndex(lesson->PopupBuilding));
        EXPECT_TRUE(truck->isVisible());
        until(p + 1.05);
        EXPECT_EQ(truck->getLocalZOrder(), 8);
        EXPECT_GT(drawIndex(truck), drawIndex(lesson->PopupRoad));
        EXPECT_LT(drawIndex(truck), drawIndex(lesson->Car));
        until(p + 2.05);
        EXPECT_FALSE(truck->isVisible());
        EXPECT_EQ(truck->getPosition(), Vec2(870, 19));
        EXPECT_FLOAT_EQ(truck->getScale(), 0.55f);
        EXPECT_EQ(truck->getLocalZOrder(), 5);
        until(p + 4.45);
        EXPECT_FALSE(truck->isVisible());
    }
}

// Once the close-up has moved the car, the door and the car lights are done;
// the lamps toggle on behind the pictures.
TEST_F(WrongDoor, AfterTheCloseUpOnlyTheLampsReact) {
    toTheCloseUp();
    size_t m = game.mark();
    tap(at::roadSideDoor);
    tap(at::leftCarLight);
    EXPECT_FALSE(game.has("log - \"Touch\"", m));
    EXPECT_FALSE(game.has("sound.play", m));
    EXPECT_FALSE(lesson->CarLightsOn);
    tap(at::lamp1);
    EXPECT_TRUE(game.has(played("light On.mp3"), m));
    EXPECT_TRUE(lesson->LampGlows[0]->isVisible());
}

TEST_F(WrongDoor, CarIdlesInTheCloseUpUntilThePlusTap) {
    until(2.0);
    const double t = dangerTap();
    // The timer starts again with the close-up: its first step 6 s later.
    until(t + 13.95);
    EXPECT_EQ(clipOn(lesson->Car), "Drive_EB");
    EXPECT_TRUE(lesson->Car->getCurrent(1)->isLoop());
    game.dictateRandom({5});
    until(t + 14.05);
    EXPECT_EQ(clipOn(lesson->Car), "Drive2");
    EXPECT_EQ(queueOn(lesson->Car), std::vector<std::string>{"Drive_EB"});

    tap(at::plus);
    const double p = now() - kFrame;
    EXPECT_EQ(clipOn(lesson->Car), "Walk_L");
    until(t + 19.95);
    game.dictateRandom({1});
    until(t + 20.05);
    EXPECT_NE(clipOn(lesson->Car), "Drive2") << "stopped for good by the plus tap";
    until(p + 6.0);
    EXPECT_EQ(clipOn(lesson->Car), "Hii");
}

TEST_F(WrongDoor, SafeDoorRuleAndClips) {
    toTheCloseUp();
    size_t m = game.mark();
    tap(at::plus);
    const double p = now() - kFrame;
    EXPECT_TRUE(game.has(played("Tap button.mp3"), m));
    EXPECT_NEAR(when(played("always open the car door at the opposite side of the road.mp3"), m), p, kTraceTime);
    EXPECT_FALSE(lesson->PlusButton->isVisible());
    EXPECT_EQ(lesson->PlusButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(clipOn(lesson->Car), "Walk_L");
    EXPECT_EQ(queueOn(lesson->Car), (std::vector<std::string>{"Open_Dor_L", "Hii"}));

    // A second tap on its place does nothing.
    size_t again = game.mark();
    game.wait(0.2);
    tap(at::plus);
    EXPECT_FALSE(game.has("sound.play", again));

    until(p + 5.95);
    timeline(p, {{"Car_Open_Dor_L.mp3", 2.5, 3.41}, {"Car_Hii.mp3", 4.41, 5.82}}, m);
    EXPECT_TRUE(
        game.has(played("Car_Open_Dor_L.mp3") + " id=" + std::to_string(idOf("Car_Open_Dor_L.mp3", m)) + " loop=1", m))
        << "the door sound loops within its 0.91 s";
    EXPECT_FALSE(lesson->HUD->NextButton->isVisible());
    EXPECT_FALSE(game.has(played("cheer.mp3"), m));
}

// Six seconds after the plus tap: the next button, the burst, the cheers and
// one of four praise words by the two low bits of one draw.
TEST_F(WrongDoor, CompletionWithPraiseAndCheers) {
    struct Praise {
        uint32_t draw;
        const char* word;
    };
    const Praise praises[] = {
        {0, "excellent.mp3"}, {1, "good job.mp3"}, {2, "great.mp3"}, {3, "welldone.mp3"}, {0xFFFFFFFEu, "great.mp3"},
    };
    for (const Praise& praise : praises) {
        SCOPED_TRACE(praise.word);
        if (praise.draw != 0) {
            // A fresh lesson for each draw: through the map again.
            lesson = nullptr;
            openFromTheMap();
        }
        size_t m = game.mark();
        const double p = toTheEnd(praise.draw);
        EXPECT_NEAR(when(played(praise.word), m), p + 6.0, kFrame + kTraceTime);
        size_t words = 0;
        for (const char* word : {"excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"})
            words += count(played(word), m);
        EXPECT_EQ(words, 1u);
        // One cheer from the lesson and one with the burst.
        EXPECT_EQ(count(played("cheer.mp3"), m), 2u);
        EXPECT_NEAR(when(played("cheer.mp3"), m), p + 6.0, kFrame + kTraceTime);
        EXPECT_TRUE(lesson->HUD->NextButton->isVisible());
        EXPECT_EQ(lesson->HUD->NextButton->getPosition(), Vec2(918, 99));
        EXPECT_FALSE(game.has("sound.stopAll", m)) << "the loops play on until a button stops them";
    }
}

TEST_F(WrongDoor, NextButtonOpensLessonEleven) {
    toTheEnd(0);
    // The street lamps still toggle after the lesson is complete.
    size_t m = game.mark();
    tap(at::lamp1);
    EXPECT_TRUE(game.has(played("light On.mp3"), m));
    game.wait(0.6);

    m = game.mark();
    tap(at::nextButton);
    const double t = now() - kFrame;
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_FALSE(inputOn());
    game.wait(0.5);
    EXPECT_NEAR(when("transition 0.6 Phase11", m), t + 0.4, kFrame + kTraceTime);
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "Phase11");
    EXPECT_EQ(WhichLevel, 11);
}

// The next button's box reaches into street lamp 2's rectangle. The HUD hears
// the touch first and starts leaving; the lamp must neither toggle nor bring
// input back before the next lesson runs.
TEST_F(WrongDoor, NextTapOverLampTwoLeavesTheLampAlone) {
    toTheEnd(0);
    const engine::Rect lamp2(865, 100, 50, 150);
    ASSERT_TRUE(lamp2.containsPoint(at::nextOverLamp2));
    ASSERT_TRUE(hits(lesson->HUD->NextButton, at::nextOverLamp2));
    engine::Sprite* glow = lesson->LampGlows[1];

    size_t m = game.mark();
    tap(at::nextOverLamp2);
    EXPECT_FALSE(game.has(played("light On.mp3"), m));
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(lesson->Lamp2On, 0);
    while (game.screenName() != "Phase11") {
        ASSERT_FALSE(inputOn()) << "input came back at " << now();
        ASSERT_LT(now(), 40.0);
        game.frames(1);
    }
    EXPECT_FALSE(game.has("sound.play \"light", m));
}

TEST_F(WrongDoor, BackKeyInTheCloseUp) {
    toTheCloseUp();
    size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_TRUE(game.has("transition 1 LevelScreen", m));
    game.wait(1.1);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST_F(WrongDoor, MenuButtonAfterTheLesson) {
    toTheEnd(2);
    size_t m = game.mark();
    tap(lesson->HUD->MenuButton->getPosition());
    EXPECT_TRUE(game.has("sound.stopAll", m));
    game.wait(1.2);
    EXPECT_EQ(game.grep("transition 0.6 LevelScreen", m).size(), 1u);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

// The menu tapped while the safe door's sounds and the completion are still to
// come: the lesson is left without them, so nothing of the lesson's own is
// heard over the leaving iris and the map.
TEST_F(WrongDoor, MenuBeforeCompletionLeavesNoLessonSoundsForTheMap) {
    struct Moment {
        double afterPlus;
        std::vector<const char*> notHeard;
    };
    const Moment moments[] = {
        {2.0, {"Car_Open_Dor_L.mp3", "Car_Hii.mp3", "cheer.mp3"}},
        {5.5, {"cheer.mp3", "excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"}},
    };
    bool first = true;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(testing::Message() << "menu " << moment.afterPlus << " s after the plus tap");
        if (!first) openFromTheMap();
        first = false;
        toTheCloseUp();
        tap(at::plus);
        const double p = now() - kFrame;
        until(p + moment.afterPlus);
        size_t m = game.mark();
        tap(lesson->HUD->MenuButton->getPosition());
        ASSERT_TRUE(game.has("sound.stopAll", m));
        game.wait(2.0);
        ASSERT_EQ(game.screenName(), "LevelScreen");
        for (const char* file : moment.notHeard) EXPECT_FALSE(game.has(played(file), m)) << file;
    }
}

}  // namespace
}  // namespace phase10test
