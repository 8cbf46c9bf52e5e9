// The sunny park from the danger tap on: the tired boy, the water pop-up and
// its drag, the plus, the bag pop-up with its three items and praise words,
// the ending, leaving by the Back key and the menu button, and random taps.

#include "tests/game/phase7_support.h"

#include <random>

#include "Classes/GlobalValues.h"
#include "Classes/HintAnimation.h"
#include "Classes/LevelScreen.h"
#include "Classes/Phase8.h"
#include "Classes/Toolkit.h"

namespace phase7test {
namespace {

using Chain = std::vector<std::string>;

bool handSlides(HintAnimation* hint) {
    return hint->IndicationHand->getOpacity() == 255 && hint->IndicationHand->getNumberOfRunningActions() > 0 &&
           hint->IndicationHand->getPositionX() < 5000;
}

TEST_F(SunnyPark, DangerTimeline) {
    const unsigned ambience = idOf("Morning ambiance.mp3", from);
    dangerAt(15.5);
    EXPECT_NEAR(when(played("Tap button.mp3"), from), dangerTime, kFrame);
    EXPECT_NEAR(when(played("Boy_Tierd.mp3"), from), dangerTime, kFrame);
    EXPECT_EQ(lesson->Boy->getOpacity(), 254);
    EXPECT_EQ(chainOn(lesson->Boy), Chain({"Tierd"}));
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    game.frames(1);
    EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), Vec2(175, 669));

    // The park still answers until the pop-up opens; the mark does not come back.
    until(dangerTime + 1.0);
    size_t m = game.mark();
    tap(at::cautionMark);
    EXPECT_FALSE(heard("Boy_Tierd.mp3", m));
    EXPECT_TRUE(heard("sun tap.mp3", m));

    until(dangerTime + 1.95);
    EXPECT_FALSE(lesson->WaterPopup->isVisible());
    until(dangerTime + 2.05);
    EXPECT_NEAR(when(played("give some water.mp3"), from), dangerTime + 2.0, kFrame);
    EXPECT_TRUE(lesson->WaterPopup->isVisible());
    EXPECT_GT(lesson->HUD->DangerMark->getPositionX(), 5000) << "the danger mark is parked";
    EXPECT_TRUE(handSlides(lesson->Hint));
    EXPECT_FALSE(stopped(ambience, from));

    // The hand slides from the bottle towards the seated boy.
    float lowestY = 1000, highestY = 0;
    for (int i = 0; i < 100; ++i) {
        game.frames(1);
        lowestY = std::min(lowestY, lesson->Hint->IndicationHand->getPositionY());
        highestY = std::max(highestY, lesson->Hint->IndicationHand->getPositionY());
    }
    EXPECT_NEAR(highestY, 385, 0.5);
    EXPECT_NEAR(lowestY, 324, 1);

    // From now on the park takes no taps.
    m = game.mark();
    tap(at::squirrel);
    tap(at::butterfly3);
    EXPECT_FALSE(game.has("sound.play", m));
}

TEST_F(SunnyPark, BottleLetGoShortOfTheBoyReturnsAndTheHandComesBack) {
    openWaterPopup();
    UILayer* hud = lesson->HUD;
    engine::Sprite* bottle = lesson->WaterBottle;

    size_t m = game.mark();
    down(at::waterBottle);
    EXPECT_TRUE(heard("Tap button.mp3", m));
    EXPECT_EQ(lesson->DragState, Phase7::kWaterBottle);
    EXPECT_FALSE(hud->MenuButton->isVisible()) << "the menu hides while the bottle is held";
    EXPECT_FALSE(handSlides(lesson->Hint));
    EXPECT_EQ(bottle->getPosition(), at::waterBottle + Vec2(0, 60));

    // The finger is kept inside the pop-up: x 160 to 870, y 110 to 560.
    move(Vec2(20, 700));
    EXPECT_EQ(bottle->getPosition(), Vec2(160, 620));
    move(Vec2(1000, 20));
    EXPECT_EQ(bottle->getPosition(), Vec2(870, 170));
    move(Vec2(450, 300));
    EXPECT_EQ(bottle->getPosition(), Vec2(450, 360));
    EXPECT_FALSE(hud->MenuButton->isVisible());

    up(Vec2(450, 300));
    EXPECT_EQ(lesson->DragState, Phase7::kNothing);
    EXPECT_TRUE(hud->MenuButton->isVisible());
    EXPECT_FALSE(inputOn()) << "input rests while the bottle flies home";
    const double letGo = now();
    until(letGo + 0.25);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(handSlides(lesson->Hint)) << "the hand waits 0.3 s";
    until(letGo + 0.35);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(bottle->getPosition(), at::waterBottle);
    EXPECT_TRUE(handSlides(lesson->Hint));
    EXPECT_FALSE(heard("good job.mp3", m));
}

TEST_F(SunnyPark, DrinkThenThePlusLeadsToTheBag) {
    openWaterPopup();
    size_t m = game.mark();
    giveWater();
    EXPECT_TRUE(heard("Plus Sign Entry.mp3", m));
    EXPECT_TRUE(heard("good job.mp3", m));
    const unsigned drinking = idOf("Boy_Drink ( 3 time reapet ).mp3", m);
    ASSERT_NE(drinking, 0u);
    EXPECT_TRUE(game.has(played("Boy_Drink ( 3 time reapet ).mp3") + " id=" + std::to_string(drinking) + " loop=1", m));
    EXPECT_FALSE(lesson->WaterBottle->isVisible());
    EXPECT_EQ(lesson->WaterBottle->getOpacity(), 254);
    EXPECT_EQ(chainOn(lesson->SeatedBoy), Chain({"Drink"}));
    EXPECT_TRUE(lesson->PlusButton->isVisible());
    EXPECT_TRUE(lesson->HUD->MenuButton->isVisible());
    EXPECT_FALSE(handSlides(lesson->Hint));
    EXPECT_TRUE(inputOn()) << "a delivered bottle does not rest input";

    // The drinking goes on until the plus.
    until(now() + 5);
    EXPECT_FALSE(stopped(drinking, m));
    m = game.mark();
    tap(at::waterBottle);
    EXPECT_FALSE(game.has("sound.play", m)) << "a drunk bottle cannot be picked up again";

    tap(at::plus);
    EXPECT_TRUE(stopped(drinking, m));
    EXPECT_TRUE(heard("Tap button.mp3", m));
    EXPECT_TRUE(heard("always carry cap lotion and a water bottle.mp3", m));
    EXPECT_FALSE(lesson->WaterPopup->isVisible());
    EXPECT_TRUE(lesson->BagPopup->isVisible());
}

// Mended: the plus waits hidden where it will show, and a tap there before
// the drink would jump to the bag with the hand still sliding over it.
TEST_F(SunnyPark, HiddenPlusTakesNoTap) {
    openWaterPopup();
    size_t m = game.mark();
    tap(at::plus);
    EXPECT_FALSE(game.has("sound.play", m));
    EXPECT_TRUE(lesson->WaterPopup->isVisible());
    EXPECT_FALSE(lesson->BagPopup->isVisible());
    EXPECT_TRUE(handSlides(lesson->Hint));
}

// Each item is packed with its own praise word and shows on the bag boy.
TEST_F(SunnyPark, EachPackedItemWithItsPraiseWord) {
    struct Row {
        const char* name;
        Vec2 home;
        engine::Sprite* Phase7::*sprite;
        std::vector<std::string> shownSlots;
        const char* hiddenSlot;
        const char* praise;
    };
    const Row rows[] = {
        {"lotion", at::lotion, &Phase7::Lotion, {"Tube", "Lquid"}, nullptr, "welldone.mp3"},
        {"cap", at::cap, &Phase7::Cap, {"Cap"}, nullptr, "excellent.mp3"},
        {"bottle", at::bagBottle, &Phase7::BagBottle, {"Bottle"}, "Bag_part", "great.mp3"},
    };
    openBag();
    engine::SkeletonAnimation* bagBoy = lesson->BagBoy;
    int packed = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Sprite* item = lesson->*row.sprite;
        size_t m = game.mark();
        down(row.home);
        EXPECT_TRUE(heard("Tap button.mp3", m));
        EXPECT_FALSE(lesson->HUD->MenuButton->isVisible());
        EXPECT_EQ(item->getLocalZOrder(), 1) << "over the other items";

        // Let go short of him first: home again, no hint for a bag item.
        move(Vec2(300, 450));
        up(Vec2(300, 450));
        until(now() + 0.35);
        EXPECT_EQ(item->getPosition(), row.home);
        EXPECT_FALSE(handSlides(lesson->Hint));
        EXPECT_FALSE(heard(row.praise, m));

        m = game.mark();
        drag(row.home, at::bagBoy);
        ++packed;
        EXPECT_TRUE(heard("Object put in Bag.mp3", m));
        EXPECT_TRUE(heard(row.praise, m));
        EXPECT_EQ(game.grep("sound.play", m).size(), packed < 3 ? 3u : 4u) << "tap, bag, praise (and the cheer)";
        EXPECT_FALSE(item->isVisible());
        EXPECT_TRUE(lesson->HUD->MenuButton->isVisible());
        for (const std::string& slot : row.shownSlots) EXPECT_EQ(slotAlpha(bagBoy, slot), 1) << slot;
        if (row.hiddenSlot) {
            EXPECT_EQ(slotAlpha(bagBoy, row.hiddenSlot), 0);
        }
        EXPECT_EQ(lesson->PackedCount, packed % 3);

        m = game.mark();
        tap(row.home);
        EXPECT_FALSE(game.has("sound.play", m)) << "a packed item is gone";
    }
}

// The ending comes with the third item whatever the order; the next button
// opens lesson 8.
TEST_F(SunnyPark, EndingWithTheThirdItemAndTheNextButton) {
    openBag();
    size_t m = game.mark();
    drag(at::bagBottle, at::bagBoy);
    drag(at::lotion, at::bagBoy);
    EXPECT_FALSE(heard("cheer.mp3", m));
    EXPECT_FALSE(lesson->HUD->NextButton->isVisible());
    drag(at::cap, at::bagBoy);
    const double packed = now();
    EXPECT_TRUE(heard("cheer.mp3", m));
    EXPECT_EQ(chainOn(lesson->BagBoy), Chain({"Walk2_With_Bottle_EB"}));
    EXPECT_TRUE(lesson->BagBoy->getCurrent(1)->loop);
    game.frames(1);
    EXPECT_TRUE(lesson->HUD->NextButton->isVisible());
    EXPECT_EQ(lesson->HUD->NextButton->getPosition(), at::nextButton);
    EXPECT_EQ(lesson->PackedCount, 0);

    // Nothing is left to do in the bag.
    m = game.mark();
    for (Vec2 p : {at::bagBottle, at::cap, at::lotion, at::bagBoy}) tap(p);
    EXPECT_FALSE(game.has("sound.play", m));
    EXPECT_LT(now() - packed, 1);

    const Vec2 next = hudOnWindow(at::nextButton);
    m = game.mark();
    game.tap(next.x, next.y);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    game.wait(1.2);
    EXPECT_EQ(game.screenName(), "Phase8");
    EXPECT_EQ(WhichLevel, 8);
}

TEST_F(SunnyPark, BackKeyLeavesForTheMapMidDrag) {
    until(0.5);
    size_t m = game.mark();
    game.back();
    game.wait(0.2);
    EXPECT_EQ(game.screenName(), "Phase7") << "the Back key waits a second";

    openWaterPopup();
    giveWater();
    tap(at::plus);
    down(at::cap);
    move(Vec2(400, 400));
    m = game.mark();
    game.back();
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_FALSE(game.has("music.stop", m)) << "the music plays on";
    game.frames(1);
    EXPECT_TRUE(game.has("transition 1 LevelScreen", m));
    game.wait(1.1);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST_F(SunnyPark, MenuButtonDuringTheWaterPopup) {
    openWaterPopup();
    const Vec2 menu = hudOnWindow(lesson->HUD->MenuButton->getPosition());
    size_t m = game.mark();
    game.tap(menu.x, menu.y);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_FALSE(game.has(played("give some water.mp3"), m));
    game.wait(0.45);
    EXPECT_TRUE(game.has("transition 0.6", m));
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

// The road a child takes: the map's spot, the whole lesson, the next button.
TEST_F(SunnyPark, FromTheMapToTheNextLesson) {
    WhichLevel = 7;
    engine::director()->replaceScene(LevelScreen::createScene());
    engine::director()->getEventDispatcher()->setEnabled(true);
    game.wait(1.2);
    auto* map = game.screenAs<LevelScreen>();
    ASSERT_NE(map, nullptr);
    const Vec2 badge = map->MapLayer->convertToWorldSpace(map->Badges[5]->getPosition());
    game.tap(badge.x, badge.y);
    EXPECT_EQ(WhichLevel, 7);
    game.wait(1.0 + 0.7);
    ASSERT_EQ(game.screenName(), "Phase7");
    lesson = game.screenAs<Phase7>();
    start = game.clock();
    openBag();
    for (Vec2 item : {at::cap, at::lotion, at::bagBottle}) drag(item, at::bagBoy);
    const Vec2 next = hudOnWindow(at::nextButton);
    game.tap(next.x, next.y);
    game.wait(1.2);
    EXPECT_EQ(game.screenName(), "Phase8");
}

// Lesson 6's next button leads here.
TEST_F(SunnyPark, LessonSixsNextButtonOpensThisLesson) {
    engine::director()->replaceScene(createLessonSceneFor(6));
    game.frames(1);
    auto* six = game.screenAs<LessonLayer>();
    ASSERT_NE(six, nullptr);
    six->HUD->setNext(Vec2(916, 96), 0);
    game.frames(1);
    const Vec2 next = six->HUD->convertToWorldSpace(Vec2(916, 96));
    game.tap(next.x, next.y);
    game.wait(1.2);
    EXPECT_EQ(game.screenName(), "Phase7");
    EXPECT_EQ(WhichLevel, 7);
}

// 2000 seeded taps and drags anywhere but the menu corner; the lesson is
// opened again whenever it has ended or been left.
TEST_F(SunnyPark, RandomTappingSmoke) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, engine::kDesignWidth), y(0, engine::kDesignHeight);
    std::uniform_int_distribution<int> kind(0, 3), pause(0, 40);
    const Vec2 places[] = {at::cautionMark, at::waterBottle, at::seatedBoy, at::plus, at::bagBottle,
                           at::cap,         at::lotion,      at::bagBoy,    at::sun,  at::squirrel};
    std::uniform_int_distribution<int> pick(0, 9);
    int endings = 0;
    for (int i = 0; i < 2000; ++i) {
        if (game.screenName() != "Phase7") {
            ++endings;
            game.wait(1.2);
            if (game.screenName() != "Phase7") {
                openLesson();
                continue;
            }
        }
        if (lesson->HUD->NextButton->isVisible()) ++endings;
        float ax = x(rng), ay = y(rng);
        if (ax < 110 && ay > 640) ax += 200;  // away from the menu button
        const int k = kind(rng);
        if (k == 0) {
            game.drag(ax, ay, x(rng), y(rng), 0.3);
        } else if (k == 1) {
            // Now and then the things that move the lesson on, so every stage is reached.
            const Vec2 a = onWindow(places[pick(rng)]), b = onWindow(places[pick(rng)]);
            game.drag(a.x, a.y, b.x, b.y, 0.2);
        } else {
            game.tap(ax, ay);
        }
        game.frames(pause(rng));
    }
    EXPECT_GT(endings, 0) << "the taps reached the end of the lesson at least once";
}

}  // namespace
}  // namespace phase7test
