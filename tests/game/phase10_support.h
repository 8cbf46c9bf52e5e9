#pragma once
// The car-door lesson as a child meets it: the game launched headless, the
// level map opened at its right end, lesson 10 opened by a tap on its spot,
// and small readers for what is heard and shown, with times counted from the
// lesson's build.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "Classes/Phase10.h"
#include "Classes/Toolkit.h"
#include "tests/game/GameTestSupport.h"

namespace phase10test {

// Where a child taps, in the lesson layer's own points (the layer is squeezed
// to 0.8 about x = 512, so these are converted before the tap).
namespace at {
const engine::Vec2 roadSideDoor{467, 393};
const engine::Vec2 leftCarLight{321, 205};
const engine::Vec2 rightCarLight{654, 205};
const engine::Vec2 lamp1{1015, 300};
const engine::Vec2 lamp2{890, 175};
const engine::Vec2 plus{1029, 678};
const engine::Vec2 nextButton{918, 60};      // on the next button, clear of lamp 2
const engine::Vec2 nextOverLamp2{890, 120};  // on the next button and in lamp 2's rectangle
const engine::Vec2 nothing{200, 500};
}  // namespace at

constexpr double kFrame = engine::kFrameSeconds;
// Trace lines give their clock to the millisecond.
constexpr double kTraceTime = 0.0011;

class CarDoor : public gametest::LessonTest<Phase10> {
protected:
    void openLesson() override { openFromTheMap(); }

    // The map starts at its right end for lesson 10 (WhichLevel 8 and above);
    // a tap on spot 8 opens lesson 10 a second later through a 0.6 s iris.
    void openFromTheMap() {
        auto* map = openTheMap(10);
        ASSERT_NE(map, nullptr);
        engine::Vec2 spot;
        ASSERT_TRUE(spotPoint(map, 8, spot)) << "no point opens spot 8 alone";
        const engine::Vec2 window = map->MapLayer->convertToWorldSpace(spot);
        from = game.mark();
        game.tap(window.x, window.y);
        for (int i = 0; i < 180 && !(game.screenName() == "Phase10" && inputOn()); ++i) game.frames(1);
        lesson = game.screenAs<Phase10>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_TRUE(inputOn()) << "the iris has ended";
        start = game.timeOf("host AnalyticsBridge.sendScreen \"Harrowmere : Phase10\"", from);
        ASSERT_GT(start, 0);
    }

    // A point of spot k's picture or badge on no higher spot and no tree.
    static bool spotPoint(LevelScreen* map, int k, engine::Vec2& found) {
        auto onlyK = [&](const engine::Vec2& p) {
            for (int i = 0; i < 30; ++i)
                if (map->Trees[i] && hits(map->Trees[i], p)) return false;
            for (int higher = k + 1; higher < 10; ++higher)
                if (hits(map->Spots[higher][0], p) || hits(map->Badges[higher], p)) return false;
            const engine::Vec2 w = map->MapLayer->convertToWorldSpace(p);
            const bool inView = w.x > 20 && w.x < 1004 && w.y > 20 && w.y < 748;
            return inView && (hits(map->Spots[k][0], p) || hits(map->Badges[k], p));
        };
        for (engine::Node* target :
             {static_cast<engine::Node*>(map->Badges[k]), static_cast<engine::Node*>(map->Spots[k][0])}) {
            const engine::Rect box = target->getBoundingBox();
            for (int i = 0; i <= 10; ++i)
                for (int j = 0; j <= 10; ++j) {
                    const engine::Vec2 p(box.getMinX() + box.size.width * i / 10.0f,
                                         box.getMinY() + box.size.height * j / 10.0f);
                    if (onlyK(p)) {
                        found = p;
                        return true;
                    }
                }
        }
        return false;
    }

    // Advances frame by frame to `seconds` after the lesson's build.
    void until(double seconds) {
        while (now() < seconds - 1e-9) game.frames(1);
    }
    void tap(const engine::Vec2& layerPoint) { tapLesson(layerPoint); }

    size_t count(const std::string& needle, size_t mark) const { return game.grep(needle, mark).size(); }

    // The clips queued behind the current one, in order.
    static std::vector<std::string> queueOn(engine::SkeletonAnimation* s) {
        std::vector<std::string> names;
        auto* e = s->getCurrent(1);
        for (e = e ? e->next : nullptr; e; e = e->next) names.push_back(e->getAnimationName());
        return names;
    }
    float slotAlpha(const std::string& slot) const { return lesson->Car->findSlot(slot)->color.a; }
    // Drawing position of a child of the lesson layer among its siblings.
    int drawIndex(const engine::Node* node) const {
        lesson->sortChildren();
        const auto& children = lesson->getChildren();
        return static_cast<int>(std::find(children.begin(), children.end(), node) - children.begin());
    }

    // The danger tap, then the close-up at 8 s and input back at 10 s.
    double dangerTap() {
        tap(at::roadSideDoor);
        return now() - kFrame;  // the touch went down a frame before the up
    }
};

}  // namespace phase10test
