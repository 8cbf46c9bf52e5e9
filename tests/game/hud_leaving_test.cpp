// Leaving a lesson: the HUD's menu and next buttons, and the Back key.

#include "Classes/CustomActions.h"
#include "Classes/LevelScreen.h"
#include "Classes/ParticleSetup.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "tests/game/hud_support.h"

namespace hudtest {
namespace {

using engine::Vec2;

double transitionSeconds() {
    auto* transition = dynamic_cast<engine::TransitionScene*>(engine::director()->getRunningScene());
    return transition ? transition->getDuration() : -1;
}
std::string incomingScreen() {
    auto* transition = dynamic_cast<engine::TransitionScene*>(engine::director()->getRunningScene());
    return transition && transition->getInScene() ? transition->getInScene()->traceName() : "";
}

class Leaving : public HudTest {};

// The menu button sits at (55, 715) in the unsqueezed lesson 2 (lesson 3 moves it
// to (50, 715)), and at x = -77 of the HUD in the others, which the lesson's
// squeeze shows at x = 41.
TEST_F(Leaving, MenuButtonLeadsToTheLevelMapAfterAPressAndAnIris) {
    struct Row {
        int lesson;
        float windowX;
        float scaleX;
    };
    for (Row row : {Row{2, 55, 0.8f}, Row{3, 50, 0.8f}, Row{5, 40.8f, 1.0f}, Row{11, 40.8f, 1.0f}}) {
        SCOPED_TRACE(row.lesson);
        openLesson(row.lesson);
        wait(1.2);
        const Vec2 menu = onWindow(hud()->MenuButton->getPosition());
        EXPECT_NEAR(menu.x, row.windowX, 0.01);
        EXPECT_NEAR(menu.y, 715, 0.01);
        EXPECT_FLOAT_EQ(hud()->MenuButton->getScaleX(), row.scaleX);

        const double tapped = clock();
        tap(menu);
        EXPECT_FALSE(find("sound.stopAll", tapped).empty());
        EXPECT_TRUE(heard("Tap button.mp3", tapped));
        EXPECT_TRUE(isShare);

        // The tap itself takes a frame; the iris starts 0.4 s after the touch.
        wait(0.36);
        EXPECT_EQ(screen(), "Phase" + std::to_string(row.lesson));
        wait(0.05);
        EXPECT_EQ(screen(), "TransitionRoundFade");
        EXPECT_NEAR(transitionSeconds(), 0.6, 1e-6);
        EXPECT_EQ(incomingScreen(), "LevelScreen");
        wait(0.65);
        EXPECT_EQ(screen(), "LevelScreen");
        // The lesson's music plays on into the map.
        EXPECT_TRUE(find("music.stop", tapped).empty());
    }
}

TEST_F(Leaving, HiddenMenuButtonTakesNoTap) {
    openLesson(5);
    wait(0.2);
    const Vec2 menu = onWindow(hud()->MenuButton->getPosition());
    hud()->HideUI();
    const double tapped = clock();
    tap(menu);
    wait(0.6);
    EXPECT_EQ(screen(), "Phase5");
    EXPECT_FALSE(heard("Tap button.mp3", tapped));

    hud()->ShowUI();
    tap(menu);
    wait(1.1);
    EXPECT_EQ(screen(), "LevelScreen");
}

// After lesson 11 the order starts again at lesson 2.
TEST_F(Leaving, NextButtonOpensTheFollowingLesson) {
    const Vec2 spot{800, 200};
    for (int number = 2; number <= 11; ++number) {
        const int following = number == 11 ? 2 : number + 1;
        SCOPED_TRACE(number);
        openLesson(number);
        hud()->setNext(spot, 0);
        wait(0.2);
        const double tapped = clock();
        tap(onWindow(spot));
        EXPECT_EQ(hud()->NextButton->getOpacity(), 254);
        EXPECT_TRUE(heard("Tap button.mp3", tapped));
        EXPECT_FALSE(find("sound.stopAll", tapped).empty());
        wait(0.45);
        EXPECT_EQ(screen(), "TransitionRoundFade");
        EXPECT_NEAR(transitionSeconds(), 0.6, 1e-6);
        EXPECT_EQ(incomingScreen(), "Phase" + std::to_string(following));
        EXPECT_EQ(WhichLevel, following);
        wait(0.65);
        EXPECT_EQ(screen(), "Phase" + std::to_string(following));
    }
}

TEST_F(Leaving, NextButtonWaitsForItsDelayAndTakesOneTap) {
    openLesson(3);
    const Vec2 spot{700, 300};
    hud()->setNext(spot, 2);
    wait(1.0);
    tap(onWindow(spot));  // still hidden
    wait(0.6);
    EXPECT_EQ(screen(), "Phase3");
    EXPECT_FALSE(heard("Tap button.mp3"));

    wait(0.5);
    EXPECT_TRUE(hud()->NextButton->isVisible());
    tap(onWindow(spot));
    EXPECT_TRUE(heard("Tap button.mp3"));
    wait(1.1);
    EXPECT_EQ(screen(), "Phase4");
}

// The next button's resting place overlaps the menu button: the menu wins.
TEST_F(Leaving, MenuButtonWinsOverTheNextButtonUnderIt) {
    openLesson(2);
    hud()->setNext(hud()->MenuButton->getPosition(), 0);
    wait(0.2);
    tap(onWindow(hud()->MenuButton->getPosition()));
    EXPECT_EQ(hud()->NextButton->getOpacity(), 255);
    wait(1.1);
    EXPECT_EQ(screen(), "LevelScreen");
}

// The next tap stops the lesson's own timers, so its rule is never spoken; the
// menu tap stops only the HUD's, and the rule still comes at 1 s.
TEST_F(Leaving, NextTapStopsTheLessonsTimersTheMenuTapOnlyOnceTheIrisStarts) {
    const std::string rule = "kids should walk carefuly in slippery areas.mp3";
    openLesson(4);
    hud()->setNext({800, 200}, 0);
    wait(0.3);
    tap(onWindow({800, 200}));
    wait(1.0);
    EXPECT_FALSE(heard(rule));

    // The lesson, once its iris has started, starts nothing more over the next screen ...
    openLesson(4);
    wait(0.3);
    tap(onWindow(hud()->MenuButton->getPosition()));
    wait(1.0);
    EXPECT_FALSE(heard(rule));

    // ... but the menu tap itself leaves the lesson's steps running until then, 0.4 s later.
    openLesson(4);
    wait(0.7);
    tap(onWindow(hud()->MenuButton->getPosition()));
    wait(0.35);
    EXPECT_TRUE(heard(rule));
}

// A timeline on the lesson layer (a timed sound, a completion step) that falls
// due while the lesson is being left does not play over the next screen; a timed
// sound already playing is cut when the iris starts.
TEST_F(Leaving, LessonTimelinesStopWhenItsIrisStarts) {
    openLesson(4);
    wait(1.2);
    lesson()->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.6), engine::CallFunc::create([] { engine::audio().playEffect("late.mp3"); })));
    lesson()->runAction(SoundAction::create("long line.mp3", 3.0f, 0));
    const unsigned line = idOf("long line.mp3");
    tap(onWindow(hud()->MenuButton->getPosition()));
    const double tapped = clock();
    wait(0.45);  // the iris has started
    EXPECT_FALSE(find("sound.stop id=" + std::to_string(line), tapped + 0.3).empty());
    wait(1.0);
    EXPECT_FALSE(heard("late.mp3"));
}

TEST_F(Leaving, BackKeyWorksFromTheFirstSecondOnAndOnlyOnce) {
    for (int number : {2, 9}) {  // lesson 9 has no start step but its Back key works
        SCOPED_TRACE(number);
        openLesson(number);
        wait(0.9);
        back();
        wait(0.1);
        EXPECT_EQ(screen(), "Phase" + std::to_string(number));
        EXPECT_TRUE(find("sound.stopAll").empty());

        wait(0.1);
        const double pressed = clock();
        back();
        // The lesson stops every effect (and so does the map it builds), but not the music.
        const size_t stopsAtPress = find("sound.stopAll", pressed).size();
        EXPECT_GE(stopsAtPress, 1u);
        EXPECT_TRUE(find("music.stop", pressed).empty());
        EXPECT_FALSE(inputOn());
        wait(1.0 / 60);
        EXPECT_EQ(screen(), "TransitionRoundFade");
        EXPECT_NEAR(transitionSeconds(), 1.0, 1e-6);
        EXPECT_EQ(incomingScreen(), "LevelScreen");

        back();  // during the iris
        EXPECT_EQ(find("sound.stopAll", pressed).size(), stopsAtPress);
        wait(1.1);
        EXPECT_EQ(screen(), "LevelScreen");
    }
}

TEST_F(Leaving, BackKeyAfterTheMenuOrNextTapDoesNothing) {
    struct Row {
        bool menu;
        const char* incoming;
    };
    for (Row row : {Row{true, "LevelScreen"}, Row{false, "Phase7"}}) {
        SCOPED_TRACE(row.incoming);
        openLesson(6);
        hud()->setNext({800, 200}, 0);
        wait(1.2);
        tap(onWindow(row.menu ? hud()->MenuButton->getPosition() : Vec2(800, 200)));
        back();
        wait(0.45);
        EXPECT_NEAR(transitionSeconds(), 0.6, 1e-6);
        EXPECT_EQ(incomingScreen(), row.incoming);
        wait(0.7);
        EXPECT_EQ(screen(), row.incoming);
    }
}

// The whole road as a child takes it: a spot of the map opens lesson 2, whose
// menu button leads back to the map.
TEST_F(Leaving, FromTheMapIntoLessonTwoAndBackByItsMenuButton) {
    WhichLevel = 2;
    openScene(&LevelScreen::createScene);
    game->runtime().dispatcher.setEnabled(true);  // as the iris that brings the map in would
    wait(1.1);
    auto* map = dynamic_cast<LevelScreen*>(game->scene()->getChildren().front());
    ASSERT_NE(map, nullptr);
    // A point of spot 0's picture that no tree and no later spot covers.
    const engine::Rect box = map->Spots[0][0]->getBoundingBox();
    Vec2 spot{-1, -1};
    for (int i = 1; i < 10 && spot.x < 0; ++i)
        for (int j = 1; j < 10 && spot.x < 0; ++j) {
            const Vec2 p{box.getMinX() + box.size.width * i / 10, box.getMinY() + box.size.height * j / 10};
            bool covered = false;
            for (engine::Sprite* tree : map->Trees)
                covered = covered || (tree && tree->getBoundingBox().containsPoint(p));
            for (int k = 1; k < 10; ++k)
                covered = covered || map->Spots[k][0]->getBoundingBox().containsPoint(p) ||
                          map->Badges[k]->getBoundingBox().containsPoint(p);
            if (!covered) spot = p;
        }
    ASSERT_GE(spot.x, 0);
    tap(map->MapLayer->convertToWorldSpace(spot));
    wait(1.0 + 0.6 + 0.1);  // the map's 1 s, then its 0.6 s iris
    ASSERT_EQ(screen(), "Phase2");
    EXPECT_EQ(WhichLevel, 2);

    wait(1.0);
    const double tapped = clock();
    tap(onWindow(hud()->MenuButton->getPosition()));
    wait(0.45);
    EXPECT_EQ(incomingScreen(), "LevelScreen");
    EXPECT_NEAR(transitionSeconds(), 0.6, 1e-6);
    wait(0.7);
    EXPECT_EQ(screen(), "LevelScreen");
    EXPECT_TRUE(find("music.stop", tapped).empty());
}

// A lesson-complete burst still waiting when the child leaves must not cheer
// over the next screen, whichever way the lesson is left.
TEST_F(Leaving, PendingBurstIsCancelledWhenTheLessonIsLeft) {
    enum class Way { Menu, Next, Back };
    for (Way way : {Way::Menu, Way::Next, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        openLesson(7);
        hud()->setNext({800, 200}, 0);
        wait(1.2);
        lesson()->Particles->ResetParticle(true, {300, 200}, 0.3f);
        switch (way) {
            case Way::Menu:
                tap(onWindow(hud()->MenuButton->getPosition()));
                break;
            case Way::Next:
                tap(onWindow({800, 200}));
                break;
            case Way::Back:
                back();
                break;
        }
        wait(2.0);
        EXPECT_NE(screen(), "Phase7");
        EXPECT_FALSE(heard("cheer.mp3"));
    }
}

TEST_F(Leaving, BurstStillPlaysWhileTheLessonRuns) {
    openLesson(7);
    wait(0.5);
    lesson()->Particles->ResetParticle(true, {300, 200}, 0.3f);
    wait(0.4);
    EXPECT_TRUE(heard("cheer.mp3"));
}

}  // namespace
}  // namespace hudtest
