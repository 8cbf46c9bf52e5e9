// Skeleton files, poses and the track rules, without a running scene.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

using namespace engine;

namespace {

// Returns the whole file as text. A file that cannot be opened gives an empty string instead of an
// error, which the parser then refuses.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(HARROWMERE_TEST_FIXTURES) + "/media/skeletons/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loads the usual skeleton. EXPECT is used because gtest's ASSERT macros work only in functions
// returning void. The result must outlive any pose reset with it and any track playing its clips,
// as both are given pointers into it.
SkeletonData walker(float scale = 1.0f) {
    SkeletonData data;
    std::string error;
    EXPECT_TRUE(data.parse(readFixture("Walker.json"), scale, error)) << error;
    return data;
}

// Clips of known lengths for the track rules.
struct Clips {
    // No timelines are needed, as the track rules depend on length and looping alone. The tracks
    // are given pointers to these clips, so the tests declare Clips before the AnimationState and
    // it is destroyed after it.
    AnimationClip a{"A", 1.0f, {}};
    AnimationClip b{"B", 0.5f, {}};
    AnimationClip c{"C", 0.25f, {}};
};

// Steps in frames of 1/60 s, so 30 frames are half a second.
void run(AnimationState& state, int frames) {
    for (int i = 0; i < frames; ++i) state.update(1.0 / 60);
}

}  // namespace

TEST(MediaSkeletonData, ReadsBonesSlotsSkinsAndClipsInFileOrder) {
    SkeletonData data = walker();
    ASSERT_EQ(data.bones.size(), 3u);
    // The parent is an index into the same bone list, not a name.
    EXPECT_EQ(data.bones[2].parent, 1);
    ASSERT_EQ(data.slots.size(), 3u);
    // Colours are stored as fractions: 128 of 255 is about 0.502.
    EXPECT_NEAR(data.slots[2].color.a, 128 / 255.0f, 1e-6);
    ASSERT_NE(data.defaultSkin(), nullptr);
    // Skins are searched by slot index and attachment name. The path found there can differ from
    // the name.
    const RegionAttachment* apple = data.defaultSkin()->find(2, "apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->path, "fruit/apple");

    // Length is the last key of any timeline (Walk's last key hides the apple).
    std::vector<std::pair<std::string, float>> expected = {
        {"Idle", 1.0f}, {"Walk", 1.25f}, {"Fade", 0.4f}, {"Jump", 0.3f}};
    ASSERT_EQ(data.animations.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data.animations[i].name, expected[i].first);
        EXPECT_FLOAT_EQ(data.animations[i].duration, expected[i].second);
    }
}

TEST(MediaSkeletonData, ScaleMultipliesLengthsNotAngles) {
    SkeletonData data = walker(0.5f);
    // This bone lies 20 from its parent in the file, and half of that is 10. The body's height
    // drops from 100 to 50 in the same way.
    EXPECT_FLOAT_EQ(data.bones[2].x, 10);
    EXPECT_FLOAT_EQ(data.defaultSkin()->find(0, "body")->height, 50);
    SkeletonPose pose;
    pose.reset(&data);
    Rect box;
    // After reset() the box can be asked for at once, without a call to updateWorldTransforms().
    ASSERT_TRUE(pose.bounds(box));
    EXPECT_FLOAT_EQ(box.size.width, 45);
    EXPECT_FLOAT_EQ(box.size.height, 50);
}

TEST(MediaSkeletonData, MalformedFilesGiveAnErrorAndNoData) {
    // Each entry pairs a label for failure messages with a text that must be refused. They range
    // from broken JSON to valid JSON with names that lead nowhere or values of the wrong type.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", readFixture("Truncated.json")},
        {"not an object", "[1, 2]"},
        {"empty", ""},
        {"unknown parent", R"({"bones":[{"name":"a","parent":"nobody"}]})"},
        {"slot on unknown bone", R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"b"}]})"},
        {"bad colour", R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz"}]})"},
        {"number as text", R"({"bones":[{"name":"a","x":"12"}]})"},
        {"clip on unknown bone", R"({"bones":[{"name":"a"}],"animations":{"X":{"bones":{"b":{"rotate":[]}}}}})"},
        {"keys not a list", R"({"bones":[{"name":"a"}],"animations":{"X":{"bones":{"a":{"rotate":{}}}}}})"},
    };
    for (const auto& c : cases) {
        SkeletonData data;
        std::string error;
        EXPECT_FALSE(data.parse(c.second, 1.0f, error)) << c.first;
        EXPECT_FALSE(error.empty()) << c.first;
        // In several cases the bones are fine and the mistake comes later, in a slot or a clip.
        // What was already read must be dropped as well, so that no half-loaded skeleton is left.
        EXPECT_TRUE(data.bones.empty() && data.slots.empty() && data.animations.empty()) << c.first;
    }
}

TEST(MediaSkeletonData, NewerSkinListFormatIsRead) {
    SkeletonData data;
    std::string error;
    // In this format skins are a list of named objects instead of a map, and a rotation key holds
    // its angle under "value". An attachment of an unsupported type is left out without failing
    // the file.
    ASSERT_TRUE(data.parse(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","attachment":"p"}],
        "skins":[{"name":"default","attachments":{"s":{"p":{"width":8,"height":6},"m":{"type":"mesh"}}}}],
        "animations":{"X":{"bones":{"a":{"rotate":[{"time":0.2,"value":30}]}}}}})",
                           1.0f, error))
        << error;
    ASSERT_NE(data.defaultSkin(), nullptr);
    EXPECT_NE(data.defaultSkin()->find(0, "p"), nullptr);
    EXPECT_EQ(data.defaultSkin()->find(0, "m"), nullptr);  // meshes are not drawn
    EXPECT_FLOAT_EQ(data.animations[0].duration, 0.2f);
    EXPECT_FLOAT_EQ(data.animations[0].timelines[0].keys[0].v[0], 30);
}

TEST(MediaSkeletonPose, ClipsPoseBonesAndSlots) {
    SkeletonData data = walker();
    SkeletonPose pose;
    pose.reset(&data);
    Rect box;
    ASSERT_TRUE(pose.bounds(box));
    EXPECT_FLOAT_EQ(box.getMinX(), -20);
    EXPECT_FLOAT_EQ(box.getMaxX(), 70);
    EXPECT_FLOAT_EQ(box.getMinY(), 0);
    EXPECT_FLOAT_EQ(box.getMaxY(), 100);

    // Idle reaches 10 degrees at 0.5 s, so 0.25 s gives 5. The local rotation is read directly,
    // which needs no world transforms.
    pose.applyClip(*data.findAnimation("Idle"), 0.25f);  // halfway to 10 degrees
    EXPECT_FLOAT_EQ(pose.bones()[1].rotation, 5);

    // Clears the 5 degrees left by Idle, so the Jump checks start from the setup pose.
    pose.setBonesToSetupPose();
    // Halfway to the key at 0.3 s an even blend would already be above 1. A stepped key holds its
    // value until the next one is reached.
    pose.applyClip(*data.findAnimation("Jump"), 0.15f);  // stepped: still 1
    EXPECT_FLOAT_EQ(pose.bones()[0].scaleX, 1);
    pose.applyClip(*data.findAnimation("Jump"), 0.3f);
    // applyClip changes local values only. The box is built from world transforms, which must be
    // updated first or it would show the old pose.
    pose.updateWorldTransforms();
    ASSERT_TRUE(pose.bounds(box));
    // The root scale is now 2, so the right edge moves from 70 to 140 and the top from 100 to 200.
    EXPECT_FLOAT_EQ(box.getMaxX(), 140);
    EXPECT_FLOAT_EQ(box.getMaxY(), 200);

    pose.applyClip(*data.findAnimation("Fade"), 0.2f);
    // Halfway through the 0.4 s fade from 1 to 0.
    EXPECT_NEAR(pose.findSlot("Apple")->color.a, 0.5f, 1e-6);

    // Walk's last key takes the apple away: the box shrinks to body and arm.
    pose.applyClip(*data.findAnimation("Walk"), 1.25f);
    pose.updateWorldTransforms();
    ASSERT_TRUE(pose.bounds(box));
    EXPECT_EQ(pose.findSlot("Apple")->attachment, "");
    // The factor 2 is Jump's scale, still in place because the bones were not reset in between.
    // Body and arm span -20 to 60, so (60 + 20) * 2 = 160.
    EXPECT_FLOAT_EQ(box.size.width, (60 + 20) * 2.0f);
}

TEST(MediaSkeletonPose, TransparentSlotsStillCountForTheBox) {
    SkeletonData data = walker();
    SkeletonPose pose;
    pose.reset(&data);
    // findSlot gives access to the pose's own slot, so the change takes effect without writing
    // anything back.
    pose.findSlot("Apple")->color.a = 0;
    Rect box;
    ASSERT_TRUE(pose.bounds(box));
    // 70 is the apple's right edge. Leaving the transparent apple out would give 60, where the
    // other attachments end.
    EXPECT_FLOAT_EQ(box.getMaxX(), 70);
    EXPECT_EQ(pose.findSlot("NoSuchSlot"), nullptr);
}

TEST(MediaAtlas, ReadsPagesAndRegions) {
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.parse(readFixture("Walker.atlas"), error)) << error;
    ASSERT_EQ(atlas.pages.size(), 1u);
    EXPECT_EQ(atlas.pages[0].file, "Walker.png");
    EXPECT_EQ(atlas.pages[0].size, Size(128, 128));
    ASSERT_EQ(atlas.regions.size(), 3u);
    const AtlasRegion* arm = atlas.findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->rotated);
    EXPECT_FLOAT_EQ(arm->x, 50);
    EXPECT_FLOAT_EQ(arm->width, 40);
    EXPECT_NE(atlas.findRegion("fruit/apple"), nullptr);

    // The newer layout: unindented properties and bounds.
    ASSERT_TRUE(atlas.parse("page.png\nsize:64,32\nfilter:Linear,Linear\nr1\nbounds:1,2,3,4\n", error)) << error;
    ASSERT_EQ(atlas.regions.size(), 1u);
    // bounds lists x, y, width and height, so the last number is the height.
    EXPECT_FLOAT_EQ(atlas.regions[0].height, 4);

    // Two refusals: a property with no page name before it, and coordinates that are not numbers.
    EXPECT_FALSE(atlas.parse("size: 1,2\n", error));
    EXPECT_FALSE(atlas.parse("page.png\nr1\n  xy: a, b\n", error));
}

TEST(MediaTracks, QueuedBehindALoopStartsAtTheEndOfTheLoopInProgress) {
    Clips clips;
    AnimationState state;
    TrackEntry* a = state.setAnimation(1, &clips.a, true);
    run(state, 90);  // 1.5 s: the second loop is in progress
    // A delay of 0 means "when the clip before it ends". For a loop 1.5 s in, that is the end of
    // the second round at 2.0 s.
    TrackEntry* b = state.addAnimation(1, &clips.b, false, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(state.getCurrent(1), a);
    EXPECT_EQ(a->getNext(), b);
    run(state, 29);
    EXPECT_EQ(state.getCurrent(1), a);  // 1.983 s
    run(state, 1);
    ASSERT_EQ(state.getCurrent(1), b);  // 2.0 s: the loop has come round
    // The switch falls exactly on a frame, so no time is left over for the new clip.
    EXPECT_NEAR(b->getTrackTime(), 0, 1e-6);
    EXPECT_EQ(b->getNext(), nullptr);
}

TEST(MediaTracks, QueuedBehindAOneShotStartsAtItsEndKeepingLeftoverTime) {
    Clips clips;
    AnimationState state;
    state.setAnimation(0, &clips.b, false);  // 0.5 s
    TrackEntry* c = state.addAnimation(0, &clips.c, false, 0);
    // Each queued clip waits for the one directly before it, so A waits for C and not for B.
    TrackEntry* a = state.addAnimation(0, &clips.a, true, 0);
    // Steps of 0.1 s are coarse on purpose: C's end at 0.75 s then falls inside a step, and the
    // 0.05 s left over has to go to A.
    for (int i = 0; i < 7; ++i) state.update(0.1);  // 0.7 s: B done, C played 0.2 s
    EXPECT_EQ(state.getCurrent(0), c);
    EXPECT_NEAR(c->getTrackTime(), 0.2, 1e-9);
    state.update(0.1);  // C ends at 0.75: A has played 0.05 s
    ASSERT_EQ(state.getCurrent(0), a);
    EXPECT_NEAR(a->getTrackTime(), 0.05, 1e-9);
}

TEST(MediaTracks, AFinishedOneShotStaysCurrentOnItsLastPose) {
    Clips clips;
    AnimationState state;
    TrackEntry* b = state.setAnimation(1, &clips.b, false);
    run(state, 120);
    ASSERT_EQ(state.getCurrent(1), b);
    EXPECT_TRUE(b->isComplete());
    // The clip time stops at the clip's length, 0.5 s, although 2 s have gone by. This is what
    // holds the last pose.
    EXPECT_FLOAT_EQ(b->clipTime(), 0.5f);
    // Queued behind a finished one-shot: it starts at the next step.
    TrackEntry* c = state.addAnimation(1, &clips.c, false, 0);
    state.update(1.0 / 60);
    EXPECT_EQ(state.getCurrent(1), c);
}

TEST(MediaTracks, SetReplacesTheClipAndDropsTheQueue) {
    Clips clips;
    AnimationState state;
    state.setAnimation(1, &clips.a, false);
    state.addAnimation(1, &clips.b, false, 0);
    state.addAnimation(1, &clips.c, true, 0);
    // The same clip is already waiting as a loop. The new call must make an entry of its own with
    // its own loop flag instead of moving up the queued one.
    TrackEntry* c = state.setAnimation(1, &clips.c, false);
    EXPECT_EQ(state.getCurrent(1), c);
    EXPECT_EQ(c->getNext(), nullptr);
    EXPECT_EQ(c->getAnimationName(), "C");
    EXPECT_FALSE(c->isLoop());
    // 10 s is longer than all the clips together, so anything left of the old queue would have
    // shown up by now.
    run(state, 600);
    EXPECT_EQ(state.getCurrent(1), c);
}

TEST(MediaTracks, DelaysCountFromThePreviousStart) {
    Clips clips;
    AnimationState state;
    state.setAnimation(0, &clips.a, true);
    // A delay above 0 is not tied to the end of the clip before, so it can cut into a loop: A is 1
    // s long but gives way at 0.3 s.
    TrackEntry* b = state.addAnimation(0, &clips.b, false, 0.3f);  // 0.3 s after A started
    for (int i = 0; i < 2; ++i) state.update(0.1);
    EXPECT_NE(state.getCurrent(0), b);
    // Three double steps of 0.1 add up to slightly less than 0.3f, which is about 0.30000001. The
    // switch therefore needs a small tolerance; an exact comparison would make it one step late.
    state.update(0.1);
    EXPECT_EQ(state.getCurrent(0), b);

    // On an empty track an added clip is current at once and waits out its delay.
    TrackEntry* c = state.addAnimation(2, &clips.c, false, 0.2f);
    EXPECT_EQ(state.getCurrent(2), c);
    state.update(0.1);
    // While the delay runs, the track time stays at 0.
    EXPECT_EQ(c->getTrackTime(), 0);
    // 0.25 s in all, less the delay of 0.2 s, leaves 0.05 s of playing time.
    state.update(0.15);
    EXPECT_NEAR(c->getTrackTime(), 0.05, 1e-6);
}

TEST(MediaTracks, ClearingAndUnknownClips) {
    Clips clips;
    AnimationState state;
    state.setAnimation(0, &clips.a, true);
    state.setAnimation(1, &clips.b, true);
    state.addAnimation(1, &clips.c, true, 0);
    // Removes the playing clip together with the one queued behind it, and leaves track 0 alone.
    state.clearTrack(1);
    EXPECT_EQ(state.getCurrent(1), nullptr);
    EXPECT_NE(state.getCurrent(0), nullptr);
    state.clearTrack(7);  // never used: nothing happens
    state.clearTracks();
    EXPECT_EQ(state.getCurrent(0), nullptr);
    EXPECT_TRUE(state.empty());
    // Track numbers outside the used range, negative ones included, give null.
    EXPECT_EQ(state.getCurrent(-1), nullptr);

    // A null clip is refused with a null entry, and the track stays empty. Looking up a clip by a
    // wrong name can therefore be passed straight on.
    EXPECT_EQ(state.setAnimation(0, nullptr, true), nullptr);
    EXPECT_EQ(state.addAnimation(0, nullptr, true, 0), nullptr);
    EXPECT_EQ(state.getCurrent(0), nullptr);
}

TEST(MediaTracks, HigherTracksPoseOverLowerOnes) {
    SkeletonData data = walker();
    SkeletonPose pose;
    pose.reset(&data);
    AnimationState state;
    // Idle turns a bone and Fade changes a slot's colour, so the two do not overwrite each other
    // and both must show in the one pose.
    state.setAnimation(0, data.findAnimation("Idle"), true);
    state.setAnimation(1, data.findAnimation("Fade"), false);
    state.update(0.25);
    state.apply(pose);
    EXPECT_FLOAT_EQ(pose.bones()[1].rotation, 5);
    // Fade is 0.25 s into its 0.4 s: 1 - 0.25 / 0.4 = 0.375.
    EXPECT_NEAR(pose.findSlot("Apple")->color.a, 0.375f, 1e-6);
    // A loop that came round exactly shows its first pose.
    state.update(0.75);
    state.apply(pose);
    EXPECT_NEAR(pose.bones()[1].rotation, 0, 1e-4);
}
