// 2000 seeded random taps and drags over the playground-slide lesson, on the
// playground and in the first-aid pop-up, must leave it running (the asan
// build shows they touch no freed memory).

#include "tests/game/phase8_support.h"

#include <random>

namespace phase8test {
namespace {

using engine::Vec2;

TEST_F(Playground, TwoThousandRandomTapsAndDrags) {
    std::mt19937 random(808);
    std::uniform_real_distribution<float> x(0, engine::kDesignWidth), y(0, engine::kDesignHeight);
    std::uniform_int_distribution<int> kind(0, 3), pause(0, 20);
    // The menu and next buttons would leave the lesson; the random child keeps off them.
    auto offMenu = [&](Vec2 w) {
        const Vec2 p = lesson->HUD->convertToNodeSpace(w);
        return !lesson->HUD->MenuButton->getBoundingBox().containsPoint(p) &&
               !lesson->HUD->NextButton->getBoundingBox().containsPoint(p);
    };
    for (int i = 0; i < 2000; ++i) {
        if (i == 1000 && !lesson->FirstAidOpened) {
            until(now() + 3.1);
            tap(at::dangerArea);
            game.wait(3.1);
        }
        Vec2 a(x(random), y(random)), b(x(random), y(random));
        if (!offMenu(a) || !offMenu(b)) continue;
        switch (kind(random)) {
            case 0:
            case 1:
                game.tap(a.x, a.y);
                break;
            case 2:
                game.drag(a.x, a.y, b.x, b.y, 0.2);
                break;
            default:
                // A drag from a tool's home, so the first aid's steps are reached too.
                game.drag(onWindow(i % 2 ? kRoads[0].grab : at::home2).x,
                          onWindow(i % 2 ? kRoads[0].grab : at::home2).y, b.x, b.y, 0.3);
                break;
        }
        game.frames(pause(random));
        ASSERT_EQ(game.screenName(), "Phase8") << "after action " << i;
    }
    EXPECT_TRUE(lesson->FirstAidOpened);
}

}  // namespace
}  // namespace phase8test
