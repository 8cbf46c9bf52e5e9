// The sunny park before the danger: the build, the boy's walk and his busy
// mark, the idle sequences, the park's reactions under its lock, and the
// caution mark.

#include "tests/game/phase7_support.h"

#include "Classes/GlobalValues.h"
#include "Classes/Toolkit.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace phase7test {
namespace {

using Chain = std::vector<std::string>;

// Everything here is read one frame after the scene opens, before a cloud or the boy has set off.
// The log is searched from `from`, which openLesson marks before it creates the scene, so lines
// written during the build count too.
TEST_F(SunnyPark, BuildsThePark) {
    EXPECT_EQ(WhichLevel, 7);
    EXPECT_TRUE(game.has("host AnalyticsBridge.sendScreen \"Harrowmere : Phase7\"", from));
    EXPECT_TRUE(game.has("music.play \"level screen.mp3\" loop=1", from));
    const auto ambience = game.grep(played("Morning ambiance.mp3"), from);
    ASSERT_EQ(ambience.size(), 1u);
    EXPECT_NE(ambience[0].find("loop=1"), std::string::npos);
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(lesson->BgDown->getScaleX(), 1.26f);
    EXPECT_FLOAT_EQ(lesson->BgUp->getScaleX(), 1.26f);

    // The squirrel sits on its tap area, in the big tree.
    EXPECT_EQ(lesson->Squirrel->getParent(), lesson->BigTree);
    // The squirrel's position is in the big tree's space, so it goes out to the world and back
    // into the lesson layer, where at::squirrel is also given.
    const Vec2 squirrel = lesson->BigTree->convertToWorldSpace(lesson->Squirrel->getPosition());
    EXPECT_NEAR(lesson->convertToNodeSpace(squirrel).x, 941, 1.0);
    EXPECT_NEAR(lesson->convertToNodeSpace(squirrel).y, 471, 1.0);

    // Butterflies keep clear of the edges by multiples of I5_Width (44).
    EXPECT_NEAR(lesson->Butterflies[0]->getPositionX(), -17, 0.01);
    EXPECT_NEAR(lesson->Butterflies[1]->getPositionX(), 72.6, 0.01);
    EXPECT_NEAR(lesson->Butterflies[2]->getPositionX(), 882.2, 0.01);
    EXPECT_EQ(lesson->Butterflies[1]->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(lesson->Butterflies[2]->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_EQ(lesson->SmallTree->getPosition(), Vec2(-68, 258));

    EXPECT_FALSE(lesson->CautionMark->isVisible());
    EXPECT_FALSE(lesson->WaterPopup->isVisible());
    EXPECT_FALSE(lesson->BagPopup->isVisible());
    EXPECT_FALSE(lesson->SquirrelTapArea->isVisible());
    // These slots start transparent on both skeletons; packing an item later brings its slots on
    // BagBoy up to 1.
    for (const char* slot : {"Cap", "Bottle", "Tube", "Lquid"}) {
        EXPECT_EQ(slotAlpha(lesson->Boy, slot), 0) << slot;
        EXPECT_EQ(slotAlpha(lesson->BagBoy, slot), 0) << slot;
    }
}

TEST_F(SunnyPark, CloudsDriftLeftAndComeBackAtTheirOwnHeight) {
    engine::Sprite* cloud = lesson->Clouds[1];
    until(0.2);
    EXPECT_EQ(cloud->getPosition(), Vec2(1200, 550)) << "each cloud waits at least 0.3 s";
    // A pass takes at most 0.9 + 30 s; by then it has come round once.
    float lowest = 2000;
    // Coming round needs two things in order: the cloud has been down to the left end, and it is
    // now back at the right. Its start at x 1200 alone does not count, because `lowest` is then
    // still far above -99.9.
    bool cameBack = false;
    // 32 seconds at 60 frames a second, a little over the longest wait and pass together (30.9 s).
    for (int i = 0; i < 32 * 60; ++i) {
        game.frames(1);
        lowest = std::min(lowest, cloud->getPositionX());
        if (lowest <= -99.9f && cloud->getPositionX() >= 1100) cameBack = true;
        EXPECT_FLOAT_EQ(cloud->getPositionY(), 550);
        if (cameBack) break;
    }
    EXPECT_NEAR(lowest, -100, 0.1);
    EXPECT_TRUE(cameBack);
}

TEST_F(SunnyPark, BoyWalksInBusyAndThenIdles) {
    engine::SkeletonAnimation* boy = lesson->Boy;
    EXPECT_EQ(boy->getPosition(), Vec2(-540, 179));
    // Opacity doubles as the busy mark: 254 means busy and 255 free, a difference the eye does not
    // notice.
    EXPECT_EQ(boy->getOpacity(), 254);
    EXPECT_EQ(chainOn(boy), Chain({"Walk2_EB"}));

    until(1.1);
    EXPECT_NEAR(when(played("Boy_Walk2.mp3"), from), 1.0, kFrame);
    // The id ties the loop flag to this very play of the walking sound.
    EXPECT_TRUE(
        game.has(played("Boy_Walk2.mp3") + " id=" + std::to_string(idOf("Boy_Walk2.mp3", from)) + " loop=1", from));
    until(3.5);
    // He covers 780 in 5 s from the first second on, so 2.5 s into the walk he is at -540 + 390 =
    // -150. At 2.6 a frame, the tolerance of 5 allows for nearly two frames.
    EXPECT_NEAR(boy->getPositionX(), -540 + 780 * 2.5 / 5, 5);
    EXPECT_EQ(chainOn(boy), Chain({"Walk2_EB"})) << "no idle clip while he walks";
    EXPECT_EQ(boy->getOpacity(), 254);

    until(6.1);
    const unsigned walk = idOf("Boy_Walk2.mp3", from);
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(walk), from), 6.0, kFrame);
    EXPECT_EQ(boy->getPosition(), Vec2(240, 179));
    EXPECT_EQ(boy->getOpacity(), 255);
    // This must stop the test when it fails, since the next line indexes the chain. Only the first
    // clip is checked there, because the drawn value can change a later one.
    ASSERT_EQ(chainOn(boy).size(), 3u);
    EXPECT_EQ(chainOn(boy)[0], "Idle2_EB");
}

// Taps along his path are his, wherever he is: the small tree's top sheds
// leaves only once he has passed it.
TEST_F(SunnyPark, TapOnTheBoyDoesNothingWhereverHeIs) {
    // 540 at 156 a second takes 3.46 s, and he sets off at 1.0 s.
    until(4.45);  // he crosses x = 0
    // The point (0, 450) is also in the small tree's leafy part, so the silence below proves
    // something only if the boy really covers it.
    ASSERT_TRUE(hits(lesson->Boy, at::smallTreeTop - Vec2(0, 50)));
    size_t m = game.mark();
    tap(at::smallTreeTop - Vec2(0, 50));
    EXPECT_FALSE(game.has("sound.play", m));
    // The park's lock is an action running on BgDown; none running means the tap did not even take
    // the lock.
    EXPECT_EQ(lesson->BgDown->getNumberOfRunningActions(), 0u);

    until(6.5);
    m = game.mark();
    tap(at::smallTreeTop - Vec2(0, 50));
    EXPECT_TRUE(heard("leaves tap.mp3", m));

    m = game.mark();
    // The leaves locked the park for 0.5 s at 6.5 s. Waiting that out makes sure it is the boy,
    // and not the lock, that keeps this tap silent.
    until(7.5);
    tap(at::boy);
    EXPECT_FALSE(game.has("sound.play", m));
}

// The first value goes to the squirrel at once; the others as listed.
TEST_F(SunnyPark, SquirrelIdleSequences) {
    struct Row {
        uint32_t value;
        Chain chain;
    };
    // Divided by 3 as unsigned numbers, the values leave 0, 1 and 2. The last has its top bit set
    // and would be -2 if read as signed.
    for (const Row& row : {Row{3, {"Up", "Idle", "Idle_EB"}}, Row{4, {"Idle_EB", "Idle", "Idle_EB"}},
                           Row{0xFFFFFFFEu, {"Right", "Idle", "Idle_EB"}}}) {
        SCOPED_TRACE(row.value);
        // The value is dictated after the scene is created, so the clouds' own draws cannot use it
        // up.
        openLesson({row.value});
        game.frames(1);  // the idle rule's first turn
        EXPECT_EQ(chainOn(lesson->Squirrel), row.chain);
    }
}

TEST_F(SunnyPark, BoyIdleSequencesAndNoneOnceTired) {
    struct Row {
        uint32_t value;
        Chain chain;
    };
    for (const Row& row : {Row{6, {"Idle2_EB", "Idle2", "Idle2_EB"}}, Row{7, {"Idle2_EB", "Idle2", "Idle_EB"}},
                           Row{8, {"Idle2_EB", "Idle2", "Idle2_EB"}}}) {
        SCOPED_TRACE(row.value);
        openLesson();
        until(5.5);
        tap(at::squirrel);  // busy until 7.5 s, so the next value is the boy's
        game.dictateRandom({row.value});
        // Just past the end of his walk at 6.0 s, and well before the squirrel is free to draw
        // again.
        until(6.05);
        EXPECT_EQ(chainOn(lesson->Boy), row.chain);
    }

    // Once his third clip plays with nothing behind it he starts another at
    // once: Idle2_EB and Idle2 last 2 s each.
    openLesson();
    until(6.05);
    double secondDraw = -1;
    // `before` starts at the full chain of three, so the draw made at 6.0 s is not taken for the
    // second one. The chain then shrinks as clips end, and its return to three marks the new draw:
    // 6 + 2 + 2 = 10 s. If none comes by 11 s, secondDraw stays -1 and the check fails.
    size_t before = chainOn(lesson->Boy).size();
    while (now() < 11 && secondDraw < 0) {
        game.frames(1);
        const size_t size = chainOn(lesson->Boy).size();
        if (size == 3 && before < 3) secondDraw = now();
        before = size;
    }
    EXPECT_NEAR(secondDraw, 10.0, 2 * kFrame);

    dangerAt(15.5);
    EXPECT_EQ(chainOn(lesson->Boy), Chain({"Tierd"}));
    until(dangerTime + 10);
    EXPECT_EQ(chainOn(lesson->Boy), Chain({"Tierd"})) << "no idle clips once he is tired";
    // He keeps the busy mark, which is what holds the idle rule off him.
    EXPECT_EQ(lesson->Boy->getOpacity(), 254);
}

// Each reaction locks the whole park for its time; a second tap inside it,
// on the same thing or another, does nothing.
TEST_F(SunnyPark, ParkReactionsUnderTheParkLock) {
    struct Row {
        const char* name;
        Vec2 point;
        const char* sound;
        double lock;
        Vec2 otherPoint;  // a different thing, tapped while the lock holds
    };
    const Row rows[] = {
        {"sun", at::sun, "sun tap.mp3", 2.0, at::butterfly1},
        {"squirrel", at::squirrel, "squarrle_Climb2.mp3", 2.0, at::sun},
        {"small tree", at::smallTreeTop, "leaves tap.mp3", 0.5, at::sun},
        {"big tree", at::bigTreeTop, "leaves tap.mp3", 0.5, at::squirrel},
        {"butterfly 1", at::butterfly1, "Butterfly tap.mp3", 2.0, at::sun},
        {"butterfly 2", at::butterfly2, "Butterfly tap.mp3", 2.0, at::smallTreeTop},
        {"butterfly 3", at::butterfly3, "Butterfly tap.mp3", 2.0, at::bigTreeTop},
    };
    until(6.5);  // the boy stands aside
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        size_t m = game.mark();
        tap(row.point);
        // The tap itself takes a frame, so its moment lies one frame back, as in dangerAt.
        const double tapped = now() - kFrame;
        // Exactly one sound: nothing else lying under the same point may answer as well.
        EXPECT_EQ(game.grep("sound.play", m).size(), 1u);
        EXPECT_TRUE(heard(row.sound, m));

        // The margin of 0.05 s is three frames, which leaves room for both taps before the lock
        // ends.
        until(tapped + row.lock - 0.05);
        m = game.mark();
        tap(row.point);
        tap(row.otherPoint);
        EXPECT_FALSE(game.has("sound.play", m)) << "the park is locked";

        until(tapped + row.lock + 0.05);
        EXPECT_EQ(lesson->BgDown->getNumberOfRunningActions(), 0u) << "free again";
        until(tapped + 2.6);  // whatever the thing itself does has ended
    }
}

TEST_F(SunnyPark, WhatEachParkReactionDoes) {
    until(6.5);
    tap(at::sun);
    EXPECT_EQ(chainOn(lesson->Sun), Chain({"Lookaround", "Ideal"}));
    // The queued clip loops, so the sun does not come to rest when Lookaround ends.
    EXPECT_TRUE(lesson->Sun->getCurrent(1)->next->loop);

    // The sun's lock, taken at 6.5 s, ended at 8.5 s. The later waits in this test likewise
    // outlast the lock before them.
    until(9);
    tap(at::squirrel);
    engine::SkeletonAnimation* squirrel = lesson->Squirrel;
    EXPECT_EQ(chainOn(squirrel), Chain({"Climb_EB", "Climb_EB", "Climb_EB"}));
    EXPECT_EQ(squirrel->getOpacity(), 254);
    until(10);
    // Halfway through its 2 s the squirrel is 70 up. The 461 is its resting height in the big
    // tree's space, not the layer's 471.
    EXPECT_NEAR(squirrel->getPositionY(), 461 + 70, 1);
    until(10.9);
    EXPECT_EQ(squirrel->getOpacity(), 254) << "busy for the idle rule until the fade ends";
    until(11.1);
    EXPECT_NEAR(squirrel->getPositionY(), 461, 0.01);
    EXPECT_EQ(squirrel->getOpacity(), 255);

    until(12);
    // Counts only leaf showers that are direct children of the lesson layer. The checks compare
    // with the count before the tap, so showers already there do no harm.
    auto leafSystems = [&] {
        int n = 0;
        for (auto* p : game.findAll<engine::ParticleSystemQuad>(lesson))
            if (p->getFile() == "LeafPieces.plist" && p->getParent() == lesson) ++n;
        return n;
    };
    const int before = leafSystems();
    tap(at::bigTreeTop);
    ASSERT_EQ(leafSystems(), before + 1);
    // The ASSERT above guarantees that the list is not empty. The last system found is taken as
    // the new one, and the position check confirms that it belongs to this tap.
    engine::ParticleSystemQuad* shower = game.findAll<engine::ParticleSystemQuad>(lesson).back();
    EXPECT_EQ(shower->getPosition(), at::bigTreeTop);
    EXPECT_FLOAT_EQ(shower->getScale(), 0.4f);
    EXPECT_TRUE(shower->isActive());
    until(13);
    tap(at::smallTreeTop);
    EXPECT_EQ(leafSystems(), before + 2) << "showers stay in the layer";

    until(14);
    engine::SkeletonAnimation* butterfly = lesson->Butterflies[2];
    tap(at::butterfly3);
    // Slightly past the turning point one second after the tap, so that the flip has already
    // happened.
    until(15.02);
    EXPECT_NEAR(butterfly->getPositionY(), 41 + 70, 3);
    EXPECT_FLOAT_EQ(butterfly->getScaleY(), -0.3f) << "upside down at the top";
    until(16.1);
    EXPECT_NEAR(butterfly->getPositionY(), 41, 0.01);
    EXPECT_FLOAT_EQ(butterfly->getScaleY(), 0.3f);
}

// The leafy parts: the small tree above y = 390, the big tree above 610 and
// right of 400.
TEST_F(SunnyPark, TreesShedLeavesOnlyFromTheirLeafyParts) {
    until(6.5);
    // The first and third points lie exactly on the limits, which do not count as leafy. The last
    // is high enough for the big tree but left of 400.
    for (Vec2 p : {Vec2(0, 390), Vec2(0, 300), Vec2(700, 610), Vec2(700, 500), Vec2(270, 740)}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Without this, a point that missed both trees would pass for the wrong reason. No wait is
        // needed between points, as a silent tap takes no lock.
        ASSERT_TRUE(hits(lesson->SmallTree, p) || hits(lesson->BigTree, p));
        size_t m = game.mark();
        tap(p);
        EXPECT_FALSE(game.has("sound.play", m));
    }
}

TEST_F(SunnyPark, CautionMarkShowsAtFifteenSecondsAndTakesItsTapThroughTheLock) {
    until(14.9);
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    size_t m = game.mark();
    // This tap also sets up the end of the test: the sun locks the park until about 16.9 s.
    tap(at::cautionMark);
    EXPECT_TRUE(heard("sun tap.mp3", m)) << "before 15 s the sun under it answers";
    EXPECT_FALSE(heard("Boy_Tierd.mp3", m));

    until(15.05);
    EXPECT_TRUE(lesson->CautionMark->isVisible());
    float lowest = 1000, highest = 0;
    // One second of frames covers a whole jump, from the ground to the top and back.
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        lowest = std::min(lowest, lesson->CautionMark->getPositionY());
        highest = std::max(highest, lesson->CautionMark->getPositionY());
    }
    EXPECT_NEAR(lowest, 654, 1);
    EXPECT_NEAR(highest, 704, 1) << "one jump of 50 a second";

    // The time is now about 16.05 s. If the lock had already run out, the last tap would not show
    // that the mark is heard through it.
    ASSERT_GT(lesson->BgDown->getNumberOfRunningActions(), 0u) << "the sun's lock still holds";
    m = game.mark();
    tap(at::cautionMark);
    EXPECT_TRUE(heard("Boy_Tierd.mp3", m));
}

}  // namespace
}  // namespace phase7test
