// Skeletons, particle systems, labels and progress bars as nodes of a running scene.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProgressTimer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// Root of the media fixtures, put together from a path macro that the build has to define. The
// std::string wrapper lets + join the two pieces.
const std::string kFixtures = std::string(HARROWMERE_TEST_FIXTURES) + "/media";

// A runtime with a running scene and the media fixtures on the search path.
class MediaNodes : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the runtime, scene and captured lines
    // start afresh every time. The trace sink goes in first, so lines traced while the scene
    // starts are captured too.
    void SetUp() override {
        rt.trace.setSink([this](double, const std::string& line) { lines.push_back(line); });
        // The tests name their files without a folder, so both fixture folders have to be on the
        // search path.
        rt.files.setSearchPaths({kFixtures + "/skeletons/", kFixtures + "/particles/"});
        scene = Scene::create();
        rt.director.runWithScene(scene);
        // One frame passes here with the scene running. The frames a test counts for itself come
        // after this one.
        rt.stepFrame();
    }
    // Steps whole frames. The tests count 60 frames to the second, so frames(18) is 0.3 s and
    // frames(30) is 0.5 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.stepFrame();
    }
    // Looks for a captured line that holds both "log" and the wanted part. Lines pile up for the
    // whole test, so an earlier message also satisfies a later check. Quotes inside a message
    // arrive escaped, which is why callers search for a backslash before the quote.
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find("log") != std::string::npos && l.find(part) != std::string::npos) return true;
        return false;
    }
    // Compares within 1e-3 to allow for float rounding in the transforms. EXPECT rather than
    // ASSERT lets all four numbers be reported after one mismatch. A failure is reported at a line
    // in here, not at the caller's.
    static void expectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.origin.x, x, 1e-3);
        EXPECT_NEAR(r.origin.y, y, 1e-3);
        EXPECT_NEAR(r.size.width, w, 1e-3);
        EXPECT_NEAR(r.size.height, h, 1e-3);
    }

    Runtime rt;
    Scene* scene = nullptr;
    // Trace lines in order of arrival, filled by the sink set in SetUp and read by logged().
    std::vector<std::string> lines;
};

}  // namespace

// --- skeletons ---

TEST_F(MediaNodes, SkeletonListsItsClipsAndPlaysThemInTheScene) {
    auto* boy = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas", 1.0f);
    ASSERT_NE(boy, nullptr);
    scene->addChild(boy);
    std::vector<ClipInfo> clips = boy->getAnimations();
    // Stops the test before clips[1] is read if the count is wrong. Clips come in file order:
    // Idle, Walk, Fade, Jump.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[1].name, "Walk");
    EXPECT_FLOAT_EQ(clips[1].duration, 1.25f);

    // "Fire" once with "Cry" queued: here Jump (0.3 s) then Idle looping.
    TrackEntry* jump = boy->setAnimation(1, "Jump", false);
    ASSERT_NE(jump, nullptr);
    TrackEntry* idle = boy->addAnimation(1, "Idle", true);
    ASSERT_NE(idle, nullptr);
    // The queued clip hangs off the current entry and is not current itself until Jump ends.
    EXPECT_EQ(boy->getCurrent(1)->getNext(), idle);
    // 17 frames are 0.283 s, just short of Jump's 0.3 s. The next frame reaches 0.3 s and brings
    // in Idle, so the pair of checks pins the switch to one exact frame.
    frames(17);
    EXPECT_EQ(boy->getCurrent(1), jump);
    frames(1);
    EXPECT_EQ(boy->getCurrent(1), idle);
    // Idle has moved from the queue to current, so nothing may be left waiting behind it.
    EXPECT_EQ(boy->getCurrent(1)->getNext(), nullptr);
    // Tracks are independent: playing on track 1 leaves track 0 without an entry.
    EXPECT_EQ(boy->getCurrent(0), nullptr);
}

TEST_F(MediaNodes, SkeletonClipsAdvanceWhileHiddenOrAtScaleZero) {
    auto* hidden = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas");
    auto* squeezed = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas");
    // Two ways for a node to show nothing. Neither may stop its clips, or a queue would be stuck
    // when the node appears again.
    hidden->setVisible(false);
    squeezed->setScale(0);
    scene->addChild(hidden);
    scene->addChild(squeezed);
    for (auto* s : {hidden, squeezed}) {
        s->setAnimation(1, "Fade", false);
        s->addAnimation(1, "Idle", false);
    }
    // Fade ends after 24 frames, so 30 frames leave Idle about 0.1 s into its own 1 s.
    frames(30);  // Fade is 0.4 s
    for (auto* s : {hidden, squeezed}) {
        ASSERT_NE(s->getCurrent(1), nullptr);
        EXPECT_EQ(s->getCurrent(1)->getAnimationName(), "Idle");
    }
}

TEST_F(MediaNodes, AFinishedSkeletonClipHoldsItsLastPose) {
    auto* boy = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas");
    scene->addChild(boy);
    TrackEntry* fade = boy->setAnimation(0, "Fade", false);
    // 120 frames are 2 s, five times the length of Fade. The entry must still be the same pointer,
    // not a restarted or cleared one.
    frames(120);
    EXPECT_EQ(boy->getCurrent(0), fade);
    // Slot 2 is the apple. Fade takes its alpha from 1 to 0, and the 0 has to remain after the
    // clip is over.
    EXPECT_FLOAT_EQ(boy->getPose().slots()[2].color.a, 0);
}

TEST_F(MediaNodes, SkeletonBoundingBoxIsThePosedAttachmentsInParentSpace) {
    auto* boy = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas");
    scene->addChild(boy);
    boy->setPosition(100, 50);
    boy->setScale(0.5f);
    // Scale first, then position: the left edge is 100 - 20 * 0.5 = 90, the width 90 * 0.5 = 45
    // and the height 100 * 0.5 = 50.
    expectRect(boy->getBoundingBox(), 90, 50, 45, 50);  // attachments span (-20, 0)-(70, 100)

    // Mirrored, as characters facing left are.
    boy->setScale(-0.5f, 0.5f);
    // Mirroring swaps the edges: the old right edge gives the new left one, 100 - 70 * 0.5 = 65.
    // The width must still come out positive.
    expectRect(boy->getBoundingBox(), 65, 50, 45, 50);

    // A transparent slot still counts; the pose counts as it is now.
    boy->setScale(1);
    boy->findSlot("Apple")->color.a = 0;
    boy->setAnimation(0, "Jump", false);
    // 20 frames go past Jump's 0.3 s, where the skeleton is doubled. The span becomes (-40,
    // 0)-(140, 200), which at position (100, 50) starts at x 60 and is 180 wide.
    frames(20);
    expectRect(boy->getBoundingBox(), 60, 50, 180, 200);
}

TEST_F(MediaNodes, UnknownClipsAndSlotsAreLoggedAndChangeNothing) {
    auto* boy = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas");
    scene->addChild(boy);
    TrackEntry* idle = boy->setAnimation(1, "Idle", true);
    // An unknown name returns null and must not disturb the track: the checks below find Idle
    // still current and nothing queued behind it.
    EXPECT_EQ(boy->setAnimation(1, "Dance", true), nullptr);
    EXPECT_TRUE(logged("no clip \\\"Dance\\\""));
    EXPECT_EQ(boy->addAnimation(1, "Dance", false), nullptr);
    EXPECT_EQ(boy->getCurrent(1), idle);
    EXPECT_EQ(idle->getNext(), nullptr);
    EXPECT_EQ(boy->findSlot("Hat"), nullptr);
    EXPECT_TRUE(logged("no slot \\\"Hat\\\""));
}

TEST_F(MediaNodes, UnreadableSkeletonFilesGiveAnEmptyWorkingNode) {
    // One file is cut off and the other cannot be found. The atlas is good in both rounds, so the
    // skeleton file alone causes the failure.
    for (const char* json : {"Truncated.json", "Missing.json"}) {
        auto* empty = SkeletonAnimation::createWithJsonFile(json, "Walker.atlas");
        // Callers get a node even when loading fails, so they can add and position it without a
        // null check.
        ASSERT_NE(empty, nullptr) << json;
        EXPECT_TRUE(logged(json)) << json;
        scene->addChild(empty);
        empty->setPosition(10, 20);
        EXPECT_TRUE(empty->isEmpty());
        EXPECT_TRUE(empty->getAnimations().empty());
        EXPECT_EQ(empty->setAnimation(1, "Idle", true), nullptr);
        // With no attachments the box shrinks to a point at the node's position.
        expectRect(empty->getBoundingBox(), 10, 20, 0, 0);
        // Stepping and drawing must also work with no skeleton data behind the node.
        frames(3);
        DrawList list;
        buildDrawList(empty, list);
        EXPECT_EQ(list.size(), 0u);
    }
}

TEST_F(MediaNodes, SkeletonDrawsEachAttachmentWithPlaceholdersForMissingPictures) {
    auto* boy = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas");
    scene->addChild(boy);
    boy->findSlot("Arm")->color.a = 0;
    DrawList list;
    buildDrawList(boy, list);
    // Quads follow slot order: body, arm, apple. The arm keeps its quad at alpha 0, so the count
    // stays three and the apple stays at index 2.
    ASSERT_EQ(list.size(), 3u);
    ASSERT_NE(list.quads()[2].texture, nullptr);
    EXPECT_EQ(list.quads()[0].texture->getName(), "body");
    // The texture goes by the attachment's path, "fruit/apple", not by its name in the skin,
    // "apple".
    EXPECT_EQ(list.quads()[2].texture->getName(), "fruit/apple");
    EXPECT_EQ(list.quads()[1].color.a, 0);    // hidden slot: drawn fully transparent
    EXPECT_EQ(list.quads()[2].color.a, 128);  // the slot's own colour
}

// --- particles ---

TEST_F(MediaNodes, AHalfSecondParticleFileStopsAndStaysInTheTreeEmpty) {
    auto* burst = ParticleSystemQuad::create("HalfSecondBurst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isActive());  // from the moment it is made
    scene->addChild(burst);
    // 15 frames are 0.25 s, halfway through the emission time.
    frames(15);
    EXPECT_GT(burst->getParticleCount(), 0u);
    DrawList list;
    buildDrawList(burst, list);
    // One quad for each living particle.
    EXPECT_EQ(list.size(), burst->getParticleCount());
    // 31 frames in all, one more than the 30 that make up the half second.
    frames(16);
    EXPECT_FALSE(burst->isActive());
    // A further second outlasts the longest particle life of 0.8 s, so the system must be empty
    // yet still a child of the scene.
    frames(60);
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), scene);

    burst->resetSystem();  // from its beginning
    EXPECT_TRUE(burst->isActive());
    burst->setVisible(false);
    // At 100 particles a second, 5 frames are enough for about 8.
    frames(5);
    EXPECT_GT(burst->getParticleCount(), 0u);  // hidden systems keep stepping
    burst->stopSystem();
    EXPECT_FALSE(burst->isActive());
}

TEST_F(MediaNodes, ParticlesNeverDrawOnTheGamesRandomSource) {
    // An untouched generator to compare with. It matches the runtime's own only while nobody has
    // drawn a value from that one.
    Random fresh;
    auto* burst = ParticleSystemQuad::create("HalfSecondBurst.plist");
    scene->addChild(burst);
    frames(30);
    // Without living particles the comparison below would prove nothing, because no random values
    // would have been needed.
    ASSERT_GT(burst->getParticleCount(), 0u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rt.random.next(), fresh.next());
}

TEST_F(MediaNodes, UnusableParticleFilesGiveAnEmptyInactiveSystem) {
    // A file that does not parse, one that parses but lacks maxParticles, and one that cannot be
    // found.
    for (const char* file : {"Broken.plist", "NoParticles.plist", "Missing.plist"}) {
        auto* none = ParticleSystemQuad::create(file);
        ASSERT_NE(none, nullptr) << file;
        EXPECT_TRUE(logged(file)) << file;
        scene->addChild(none);
        EXPECT_FALSE(none->isActive());
        // A reset starts a usable system again, but must not bring one without a definition to
        // life.
        none->resetSystem();
        frames(10);
        EXPECT_EQ(none->getParticleCount(), 0u) << file;
    }
}

// --- labels ---

TEST_F(MediaNodes, LabelSizeFollowsTheTextAndWrapsAtItsWidth) {
    auto* label = Label::createWithSystemFont("Hi", "Arial", 17);
    ASSERT_NE(label, nullptr);
    // "Arial" resolves to Liberation Sans here, so this test needs that font on the machine.
    EXPECT_NE(label->getFontPath().find("LiberationSans-Regular"), std::string::npos);
    // Kept as the one-line baseline at size 17. The height checks below compare with it.
    Size small = label->getContentSize();
    EXPECT_GT(small.width, 0);
    label->setString("Hi there, friends of the road");
    EXPECT_GT(label->getContentSize().width, small.width * 4);
    // With no width set the text stays on one line however long it gets, so the height must not
    // change.
    EXPECT_EQ(label->getContentSize().height, small.height);

    const std::string notice = "* Please get your emergency number verified by the local authority.";
    // Width 200 with height 0: the width is fixed, while the height follows the number of wrapped
    // lines.
    auto* wrapped =
        Label::createWithSystemFont(notice, "arial", 17, Size(200, 0), TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(wrapped->getContentSize().width, 200);
    EXPECT_GE(wrapped->getLineCount(), 3u);
    EXPECT_GE(wrapped->getContentSize().height, small.height * 3);
    // New dimensions must lay the existing text out again, without another setString.
    wrapped->setDimensions(500, 0);
    EXPECT_LT(wrapped->getLineCount(), 3u);

    auto* boxed =
        Label::createWithSystemFont("Hi", "arial", 17, Size(300, 80), TextHAlignment::CENTER, TextVAlignment::CENTER);
    // With both dimensions given, the box decides the size and the text does not.
    EXPECT_EQ(boxed->getContentSize(), Size(300, 80));
}

TEST_F(MediaNodes, LabelDrawsOneTintedQuadOfItsText) {
    auto* label = Label::createWithSystemFont("Hello", "arial", 20);
    label->setTextColor(Color4B(21, 15, 0, 255));
    label->setPosition(100, 100);
    scene->addChild(label);
    DrawList list;
    buildDrawList(label, list);
    ASSERT_EQ(list.size(), 1u);
    const Quad& q = list.quads()[0];
    ASSERT_NE(q.texture, nullptr);
    // The text is rendered at one texture pixel per unit of content size.
    EXPECT_EQ(q.texture->pixelWidth(), static_cast<int>(label->getContentSize().width));
    // The text colour is carried by the quad as a tint.
    EXPECT_EQ(q.color.r, 21);
    EXPECT_EQ(q.color.g, 15);
    bool ink = false;
    // Starts at 3 and steps by 4 to read the fourth byte of each pixel. One value above 0 proves
    // that glyphs were drawn into the texture.
    for (size_t i = 3; i < q.texture->getPixels().size(); i += 4) ink = ink || q.texture->getPixels()[i] > 0;
    EXPECT_TRUE(ink);
}

TEST_F(MediaNodes, LabelFontsComeFromTheAssetFontsFolderFirst) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "hm-media-fonts";
    std::filesystem::create_directories(folder / "fonts");
    // A monospaced font is stored under the name arial.ttf, so the label's width shows which file
    // was used. Overwriting lets the test run again over a folder left behind. copy_file throws if
    // the source font is not installed.
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
                               folder / "fonts" / "arial.ttf", std::filesystem::copy_options::overwrite_existing);
    // Replaces the fixture folders from SetUp rather than adding to them.
    rt.files.setSearchPaths({folder.string() + "/"});
    auto* mono = Label::createWithSystemFont("iiii", "arial", 20);
    EXPECT_NE(mono->getFontPath().find("fonts/arial.ttf"), std::string::npos);
    // 4 letters * 0.6 * size 20 = 48. In a proportional face "iiii" would be far narrower.
    EXPECT_NEAR(mono->getContentSize().width, 4 * 12, 1);  // a monospaced face: 0.6 em each
    std::filesystem::remove_all(folder);
}

TEST_F(MediaNodes, MissingFontsAreLoggedAndSizesEstimated) {
    auto* label = Label::createWithSystemFont("abcd", "NoSuchFont", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(logged("NoSuchFont"));
    EXPECT_EQ(label->getFontPath(), "");
    // The estimate is 11 per character, 0.55 of the font size: 4 * 11 = 44.
    EXPECT_NEAR(label->getContentSize().width, 44, 1);
    EXPECT_GT(label->getContentSize().height, 20);
}

// --- progress bars ---

TEST_F(MediaNodes, ProgressBarShowsThePartItsParametersSay) {
    // On each axis the shown size is 1 - rate * (1 - percent / 100), and the origin is midpoint *
    // (1 - size). For midpoint y 1, rate y 1 and 25 percent the height is 0.25 and the bottom edge
    // 0.75. A rate of 0 keeps that axis at full size.
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect shown;  // fractions of the picture, y up
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}, 50, Rect(0.5f, 0.5f, 0.5f, 0.5f)},  // out of the top-right corner
        {{0, 1}, {0, 1}, 25, Rect(0, 0.75f, 1, 0.25f)},      // from the top edge down
        {{0, 0}, {1, 0}, 40, Rect(0, 0, 0.4f, 1)},           // left to right
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(0.25f, 0.25f, 0.5f, 0.5f)},
        {{1, 1}, {1, 1}, 0, Rect(1, 1, 0, 0)},
        {{1, 1}, {1, 1}, 100, Rect(0, 0, 1, 1)},
        {{0, 0}, {1, 0}, 140, Rect(0, 0, 1, 1)},  // clamped
    };
    auto* bar = ProgressTimer::create(Sprite::create("line.png"));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::BAR);
    // One bar serves all the cases, so each case sets all three values and nothing carries over
    // from the one before.
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        expectRect(bar->getBarFraction(), c.shown.origin.x, c.shown.origin.y, c.shown.size.width, c.shown.size.height);
    }
}

TEST_F(MediaNodes, ProgressBarDrawsItsCroppedPicture) {
    auto* sprite = Sprite::create("line.png");  // a 64 by 64 placeholder
    auto* bar = ProgressTimer::create(sprite);
    // The timer takes its size from the sprite it is given.
    EXPECT_EQ(bar->getContentSize(), sprite->getContentSize());
    bar->setMidpoint({1, 1});
    bar->setBarChangeRate({1, 1});
    bar->setPercentage(0);
    scene->addChild(bar);
    DrawList list;
    buildDrawList(bar, list);
    EXPECT_EQ(list.size(), 0u);  // nothing shows at 0

    bar->setPercentage(50);
    buildDrawList(bar, list);
    ASSERT_EQ(list.size(), 1u);
    const Quad& q = list.quads()[0];
    // The sprite's texture is used as it is; cropping happens through the corners and the uv
    // values.
    EXPECT_EQ(q.texture, sprite->getTexture());
    // Bottom-left corner of the shown part: the picture's centre, uv (0.5, 0.5).
    EXPECT_NEAR(q.uv[0].x, 0.5f, 1e-6);
    // v runs downwards from the top row, while the corners have y up. The centre is 0.5 either
    // way, but the top edge below is v 0.
    EXPECT_NEAR(q.uv[0].y, 0.5f, 1e-6);
    EXPECT_NEAR(q.uv[2].x, 1, 1e-6);  // top-right: the texture's top row
    EXPECT_NEAR(q.uv[2].y, 0, 1e-6);
    // Half of the 64 wide picture, so 32.
    EXPECT_NEAR(q.corners[2].x - q.corners[0].x, sprite->getContentSize().width / 2, 1e-3);
}

TEST_F(MediaNodes, ProgressActionsMoveThePercentage) {
    auto* stroke = ProgressTimer::create(Sprite::create("line.png"));
    scene->addChild(stroke);
    stroke->setPercentage(10);
    stroke->runAction(ProgressTo::create(1.0, 100));
    // Half of the 1 s action: 10 + (100 - 10) * 0.5 = 55. ProgressTo starts from the percentage
    // the bar has at that time.
    frames(30);
    EXPECT_NEAR(stroke->getPercentage(), 55, 0.5);
    frames(30);
    EXPECT_FLOAT_EQ(stroke->getPercentage(), 100);

    // Starts at 20 although the bar stands at 100. After 15 of its 30 frames it is at 20 + 60 *
    // 0.5 = 50.
    stroke->runAction(ProgressFromTo::create(0.5, 20, 80));
    frames(15);
    EXPECT_NEAR(stroke->getPercentage(), 50, 0.5);
    frames(15);
    EXPECT_FLOAT_EQ(stroke->getPercentage(), 80);

    // On a node that is not a bar it does nothing at all.
    auto* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.1, 50));
    // Runs past the action's 0.1 s. There is nothing to compare: the steps just have to complete.
    frames(10);
}

TEST_F(MediaNodes, RadialProgressSweepsClockwiseFromTwelve) {
    auto* dial = ProgressTimer::create(Sprite::create("line.png"));
    dial->setType(ProgressTimer::Type::RADIAL);
    // Adds up triangle areas, three points to a triangle, as half the cross product of two edges.
    // fabs makes the winding order irrelevant. Writing the bound as i + 2 < size keeps an empty
    // list from wrapping the unsigned size below zero.
    auto area = [](const std::vector<Vec2>& t) {
        float a = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            a += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                           (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
                 2;
        return a;
    };
    dial->setPercentage(25);
    std::vector<Vec2> quarter = dial->getRadialTriangles();
    // The points are fractions of the picture, whose whole area is 1. A quarter turn from the
    // centre covers one quadrant, 0.25.
    EXPECT_NEAR(area(quarter), 0.25f, 1e-4);
    for (const Vec2& p : quarter) EXPECT_GE(p.x, 0.5f - 1e-5);  // the right half: clockwise
    dial->setReverseDirection(true);
    // The reversed sweep starts from twelve as well but covers the left half. The small margin
    // allows for rounding on the centre line.
    for (const Vec2& p : dial->getRadialTriangles()) EXPECT_LE(p.x, 0.5f + 1e-5);
    dial->setPercentage(100);
    EXPECT_NEAR(area(dial->getRadialTriangles()), 1, 1e-4);
    dial->setPercentage(0);
    EXPECT_TRUE(dial->getRadialTriangles().empty());
}
