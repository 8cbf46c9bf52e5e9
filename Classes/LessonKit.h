#pragma once
// The short shapes the lessons' scenes are made of: design points, the rows of
// their tables (a picture at a place, a skeleton at a place), placing them,
// shadows, pop-ups built closed, "play this clip once, then loop that one",
// and "wait, then do". The lesson's close (next button and burst) is
// LessonLayer::closeLesson.

#include <functional>
#include <string>

#include "Classes/GlobalValues.h"
#include "Classes/Toolkit.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class FiniteTimeAction;
class Sequence;
class SkeletonAnimation;
}  // namespace engine

// --- points ---
// A point of the 1024 x 768 design in the device's units.
inline engine::Vec2 designPoint(float x, float y) { return engine::Vec2(x * POSX, y * POSY); }
inline engine::Vec2 designPoint(const engine::Vec2& p) { return designPoint(p.x, p.y); }
inline engine::Vec2 designCentre() { return designPoint(512, 384); }
// A design point near the right edge: the edge shift comes after the design
// factor, as the HUD's squeeze expects of the next button.
inline engine::Vec2 nearRightEdge(const engine::Vec2& p) { return engine::Vec2(p.x * POSX + edgeShift(), p.y * POSY); }

// --- rows ---
// A picture at a place (a design point): the row most scene tables are made
// of; a drawing order and a scale where the picture has them (scale 0 keeps
// the design scale).
struct PictureAt {
    const char* picture;
    engine::Vec2 at;
    int order = 0;
    float scale = 0;
};
// A picture kept in a lesson's member, at its place, drawing order and scale (0 as above).
template <class Lesson>
struct MemberPicture {
    engine::Sprite* Lesson::*member;
    const char* picture;
    engine::Vec2 at;
    int order;
    float scale = 0;
};
// A skeleton at a place (a design point), drawing order and scale.
struct SkeletonAt {
    const char* name;
    engine::Vec2 at;
    int order;
    float scale;
};

// --- placing ---
// The row's picture through createSprite (design scale on a layer) at its
// design point and order, then at its own scale where it has one.
engine::Sprite* addPicture(engine::Node* parent, const PictureAt& row);
// Each row's picture made so and kept in its member, in the table's order.
template <class Lesson, size_t N>
void addPictures(Lesson* lesson, engine::Node* parent, const MemberPicture<Lesson> (&rows)[N]) {
    for (const MemberPicture<Lesson>& row : rows)
        lesson->*row.member = addPicture(parent, {row.picture, row.at, row.order, row.scale});
}
// A picture at `at` (as given, as createSprite takes it) and order `z`, kept
// at scale 1 whatever its parent: no design scale on a layer either.
engine::Sprite* addPlainPicture(engine::Node* parent, const std::string& picture, const engine::Vec2& at, int z);
// The row's skeleton loaded, placed at its design point, scaled and added (no clip set yet).
engine::SkeletonAnimation* addSkeleton(engine::Node* parent, const SkeletonAt& row);
// The same, looping `clip` on `track` from the start, as the idle figures stand.
engine::SkeletonAnimation* addSkeleton(engine::Node* parent, const SkeletonAt& row, int track, const char* clip);
// The same inside a picture (a sprite's child): the row's point is the picture's own, not a design point.
engine::SkeletonAnimation* addSkeletonInside(engine::Node* picture, const SkeletonAt& row);
// A shadow hangs under its character (its child, order -1). A skeleton is no
// layer, so the picture keeps scale 1 until (sx, sy) is set here.
engine::Sprite* addShadow(engine::Node* character, const char* picture, const engine::Vec2& at, float sx, float sy);
// A pop-up layer added at `order` and closed (scale 0) until its moment.
engine::Layer* addClosedPopup(engine::Node* parent, int order);
// A pop-up layer added at `order` and hidden (invisible) until its moment.
engine::Layer* addHiddenPopup(engine::Node* parent, int order);

// --- clips ---
// "Play this clip once, then loop that one" on one track.
void playOnceThenLoop(engine::SkeletonAnimation* skeleton, int track, const char* once, const char* loop);

// --- time ---
// "Wait, then do": most timed steps of the lessons are this shape.
engine::Sequence* after(double seconds, engine::FiniteTimeAction* step);
// The same as a call: `step` runs on `node` once `seconds` have passed.
void runAfter(engine::Node* node, double seconds, std::function<void()> step);
