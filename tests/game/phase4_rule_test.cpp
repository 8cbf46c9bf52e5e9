// The slippery-bathroom lesson's ice bag, the plus, the rule pop-up with its
// cheer and praise, the next button, and leaving by the Back key or the menu.

#include "tests/game/phase4_support.h"

#include <random>

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "engine/director/Director.h"

namespace phase4test {
namespace {

const engine::Vec2 kHome{745, 315};
const engine::Vec2 kOnHead{567, 542};

TEST_F(Bathroom, IceBagLetGoShortOfTheHeadJumpsHome) {
    iceBagPopup();
    engine::Sprite* bag = lesson->IceBag;
    size_t m = game.mark();
    game.down(onWindow(at::iceBag).x, onWindow(at::iceBag).y);
    EXPECT_TRUE(heard("Tap button.mp3", m));
    EXPECT_EQ(bag->getTag(), 1);
    EXPECT_GT(lesson->Hint->IndicationHand->getPositionX(), 5000) << "the hand goes once the bag is taken";
    game.frames(1);
    const engine::Vec2 shortOf{600, 420};
    game.move(onWindow(shortOf).x, onWindow(shortOf).y);
    EXPECT_NEAR(bag->getPositionX(), shortOf.x, 0.01);
    EXPECT_NEAR(bag->getPositionY(), shortOf.y, 0.01);
    // Outside the drag area the bag waits where it was.
    game.move(onWindow({980, 420}).x, onWindow({980, 420}).y);
    EXPECT_NEAR(bag->getPositionX(), shortOf.x, 0.01);
    game.frames(1);
    size_t letGo = game.mark();
    game.up(onWindow({980, 420}).x, onWindow({980, 420}).y);
    game.frames(1);
    EXPECT_TRUE(heard("Tool Exit.mp3", letGo));
    // The let-go follows the lesson's log line of the touch. The HUD, a child
    // of the lesson layer, hears the touch first and logs the same point.
    const std::string logLine =
        engine::format("log - \"Vec2(POSX*%.0f,POSY*%.0f)\"", lesson->touchPoint.x, lesson->touchPoint.y);
    std::vector<std::string> order;
    for (size_t i = letGo; i < game.traceLines().size(); ++i) {
        const std::string& line = game.traceLines()[i];
        if (line.find(logLine) != std::string::npos) order.push_back("log");
        if (line.find(played("Tool Exit.mp3")) != std::string::npos) order.push_back("exit");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"log", "log", "exit"}));
    EXPECT_FALSE(heard("Ice bag.mp3", from));
    EXPECT_EQ(bag->getPosition(), kHome);
    EXPECT_EQ(bag->getTag(), 0);
    EXPECT_EQ(bag->getOpacity(), 255);
    EXPECT_TRUE(inputOn());

    // A touch that starts off the bag drags nothing; a new one on it does.
    size_t off = game.mark();
    drag({300, 300}, at::injury, 0.3);
    EXPECT_EQ(bag->getPosition(), kHome);
    EXPECT_FALSE(game.has("sound.play", off));
    drag(at::iceBag, {640, 420}, 0.3);
    game.frames(1);
    EXPECT_EQ(bag->getPosition(), kHome);
    EXPECT_TRUE(heard("Tool Exit.mp3", off));
}

TEST_F(Bathroom, IceBagOnTheHeadStaysThereAndShowsThePlus) {
    const double fell = iceBagPopup();
    engine::Sprite* bag = lesson->IceBag;
    size_t m = game.mark();
    drag(at::iceBag, at::injury, 0.5);
    EXPECT_TRUE(heard("Ice bag.mp3", m));
    const double placed = when(played("Ice bag.mp3"), m);
    EXPECT_GT(placed, fell + 3.2);
    EXPECT_LT(placed, fell + 3.2 + 0.5) << "placed as soon as it touches the head";
    EXPECT_EQ(bag->getPosition(), kOnHead);
    EXPECT_EQ(bag->getOpacity(), 254);
    EXPECT_EQ(bag->getTag(), 0);
    EXPECT_FALSE(heard("Tool Exit.mp3", m)) << "the let-go finds it placed";
    EXPECT_TRUE(lesson->PlusButton->isVisible());
    EXPECT_EQ(clipOn(lesson->StandingBoy), "idle_2");
    EXPECT_TRUE(lesson->StandingBoy->getCurrent(1)->isLoop());

    // All input rests for 1 s from the placing.
    EXPECT_FALSE(inputOn());
    until(placed + 0.98);
    EXPECT_FALSE(inputOn());
    until(placed + 1.05);
    EXPECT_TRUE(inputOn());

    // Placed for good.
    size_t again = game.mark();
    drag(kOnHead, {700, 300}, 0.3);
    EXPECT_EQ(bag->getPosition(), kOnHead);
    EXPECT_FALSE(game.has("sound.play", again));
}

TEST_F(Bathroom, PlusAnswersOnlyOnceTheIceBagIsPlaced) {
    iceBagPopup();
    size_t m = game.mark();
    tap(at::plus);
    EXPECT_FALSE(game.has("sound.play", m));
    EXPECT_EQ(lesson->RulePicture, nullptr);
    drag(at::iceBag, at::injury, 0.5);
    game.wait(1.1);
    tap(at::plus);
    EXPECT_NE(lesson->RulePicture, nullptr);
}

// The plus opens the rule pop-up; the burst cheers again a second later and a
// praise word is spoken, chosen by the low two bits of one draw.
TEST_F(Bathroom, RulePopupCheersTwiceWithAPraiseWord) {
    struct Row {
        uint32_t draw;
        const char* praise;
    };
    const Row rows[] = {
        {0, "excellent.mp3"}, {1, "good job.mp3"}, {2, "great.mp3"}, {3, "welldone.mp3"}, {6, "great.mp3"}};
    const char* const all[] = {"excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.praise);
        openLesson();
        iceBagPopup();
        drag(at::iceBag, at::injury, 0.5);
        game.wait(1.1);
        const unsigned shower = idOf("Shower.mp3", from);
        game.dictateRandom({row.draw});
        size_t m = game.mark();
        tap(at::plus);
        const double t = now() - 1.0 / 60;
        EXPECT_NEAR(when(played("cheer.mp3"), m), t, 0.02);
        EXPECT_NEAR(when(played(row.praise), m), t, 0.02);
        for (const char* other : all)
            if (std::string(other) != row.praise) {
                EXPECT_FALSE(heard(other, m)) << other;
            }
        EXPECT_TRUE(stopped(shower, from));
        EXPECT_TRUE(game.has(played("Shower.mp3") + " id=" + std::to_string(lesson->ShowerLoopId) + " loop=1", m))
            << "the shower runs again in the rule pop-up";

        until(t + 0.95);
        EXPECT_EQ(count(played("cheer.mp3"), m), 1u);
        until(t + 1.1);
        EXPECT_EQ(count(played("cheer.mp3"), m), 2u) << "the burst cheers again";
        game.wait(1.5);
        EXPECT_EQ(count(played("cheer.mp3"), m), 2u);
        EXPECT_EQ(count(played(row.praise), m), 1u);
    }
}

TEST_F(Bathroom, RulePopupShowsTheCarpetsTheHoppingArrowsAndTheNextButton) {
    iceBagPopup();
    drag(at::iceBag, at::injury, 0.5);
    game.wait(1.1);
    tap(at::plus);
    const double t = now() - 1.0 / 60;

    EXPECT_FALSE(lesson->IceBag->isVisible());
    EXPECT_FALSE(lesson->PlusButton->isVisible());
    EXPECT_FALSE(lesson->IceBagPicture->isVisible());
    EXPECT_FALSE(lesson->StandingBoy->isVisible());
    EXPECT_TRUE(lesson->RuleBoy->isVisible());
    EXPECT_EQ(lesson->RuleBoy->getPosition(), engine::Vec2(667 + 44, 189));
    EXPECT_TRUE(lesson->PopupBackdrop->isVisible());
    EXPECT_TRUE(lesson->PopupFrame->isVisible());
    ASSERT_NE(lesson->RulePicture, nullptr);
    EXPECT_FLOAT_EQ(lesson->RulePicture->getScaleX(), 1.25f);
    EXPECT_TRUE(lesson->ShowerParticles->isVisible());
    EXPECT_TRUE(lesson->ShowerParticles->isActive());
    EXPECT_EQ(lesson->ShowerParticles->getPosition(), engine::Vec2(666 + 44, 582));
    EXPECT_EQ(lesson->ShowerParticles->getLocalZOrder(), 10);
    EXPECT_EQ(lesson->Carpets[1]->getPosition(), engine::Vec2(420, 153));
    EXPECT_EQ(lesson->Carpets[2]->getPosition(), engine::Vec2(668 + 44, 196));
    EXPECT_EQ(picture(lesson->Carpets[2]), "P4_carpet_2.png");
    EXPECT_FALSE(lesson->Bubbles[1]->isVisible()) << "the bubbles are gone for good";

    // The HUD builds its phone but never opens it.
    UILayer* hud = lesson->HUD;
    ASSERT_NE(hud->PhoneLayer, nullptr);
    EXPECT_EQ(hud->PhoneLayer->getScale(), 0);
    EXPECT_FALSE(hud->PhoneOpen);
    EXPECT_FALSE(heard("pop up Window open.mp3", from));

    game.frames(1);
    EXPECT_TRUE(hud->NextButton->isVisible());
    EXPECT_EQ(hud->NextButton->getPosition(), engine::Vec2(907 + 88, 107));

    // The arrows hop 25 high, twice a second, for 2 s, then vanish.
    engine::Sprite* arrow = lesson->Arrows[1];
    EXPECT_EQ(arrow->getPositionX(), 421 + 44);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.8f);
    EXPECT_EQ(arrow->getLocalZOrder(), 10);
    float highest = 0;
    while (now() < t + 0.5) {
        game.frames(1);
        highest = std::max(highest, lesson->Arrows[2]->getPositionY());
    }
    EXPECT_NEAR(highest, 261 + 25, 1.0);
    until(t + 1.95);
    EXPECT_TRUE(arrow->isVisible());
    until(t + 2.05);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(lesson->Arrows[2]->isVisible());
    EXPECT_EQ(lesson->Arrows[2]->getPosition(), engine::Vec2(631 + 44, 261));

    // The plus no longer answers, and the phone stays shut.
    size_t m = game.mark();
    tap(at::plus);
    tap({871, 647});
    EXPECT_FALSE(game.has("sound.play", m));
    EXPECT_FALSE(hud->PhoneOpen);

    // The next button leads to lesson 5.
    size_t next = game.mark();
    const engine::Vec2 button = hud->convertToWorldSpace(hud->NextButton->getPosition());
    game.tap(button.x, button.y);
    EXPECT_TRUE(game.has("sound.stopAll", next));
    game.wait(0.5);
    EXPECT_TRUE(transitionTo("Phase5", next));
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "Phase5");
}

// The level map's third spot opens this lesson a second after the tap.
TEST_F(Bathroom, OpensFromTheLevelMap) {
    engine::director()->replaceScene(LevelScreen::createScene());
    engine::director()->getEventDispatcher()->setEnabled(true);
    game.wait(1.2);  // the map ignores touches in its first second
    auto* map = game.screenAs<LevelScreen>();
    ASSERT_NE(map, nullptr);
    engine::Sprite* badge = map->Badges[2];
    const engine::Vec2 spot = badge->getParent()->convertToWorldSpace(badge->getPosition());
    size_t m = game.mark();
    game.tap(spot.x, spot.y);
    EXPECT_EQ(WhichLevel, 4);
    game.wait(1.1);
    EXPECT_TRUE(transitionTo("Phase4", m));
    const double built = game.timeOf("host AnalyticsBridge.sendScreen \"Harrowmere : Phase4\"", m);
    EXPECT_GT(built, 0);
    EXPECT_NEAR(game.timeOf("music.play \"level screen.mp3\"", m), built, 0.001);
    EXPECT_NEAR(game.timeOf(played("Boy singing in bathroom.mp3"), m), built, 0.001);
    game.wait(1.0);
    EXPECT_EQ(game.screenName(), "Phase4");
    EXPECT_NEAR(game.timeOf(played("kids should walk carefuly in slippery areas.mp3"), m), built + 1.0, 0.05);
}

// Lesson 3's next button opens this lesson, which starts as it does from the map.
TEST_F(Bathroom, OpensFromLessonThreesNextButton) {
    engine::director()->replaceScene(createLessonSceneFor(3));
    engine::director()->getEventDispatcher()->setEnabled(true);
    game.frames(1);
    auto* three = game.screenAs<LessonLayer>();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(WhichLevel, 3);
    three->HUD->setNext({500, 400}, 0);
    game.frames(1);
    size_t m = game.mark();
    game.tap(500, 400);
    game.wait(0.5);
    EXPECT_TRUE(transitionTo("Phase4", m));
    const double built = game.timeOf("host AnalyticsBridge.sendScreen \"Harrowmere : Phase4\"", m);
    EXPECT_GT(built, 0);
    game.wait(1.2);
    EXPECT_EQ(game.screenName(), "Phase4");
    EXPECT_EQ(WhichLevel, 4);
    EXPECT_NEAR(game.timeOf(played("Boy singing in bathroom.mp3"), m), built, 0.001);
    EXPECT_NEAR(game.timeOf(played("kids should walk carefuly in slippery areas.mp3"), m), built + 1.0, 0.05);
}

// The Back key: nothing in the first second; then, in every state, the level
// map through a 1 s iris, every effect stopped and the music playing on.
TEST_F(Bathroom, BackKeyLeavesForTheMapFromEveryStateAfterTheFirstSecond) {
    struct Row {
        const char* name;
        int state;  // 0 exploring, 1 the ice-bag pop-up, 2 the rule pop-up
    };
    for (Row row : {Row{"exploring", 0}, Row{"ice-bag pop-up", 1}, Row{"rule pop-up", 2}}) {
        SCOPED_TRACE(row.name);
        openLesson();
        if (row.state == 0) {
            until(0.9);
            size_t early = game.mark();
            game.back();
            game.wait(0.05);
            EXPECT_FALSE(game.has("transition", early)) << "no Back key in the first second";
            EXPECT_FALSE(isShare);
            until(1.5);
        }
        if (row.state >= 1) iceBagPopup();
        if (row.state == 2) {
            drag(at::iceBag, at::injury, 0.5);
            game.wait(1.1);
            tap(at::plus);
        }
        size_t m = game.mark();
        game.back();
        EXPECT_TRUE(game.has("sound.stopAll", m));
        EXPECT_FALSE(game.has("music.stop", m));
        EXPECT_FALSE(inputOn());
        game.frames(1);
        EXPECT_TRUE(game.has("transition 1 LevelScreen", m)) << "a 1 s iris";
        size_t second = game.mark();
        game.back();
        game.wait(1.1);
        EXPECT_FALSE(game.has("transition", second)) << "a second press does nothing";
        EXPECT_EQ(game.screenName(), "LevelScreen");
        EXPECT_FALSE(game.has(played("cheer.mp3"), second)) << "no burst cheers over the map";
        EXPECT_FALSE(game.has(played("apply the ice bag.mp3"), second));
    }
}

TEST_F(Bathroom, MenuButtonLeadsToTheMapMidLesson) {
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        openLesson();
        if (state == 1) {
            const double fell = fallAt(6.0);
            until(fell + 2.6);  // the ice-bag pop-up open, its instruction pending
        } else {
            until(2.0);
        }
        UILayer* hud = lesson->HUD;
        const engine::Vec2 menu = hud->convertToWorldSpace(hud->MenuButton->getPosition());
        EXPECT_NEAR(menu.x, 40.8, 0.01);
        size_t m = game.mark();
        game.tap(menu.x, menu.y);
        EXPECT_TRUE(game.has(played("Tap button.mp3"), m));
        EXPECT_TRUE(game.has("sound.stopAll", m));
        game.wait(0.5);
        EXPECT_TRUE(transitionTo("LevelScreen", m));
        game.back();
        game.wait(0.8);
        EXPECT_EQ(game.screenName(), "LevelScreen");
        EXPECT_EQ(count("transition", m), 1u) << "the Back key after the menu tap does nothing";
    }
}

// 2000 seeded random taps and drags over the whole lesson, on the bathroom,
// in the pop-ups and around them, must not crash.
TEST(BathroomSmoke, RandomTapsAndDragsDoNotCrash) {
    harrowmere::GameRunner game;
    game.wait(1.5);
    auto open = [&game] {
        engine::director()->replaceScene(Phase4::createScene());
        engine::director()->getEventDispatcher()->setEnabled(true);
        game.frames(1);
    };
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> x(0, engine::kDesignWidth), y(0, engine::kDesignHeight), pause(0, 0.4f);
    int opened = 0;
    for (int i = 0; i < 2000; ++i) {
        if (i % 250 == 0) {
            open();
            ++opened;
        }
        auto* lesson = game.screenAs<Phase4>();
        if (!lesson) {  // left through the menu or next button: come back
            game.wait(1.0);
            open();
            continue;
        }
        // Every so often lead the lesson on, so the pop-ups get random taps too.
        if (i % 250 == 20) {
            const engine::Vec2 curtain = lesson->convertToWorldSpace(at::curtain);
            game.tap(curtain.x, curtain.y);
            game.wait(1.1);
            const engine::Vec2 puddle = lesson->convertToWorldSpace(at::puddle);
            game.tap(puddle.x, puddle.y);
        }
        if (i % 250 == 60 && lesson->IceBag) {
            const engine::Vec2 a = lesson->convertToWorldSpace(at::iceBag), b = lesson->convertToWorldSpace(at::injury);
            game.drag(a.x, a.y, b.x, b.y, 0.3);
            game.wait(1.1);
        }
        if (i % 3 == 0)
            game.drag(x(rng), y(rng), x(rng), y(rng), pause(rng));
        else
            game.tap(x(rng), y(rng));
        game.wait(pause(rng));
    }
    EXPECT_GE(opened, 8);
    // The walk reached the pop-ups too.
    EXPECT_TRUE(game.has("sound.play \"Boy_Fall4.mp3\""));
    EXPECT_TRUE(game.has("sound.play \"Ice bag.mp3\""));
}

}  // namespace
}  // namespace phase4test
