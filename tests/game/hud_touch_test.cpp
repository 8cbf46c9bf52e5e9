// The HUD over a lesson: who hears a touch first, and the pulsing danger mark.

#include "Classes/Phase5.h"
#include "tests/game/hud_support.h"

namespace hudtest {
namespace {

using engine::Vec2;

// Lesson 5 with ears: it notes what the HUD had already heard when the lesson
// itself hears the touch.
class ListeningPhase5 : public Phase5 {
public:
    int began = 0, ended = 0;
    Vec2 hudPointAtBegan{-1, -1};
    Vec2 ownPointAtBegan{-1, -1};

protected:
    void lessonTouchBegan() override {
        ++began;
        hudPointAtBegan = HUD->touchPoint;
        ownPointAtBegan = touchPoint;
    }
    void lessonTouchEnded() override { ++ended; }
};

class HudOverLesson : public HudTest {};

TEST_F(HudOverLesson, HudHearsATouchFirstAndTheLessonHearsItToo) {
    openScene(&createLessonScene<ListeningPhase5>);
    auto* listening = dynamic_cast<ListeningPhase5*>(lesson());
    ASSERT_NE(listening, nullptr);
    wait(0.2);

    const Vec2 window{300, 400};
    tap(window);
    EXPECT_EQ(listening->began, 1);
    EXPECT_EQ(listening->ended, 1);
    // Lesson 5 is squeezed to 0.8 about x = 512: window x 300 is x 247 inside it.
    EXPECT_NEAR(listening->ownPointAtBegan.x, 247, 0.01);
    EXPECT_NEAR(listening->ownPointAtBegan.y, 400, 0.01);
    // The HUD had already taken the same touch when the lesson heard it.
    EXPECT_NEAR(listening->hudPointAtBegan.x, 247, 0.01);
    EXPECT_NEAR(listening->hudPointAtBegan.y, 400, 0.01);
    // Both write the touch's end to the debug log.
    EXPECT_EQ(find("Vec2(POSX*247,POSY*400)").size(), 2u);
}

TEST_F(HudOverLesson, DangerMarkPulsesFromTheCallAndShowsAfterItsDelay) {
    openLesson(2);
    UILayer* ui = hud();
    ui->Show_Danger({300, 400}, 2);
    EXPECT_GT(ui->DangerMark->getPositionX(), 10000);
    wait(0.3);
    EXPECT_NEAR(ui->DangerMark->getScaleY(), 1.2, 0.02);  // the pulse started with the call
    wait(1.75);
    EXPECT_FLOAT_EQ(ui->DangerMark->getPositionX(), 300);
    EXPECT_FLOAT_EQ(ui->DangerMark->getPositionY(), 400);

    ui->Hide_Danger();
    EXPECT_GT(ui->DangerMark->getPositionX(), 10000);
    EXPECT_GT(ui->DangerMark->getNumberOfRunningActions(), 0u);  // it pulses on, off the window
}

TEST_F(HudOverLesson, DangerMarkAtOnceAndPulseRestInTheUnsqueezedLessons) {
    struct Row {
        int lesson;
        float restX;
    };
    for (Row row : {Row{2, 0.8f}, Row{8, 1.0f}}) {
        SCOPED_TRACE(row.lesson);
        openLesson(row.lesson);
        hud()->Show_Danger({500, 500}, 0);
        wait(1.0 / 60);
        EXPECT_FLOAT_EQ(hud()->DangerMark->getPositionX(), 500);
        wait(0.6);  // one full pulse: back at rest
        EXPECT_NEAR(hud()->DangerMark->getScaleX(), row.restX, 0.03);
        EXPECT_NEAR(hud()->DangerMark->getScaleY(), 1.0, 0.03);
    }
}

}  // namespace
}  // namespace hudtest
