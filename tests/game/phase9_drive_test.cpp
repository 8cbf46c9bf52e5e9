// The seat-belt lesson's drive: what is built, the passing trees, the car's
// drive clips, the child's idle clips and the lights.

#include <cmath>
#include <set>

#include "Classes/LevelScreen.h"
#include "Classes/Toolkit.h"
#include "Classes/UILayer.h"
#include "tests/game/phase9_support.h"

namespace phase9test {
namespace {

// Back on the map after lesson 8 (scrolled to its right end), the eighth spot's
// badge opens the seat-belt lesson a second later, through the iris.
TEST_F(SeatBelt, EighthSpotOfTheMapOpensTheLesson) {
    auto* map = openTheMap(8);
    ASSERT_NE(map, nullptr);
    const engine::Rect badge = map->Badges[7]->getBoundingBox();
    const Vec2 onMap(badge.getMidX(), badge.getMidY());
    for (int higher = 8; higher < 10; ++higher)
        ASSERT_FALSE(hits(map->Spots[higher][0], onMap) || hits(map->Badges[higher], onMap));
    const Vec2 w = map->MapLayer->convertToWorldSpace(onMap);
    const size_t mark = game.mark();
    game.tap(w.x, w.y);
    EXPECT_EQ(WhichLevel, 9);
    game.wait(1.7);
    ASSERT_EQ(game.screenName(), "Phase9");
    EXPECT_EQ(transitionsTo("Phase9", mark), 1u);
    EXPECT_TRUE(game.has(played("Car_Drive.mp3"), mark));

    // Input is back once the iris has ended: the lamps answer.
    auto* opened = game.screenAs<Phase9>();
    const Vec2 lamp = opened->convertToWorldSpace(at::lights[0]);
    game.tap(lamp.x, lamp.y);
    EXPECT_TRUE(game.has(played("light On.mp3"), mark));
}

TEST_F(SeatBelt, BuildsTheDriveWithThePhoneAndThePopupClosed) {
    EXPECT_EQ(WhichLevel, 9);
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 9,10,11.mp3\" loop=1", from));
    EXPECT_TRUE(game.has(played("Car_Drive.mp3") + " id=" + std::to_string(lesson->DriveLoopId) + " loop=1", from));
    EXPECT_EQ(lesson->DriveLoopId, idOf("Car_Drive.mp3", from));

    // The squeeze, and the five pictures widened to cover the window again.
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    for (engine::Node* wide :
         {static_cast<engine::Node*>(lesson->Background), static_cast<engine::Node*>(lesson->Road),
          static_cast<engine::Node*>(lesson->PopupPicture), static_cast<engine::Node*>(lesson->PopupBackdrop),
          static_cast<engine::Node*>(lesson->BeltPart1)})
        EXPECT_FLOAT_EQ(wide->getScaleX(), 1.26f);
    EXPECT_FLOAT_EQ(lesson->BeltPart2->getScaleX(), 1.0f);

    // The car drives with its lights off, its shadow under it.
    EXPECT_EQ(lesson->Car->getPosition(), Vec2(512, 125));
    EXPECT_FLOAT_EQ(lesson->Car->getScale(), 0.83f);
    EXPECT_EQ(lesson->Car->getLocalZOrder(), 5);
    EXPECT_EQ(clipOn(lesson->Car), "Drive");
    for (const char* slot : {"L_Light", "R_Light", "L_Light2", "R_Light2"}) EXPECT_EQ(slotAlpha(slot), 0.0f) << slot;
    EXPECT_TRUE(lesson->LightsOff);
    EXPECT_EQ(lesson->CarShadow->getParent(), lesson->Car);
    EXPECT_EQ(lesson->CarShadow->getLocalZOrder(), -1);
    EXPECT_EQ(lesson->CarShadow->getPosition(), Vec2(-16, 0));

    // The cat waits off to the left, unseen.
    EXPECT_EQ(lesson->Cat->getPosition(), Vec2(-512, 35));
    EXPECT_EQ(lesson->Cat->getOpacity(), 0);
    EXPECT_EQ(lesson->Cat->getLocalZOrder(), 6);

    // The phone is built collapsed; the pop-up is closed under the HUD.
    ASSERT_NE(lesson->HUD->PhoneLayer, nullptr);
    EXPECT_FLOAT_EQ(lesson->HUD->PhoneLayer->getScale(), 0);
    EXPECT_FALSE(lesson->HUD->PhoneOpen);
    EXPECT_FLOAT_EQ(lesson->SeatBeltPopup->getScale(), 0);
    EXPECT_EQ(lesson->SeatBeltPopup->getLocalZOrder(), 50);
    EXPECT_FALSE(lesson->BeltLine->isVisible());
    EXPECT_FLOAT_EQ(lesson->BeltLine->getRotation(), 60);
    EXPECT_EQ(lesson->FrontCharacter->getPosition(), Vec2(530, -170));

    // No 1 s start step: the other engine loop is never heard.
    until(3);
    EXPECT_FALSE(heard("Car_Drive9.mp3", from));
}

TEST_F(SeatBelt, CloudsComeInFromTheRightOneAfterTheOther) {
    const float startY[4] = {0, 605, 683, 450};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(lesson->Positions[n], Vec2(1300, startY[n]));
        EXPECT_EQ(lesson->Clouds[n]->getPosition(), lesson->Positions[n]);
    }
    EXPECT_FLOAT_EQ(lesson->Clouds[1]->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(lesson->Clouds[2]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(lesson->Clouds[3]->getScale(), 0.3f);

    // Cloud n waits 1.5 n s, then crosses 1500 points in 10 s.
    until(1.4);
    EXPECT_EQ(lesson->Clouds[1]->getPositionX(), 1300);
    until(1.5 + 5);
    EXPECT_NEAR(lesson->Clouds[1]->getPositionX(), 550, 5);
    EXPECT_NEAR(lesson->Clouds[2]->getPositionX(), 1300 - 150 * 3.5, 5);
    EXPECT_NEAR(lesson->Clouds[3]->getPositionX(), 1300 - 150 * 2, 5);
    until(11.6);
    EXPECT_EQ(lesson->Clouds[1]->getPosition(), Vec2(1300, 605));  // back, waiting 0.5 s
}

// The first step starts both passes, the left tree drawing first: pauses of
// 0.33 s for the left tree and 0.99 s for the right one.
TEST_F(SeatBelt, TreesGlideTowardsTheRoadAndEachDrawsItsOwnPause) {
    openLesson({0, 2});
    engine::Sprite* left = lesson->LeftTree;
    engine::Sprite* right = lesson->RightTree;
    const Vec2 leftStart(512 - 820 - 44, 484), rightStart(512 + 820 + 44, 484);
    EXPECT_EQ(left->getPosition(), leftStart);
    EXPECT_EQ(right->getPosition(), rightStart);
    EXPECT_TRUE(left->isFlippedX());
    EXPECT_FLOAT_EQ(left->getScaleX(), 1.2f);
    game.frames(1);
    start += kFrame;  // the passes' own start
    EXPECT_EQ(left->getOpacity(), 254);
    EXPECT_EQ(right->getOpacity(), 254);

    // Half way: nearer the road's end, smaller; the left tree mirrored by its flip alone.
    until(0.5);
    EXPECT_NEAR(left->getPositionX(), (leftStart.x + 382) / 2, 15);
    EXPECT_NEAR(right->getPositionY(), (484 + 184) / 2, 15);
    EXPECT_NEAR(left->getScaleX(), 0.8f, 0.02);
    EXPECT_TRUE(left->isFlippedX());
    EXPECT_FALSE(right->isFlippedX());
    EXPECT_GT(left->getScaleX(), 0);

    // The pass ends hidden back at the start, at full size, still busy.
    until(1.0 + 3 * kFrame);
    for (engine::Sprite* tree : {left, right}) {
        EXPECT_FALSE(tree->isVisible());
        EXPECT_FLOAT_EQ(tree->getScaleX(), 1.2f);
        EXPECT_FLOAT_EQ(tree->getScaleY(), 1.2f);
        EXPECT_EQ(tree->getOpacity(), 254);
    }
    EXPECT_EQ(left->getPosition(), leftStart);
    EXPECT_EQ(right->getPosition(), rightStart);
    EXPECT_TRUE(left->isFlippedX());

    // The left tree's short pause is over first; the right one still waits.
    until(1.33 + 3 * kFrame);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->getOpacity(), 254);
    EXPECT_FALSE(right->isVisible());
    until(1.99 + 3 * kFrame);
    EXPECT_TRUE(right->isVisible());
}

// "Drive" and then "Drive_EB" are queued whenever the car's queue runs dry.
TEST_F(SeatBelt, CarQueuesDriveThenDriveEbWheneverItsQueueRunsDry) {
    std::vector<std::string> clips{clipOn(lesson->Car)};
    engine::TrackEntry* current = lesson->Car->getCurrent(1);
    EXPECT_EQ(queuedOn(lesson->Car), "");
    game.frames(1);
    EXPECT_EQ(queuedOn(lesson->Car), "Drive");
    EXPECT_EQ(lesson->Car->getCurrent(1)->getNext()->getNext()->getAnimationName(), "Drive_EB");

    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.frames(1);
        if (lesson->Car->getCurrent(1) != current) {
            current = lesson->Car->getCurrent(1);
            clips.push_back(clipOn(lesson->Car));
        }
        ASSERT_NE(queuedOn(lesson->Car), "") << "the queue ran dry at frame " << frame;
    }
    ASSERT_GE(clips.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(clips.begin(), clips.begin() + 5),
              (std::vector<std::string>{"Drive", "Drive", "Drive_EB", "Drive", "Drive_EB"}));
    for (size_t i = 1; i < clips.size(); ++i)
        if (clips[i] == "Drive_EB") {
            EXPECT_EQ(clips[i - 1], "Drive") << "clip " << i;
        }
}

// The child in the closed pop-up idles from the start: 3 chances in 10 of the "_EB" clip.
TEST_F(SeatBelt, ChildIdlesWhileThePopupIsStillClosed) {
    struct Case {
        uint32_t value;
        const char* clip;
    };
    for (Case c : {Case{2, "Idle_EB"}, Case{5, "Idle_EB"}, Case{8, "Idle_EB"}, Case{0, "Idle"}, Case{1, "Idle"},
                   Case{9, "Idle"}, Case{12, "Idle_EB"}}) {
        SCOPED_TRACE(c.value);
        openLesson({0, 0, c.value});  // two trees, then the child
        game.frames(1);
        EXPECT_FLOAT_EQ(lesson->SeatBeltPopup->getScale(), 0);
        EXPECT_EQ(clipOn(lesson->FrontCharacter), "Idle");
        EXPECT_EQ(queuedOn(lesson->FrontCharacter), c.clip);
    }
}

TEST_F(SeatBelt, LampsSwitchTheLightsOnAndOffOncePerTenthOfASecond) {
    for (int lamp = 0; lamp < 4; ++lamp) {
        SCOPED_TRACE(lamp);
        const size_t mark = game.mark();
        tapLesson(at::lights[lamp]);
        const bool nowOn = lamp % 2 == 0;
        EXPECT_TRUE(heard(nowOn ? "light On.mp3" : "light off.mp3", mark));
        EXPECT_EQ(lesson->LightsOff, !nowOn);
        for (const char* slot : {"L_Light", "R_Light", "L_Light2", "R_Light2"})
            EXPECT_EQ(slotAlpha(slot), nowOn ? 1.0f : 0.0f) << slot;
        EXPECT_EQ(lesson->Car->getOpacity(), 254);

        // A second tap inside the lock changes nothing.
        tapLesson(at::lights[(lamp + 1) % 4]);
        EXPECT_EQ(game.grep("sound.play \"light", mark).size(), 1u);
        EXPECT_EQ(lesson->LightsOff, !nowOn);
        game.wait(0.1);
        EXPECT_EQ(lesson->Car->getOpacity(), 255);
    }
    // Just outside a lamp nothing is heard.
    const size_t mark = game.mark();
    tapLesson(Vec2(274, 300));
    tapLesson(Vec2(302, 326));
    EXPECT_FALSE(game.has("sound.play \"light", mark));
}

}  // namespace
}  // namespace phase9test
