// The road-crossing lesson before and at the caution mark: what is built, the
// children's play on their own, the caution mark at 10 s and its tap.

#include <algorithm>
#include <cmath>

#include "Classes/LevelScreen.h"
#include "Classes/Toolkit.h"
#include "Classes/UILayer.h"
#include "tests/game/phase11_support.h"

namespace phase11test {
namespace {

// Back on the map after lesson 10 (scrolled to its right end), the tenth
// spot's badge opens the road-crossing lesson a second later, through the iris.
TEST_F(RoadCrossing, TenthSpotOfTheMapOpensTheLesson) {
    auto* map = openTheMap(10);
    ASSERT_NE(map, nullptr);
    // A point of the badge on no tree (a tree takes the tap for its leaves) and in the window.
    const engine::Rect badge = map->Badges[9]->getBoundingBox();
    Vec2 w(-1, -1);
    for (int i = 1; i < 10 && w.x < 0; ++i)
        for (int j = 1; j < 10 && w.x < 0; ++j) {
            const Vec2 p(badge.getMinX() + badge.size.width * i / 10, badge.getMinY() + badge.size.height * j / 10);
            bool onTree = false;
            for (engine::Sprite* tree : map->Trees) onTree = onTree || (tree && hits(tree, p));
            const Vec2 onWindow = map->MapLayer->convertToWorldSpace(p);
            if (!onTree && onWindow.x > 2 && onWindow.x < 1022) w = onWindow;
        }
    ASSERT_GT(w.x, 0);
    const size_t mark = game.mark();
    game.tap(w.x, w.y);
    EXPECT_EQ(WhichLevel, 11);
    game.wait(1.7);
    ASSERT_EQ(game.screenName(), "Phase11");
    EXPECT_EQ(transitionsTo("Phase11", mark), 1u);
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 9,10,11.mp3\" loop=1", mark));
    EXPECT_TRUE(game.has(played("Boy_Playing_Loop.mp3"), mark));
}

TEST_F(RoadCrossing, BuildsThePlaygroundWithThePhoneAndThePopupHidden) {
    EXPECT_EQ(WhichLevel, 11);
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 9,10,11.mp3\" loop=1", from));

    // The squeeze, and the two full-screen layers widened to cover the window again.
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(lesson->Background->getScaleX(), 1.26f);
    EXPECT_FLOAT_EQ(lesson->PopupLayer->getScaleX(), 1.26f);

    // The children play, each over a shadow of their own.
    struct Child {
        engine::SkeletonAnimation* skeleton;
        engine::Sprite* shadow;
        Vec2 at, shadowAt;
        const char* clip;
    };
    for (const Child& c : {Child{lesson->Girl, lesson->GirlShadow, {736, 456}, {0, 25}, "Playing"},
                           Child{lesson->Boy, lesson->BoyShadow, {528, 437}, {5, 10}, "Playing_Loop"}}) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(c.skeleton->getParent(), lesson);
        EXPECT_EQ(c.skeleton->getPosition(), c.at);
        EXPECT_FLOAT_EQ(c.skeleton->getScale(), 1.0f);
        EXPECT_EQ(clipOn(c.skeleton), c.clip);
        EXPECT_TRUE(loops(c.skeleton));
        EXPECT_EQ(c.shadow->getParent(), c.skeleton);
        EXPECT_EQ(c.shadow->getPictureName(), "General-Shadow.png");
        EXPECT_EQ(c.shadow->getPosition(), c.shadowAt);
        EXPECT_FLOAT_EQ(c.shadow->getScale(), 0.5f);
        EXPECT_EQ(c.shadow->getLocalZOrder(), -1);
    }

    // Bicycle off the window, ball hidden, flash transparent, mark hidden.
    EXPECT_EQ(lesson->Bicycle->getPosition(), Vec2(-893, 199));
    EXPECT_FLOAT_EQ(lesson->Bicycle->getScale(), 0.7f);
    EXPECT_EQ(clipOn(lesson->Bicycle), "Drive");
    EXPECT_LT(lesson->Bicycle->getBoundingBox().getMaxX(), 0);
    EXPECT_FALSE(lesson->Ball->isVisible());
    EXPECT_EQ(lesson->Ball->getPosition(), Vec2(784, 160));
    EXPECT_FLOAT_EQ(lesson->Ball->getScale(), 1.15f);
    EXPECT_FLOAT_EQ(lesson->Ball->getRotation(), 150);
    EXPECT_EQ(lesson->WhiteFlash->getOpacity(), 0);
    EXPECT_EQ(lesson->WhiteFlash->getPosition(), Vec2(677, 406));
    EXPECT_EQ(lesson->Leaf->getPosition(), Vec2(925, 58));
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    EXPECT_EQ(lesson->CautionMark->getPictureName(), "Common_caution-mark.png");

    // Drawing order on the lesson layer.
    std::vector<engine::Node*> scene;
    for (engine::Node* child : lesson->getChildren())
        if (child->getLocalZOrder() == 0) scene.push_back(child);
    const std::vector<engine::Node*> expected = {lesson->Background, lesson->Girl,       lesson->Boy,
                                                 lesson->Bicycle,    lesson->Ball,       lesson->WhiteFlash,
                                                 lesson->Leaf,       lesson->CautionMark};
    EXPECT_EQ(scene, expected);
    EXPECT_EQ(lesson->PopupLayer->getLocalZOrder(), 50);
    EXPECT_EQ(lesson->HUD->getLocalZOrder(), 100);

    // The phone is built collapsed.
    ASSERT_NE(lesson->HUD->PhoneLayer, nullptr);
    EXPECT_FLOAT_EQ(lesson->HUD->PhoneLayer->getScale(), 0);
    EXPECT_FALSE(lesson->HUD->PhoneOpen);

    // The pop-up, hidden, narrowed inside by the squeeze values.
    EXPECT_FALSE(lesson->PopupLayer->isVisible());
    const std::vector<engine::Node*> popupOrder = {lesson->PopupPicture, lesson->PopupBoy,   lesson->PopupGirl,
                                                   lesson->LeftArrow,    lesson->RightArrow, lesson->PopupBicycle,
                                                   lesson->PopupBall,    lesson->PopupCover, lesson->PopupLeaf};
    std::vector<engine::Node*> drawn(lesson->PopupLayer->getChildren().begin(),
                                     lesson->PopupLayer->getChildren().end());
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](engine::Node* a, engine::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    EXPECT_EQ(drawn, popupOrder);
    EXPECT_EQ(lesson->PopupLeaf->getLocalZOrder(), 2);
    EXPECT_FALSE(lesson->PopupLeaf->isVisible());
    EXPECT_FALSE(lesson->LeftArrow->isVisible());
    EXPECT_FALSE(lesson->RightArrow->isVisible());
    EXPECT_EQ(lesson->LeftArrow->getPosition(), Vec2(373, 592));
    EXPECT_EQ(lesson->RightArrow->getPosition(), Vec2(638, 592));
    EXPECT_FLOAT_EQ(lesson->LeftArrow->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(lesson->RightArrow->getScaleX(), -1.0f);
    EXPECT_EQ(clipOn(lesson->PopupBoy), "Idle_EB");
    EXPECT_EQ(clipOn(lesson->PopupGirl), "Idle_EB");
    EXPECT_EQ(clipOn(lesson->PopupBicycle), "Drive");
    EXPECT_EQ(lesson->PopupBoy->getPosition(), Vec2(526, 432));
    EXPECT_EQ(lesson->PopupGirl->getPosition(), Vec2(756, 432));
    EXPECT_EQ(lesson->PopupBicycle->getPosition(), Vec2(-893, 199));
    EXPECT_EQ(lesson->PopupBall->getPosition(), Vec2(677, 184));
    EXPECT_FLOAT_EQ(lesson->PopupBoy->getScaleX(), 0.64f);
    EXPECT_FLOAT_EQ(lesson->PopupBoy->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(lesson->PopupGirl->getScaleX(), 0.64f);
    EXPECT_FLOAT_EQ(lesson->PopupBicycle->getScaleX(), 0.48f);
    EXPECT_FLOAT_EQ(lesson->PopupBicycle->getScaleY(), 0.6f);
    EXPECT_FLOAT_EQ(lesson->PopupBall->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(lesson->PopupBall->getScaleY(), 1.0f);
    EXPECT_EQ(lesson->PopupBoyShadow->getParent(), lesson->PopupBoy);
    EXPECT_EQ(lesson->PopupGirlShadow->getParent(), lesson->PopupGirl);
}

// With no tap at all: the playing loop from the start, the ambience at 1 s,
// the two laughs from 1 s on with one pause between passes, the children
// looping their play, and nothing else until the caution mark.
TEST_F(RoadCrossing, ChildrenPlayOnTheirOwnWithNoTaps) {
    struct Case {
        uint32_t draw;
        double pause;
    };
    for (Case c : {Case{0u, 2.0}, Case{0x80000000u, 3.0}, Case{0xFFFFFFFFu, 4.0}}) {
        SCOPED_TRACE(c.pause);
        openLesson({c.draw});
        until(9.9);
        EXPECT_TRUE(looped("Boy_Playing_Loop.mp3", from));
        EXPECT_NEAR(when(played("Boy_Playing_Loop.mp3"), from), 0, kFrame + kTraceClock);
        EXPECT_TRUE(looped("Outdoor Ambience.mp3", from));
        EXPECT_NEAR(when(played("Outdoor Ambience.mp3"), from), 1.0, kFrame + kTraceClock);

        // Pass n starts at 1 + n * (1 + 1.82 + pause).
        const std::vector<double> first = playsAt("Laugh 01.mp3", from), second = playsAt("Laugh 02.mp3", from);
        const double period = 1.0 + 0.91 * 2 + c.pause;
        const size_t passes = static_cast<size_t>(std::floor((9.9 - 1.0) / period)) + 1;
        ASSERT_EQ(first.size(), passes);
        for (size_t n = 0; n < passes; ++n) {
            EXPECT_NEAR(first[n], 1.0 + n * period, 2 * kFrame) << n;
            if (n < second.size()) {
                EXPECT_NEAR(second[n], first[n] + 0.91, 2 * kFrame) << n;
            }
        }
        // Each laugh is cut to its step.
        EXPECT_NEAR(stoppedAt(idOf("Laugh 01.mp3", from), from), first[0] + 0.91, 2 * kFrame);

        EXPECT_EQ(clipOn(lesson->Boy), "Playing_Loop");
        EXPECT_EQ(clipOn(lesson->Girl), "Playing");
        EXPECT_EQ(lesson->Bicycle->getPosition(), Vec2(-893, 199));
        EXPECT_FALSE(lesson->Ball->isVisible());
        EXPECT_FALSE(lesson->CautionMark->isVisible());
        EXPECT_FALSE(heard("Tool Entry.mp3", from));
        EXPECT_FALSE(game.has("sound.stopAll", from));
    }
}

// Before 10 s nothing answers a tap, the caution mark's place included.
TEST_F(RoadCrossing, TapsBeforeTheCautionMarkDoNothing) {
    until(2);
    for (Vec2 p : {Vec2(790, 299), Vec2(790, 330), Vec2(528, 500), Vec2(736, 520), Vec2(784, 160), Vec2(925, 58)}) {
        tapLesson(p);
        game.wait(0.3);
    }
    until(9.95);
    tapLesson({790, 299});
    game.frames(1);
    EXPECT_FALSE(heard("Other button.mp3", from));
    EXPECT_FALSE(game.has("sound.stopAll", from));
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    EXPECT_EQ(clipOn(lesson->Boy), "Playing_Loop");
}

// At 10 s: "Tool Entry.mp3" and the mark, bobbing 50 points over (790, 299)
// once a second.
TEST_F(RoadCrossing, CautionMarkShowsAtTenSecondsAndBobs) {
    until(10 - 2 * kFrame);
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    until(10 + kFrame);
    EXPECT_TRUE(lesson->CautionMark->isVisible());
    EXPECT_NEAR(when(played("Tool Entry.mp3"), from), 10.0, kFrame + kTraceClock);
    EXPECT_EQ(plays("Tool Entry.mp3", from), 1u);

    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        EXPECT_FLOAT_EQ(lesson->CautionMark->getPositionX(), 790);
        lowest = std::min(lowest, lesson->CautionMark->getPositionY());
        highest = std::max(highest, lesson->CautionMark->getPositionY());
    }
    EXPECT_NEAR(lowest, 299, 1);
    EXPECT_NEAR(highest, 349, 2);
    // It waits for its tap without a time limit.
    until(40);
    EXPECT_TRUE(lesson->CautionMark->isVisible());
}

// The tap silences the loops at once and the children play and laugh once
// more; the mark takes no second tap.
TEST_F(RoadCrossing, CautionTapSilencesTheLoopsAndPlaysOnceMore) {
    const double t0 = tapCautionMark();
    const size_t mark = from;
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    EXPECT_NEAR(when("sound.stopAll", mark), t0, kTraceClock);
    // After the stop: the playing sound once, the tap sound at once.
    const auto playing = game.grep(played("Boy_Playing_Loop.mp3"), mark);
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_NE(playing[1].find("loop=0"), std::string::npos);
    EXPECT_NEAR(std::strtod(playing[1].c_str(), nullptr) - start, t0, kTraceClock);
    EXPECT_EQ(plays("Other button.mp3", mark), 1u);
    EXPECT_NEAR(when(played("Other button.mp3"), mark), t0, kTraceClock);

    until(t0 + 0.3);
    // A second tap where the mark was does nothing.
    tapNode(lesson->CautionMark);
    tapLesson({790, 299});
    until(t0 + 12);
    EXPECT_EQ(plays("Other button.mp3", mark), 1u);

    // The laughs once more at 0.5 s and 1.41 s, then never again.
    std::vector<double> first, second;
    for (double t : playsAt("Laugh 01.mp3", mark))
        if (t > t0 - kTraceClock) first.push_back(t);
    for (double t : playsAt("Laugh 02.mp3", mark))
        if (t > t0 - kTraceClock) second.push_back(t);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(first[0], t0 + 0.5, 2 * kFrame);
    EXPECT_NEAR(second[0], t0 + 1.41, 2 * kFrame);
    // Only the loops played before the tap loop; the ambience is not started again.
    EXPECT_EQ(plays("Outdoor Ambience.mp3", mark), 1u);
}

}  // namespace
}  // namespace phase11test
