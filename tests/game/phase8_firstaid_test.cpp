// The playground-slide lesson's danger road: the fall with the lesson's own
// danger mark, the first-aid pop-up, the four tools (picked, let go short,
// used on the wound), the plus, the closing pop-up and the next button.

#include "tests/game/phase8_support.h"

#include "Classes/Toolkit.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace phase8test {
namespace {

using engine::Vec2;

// Tool 1 is built at kHome1, while tools 2 to 4 are built at kWaiting with scale 0 and are called
// to kHome2 one after another. The tissue of tool 4 also rests at kHome2.
const Vec2 kHome1{535, 485}, kHome2{596, 476}, kWaiting{1200, 352};

// Adds the first-aid road to the playground fixture. Later tools can be reached only by really
// using the earlier ones, so a test of tool 4 also runs steps 1 to 3.
class FirstAid : public Playground {
protected:
    // The moment each step ran, and when the tool after it is at home 2.
    double useTool(int tool) {
        // Tools are numbered from 1 but kRoads from 0, so tool 1 reads kRoads[0]. Passing 0 would
        // read before the start of the table.
        const ToolRoad& road = kRoads[tool - 1];
        const double s = drag(road.grab, road.wound);
        // A negative result means that the wound was not reached. GoogleTest's ASSERT macros need
        // a void function, so this one records the failure and hands the value back; a caller that
        // can't go on must check it itself.
        EXPECT_GE(s, 0) << "tool " << tool << " never reached the wound";
        return s;
    }
    // The next tool starts sliding in 1.5 s after step 1 and 2.7 s after the later steps, and the
    // slide takes 0.5 s, which gives 2.0 and 3.2.
    static double nextToolHomeAfter(int tool) { return tool == 1 ? 2.0 : 3.2; }
    // Opens the pop-up and uses tools 1 to `tool - 1`, so that `tool` waits at home.
    void reachTool(int tool) {
        openFirstAid();
        // For tool 3 this uses tool 1, waits until 2.05 s after that step, uses tool 2 and waits
        // until 3.25 s after that one. For tool 1 the loop doesn't run and the pop-up is just
        // opened. The extra 0.05 s keeps the check off the very frame in which the slide ends.
        for (int used = 1; used < tool; ++used) {
            const double s = useTool(used);
            until(s + nextToolHomeAfter(used) + 0.05);
        }
    }
    // Only full opacity counts as shown, so a hand that is still fading in or out reads as hidden.
    bool handShown() const { return lesson->Hint->IndicationHand->getOpacity() == 255; }
};

TEST_F(FirstAid, DangerTapBeforeTheMarkShowsSetsOffTheFall) {
    // Read before the fall, because the later check compares against it to prove that the HUD's
    // own mark was left where it was.
    const Vec2 hudMark = lesson->HUD->DangerMark->getPosition();
    const double t = fallAt(1.5);  // the caution mark is still at scale 0
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    // The lock is an action run on the background, so one running action means that the playground
    // is locked.
    EXPECT_EQ(lesson->Background->getNumberOfRunningActions(), 1u) << "the playground's 3 s lock";

    // The lesson's own mark pulses from 0.1 s; the HUD's stays away.
    float peak = 0;
    // The mark pulses, so its scale at one chosen moment says little; the largest scale over the
    // frames is kept instead. The loop ends at 0.47 s, before the pop-up is built at 0.5 s and the
    // mark is hidden.
    while (now() < t + 0.47) {
        game.frames(1);
        peak = std::max(peak, lesson->DangerMark->getScale());
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_EQ(lesson->DangerMark->getPosition(), Vec2(85, 584));
    EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), hudMark);

    // The fall at 0.2 s.
    EXPECT_NEAR(when(played("view8Boy_Fall.mp3"), from), t + 0.2, 0.02);
    EXPECT_NEAR(when(played("Girl_Animation_1.mp3"), from), t + 0.2, 0.02);
    EXPECT_EQ(clipOn(lesson->Boy), "Fall");
    EXPECT_EQ(clipOn(lesson->Girl), "Animation_1");
    EXPECT_TRUE(lesson->Girl->getCurrent(0)->loop);
    EXPECT_FALSE(lesson->FirstAidOpened);

    // The pop-up is built at 0.5 s, closed.
    until(t + 0.52);
    // This flag was still false just after the fall and turns true when the pop-up is built, well
    // before the pop-up can be seen, since its scale is still 0 here.
    EXPECT_TRUE(lesson->FirstAidOpened);
    EXPECT_FALSE(lesson->DangerMark->isVisible());
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 0);
    EXPECT_EQ(lesson->Tools[1]->getPosition(), kHome1);
    EXPECT_EQ(lesson->Tools[1]->getScale(), 1);
    for (int tool = 2; tool <= 4; ++tool) {
        EXPECT_EQ(lesson->Tools[tool]->getPosition(), kWaiting);
        EXPECT_EQ(lesson->Tools[tool]->getScale(), 0);
    }
    EXPECT_FALSE(lesson->PlusButton->isVisible());
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Sad");
    // The three slots decide which parts of the boy are drawn. This boy shows the wound and hides
    // the slide, while the playground's boy starts the other way round, with slide2 at 1 and
    // Injury at 0.
    EXPECT_EQ(slotAlpha(lesson->FirstAidBoy, "Injury"), 1) << "the wound shows";
    EXPECT_EQ(slotAlpha(lesson->FirstAidBoy, "slide2"), 0);
    EXPECT_EQ(slotAlpha(lesson->FirstAidBoy, "tree3"), 0);

    // At 1.5 s the sad line and the pop-up sound; the boy fades and the pop-up grows until 2.0 s.
    until(t + 1.75);
    EXPECT_NEAR(when(played("Boy_Sad.mp3"), from), t + 1.5, 0.02);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), from), t + 1.5, 0.02);
    // Halfway between 1.5 s and 2.0 s the scale should be 0.5 and the boy's opacity about 128 of
    // 255. At this speed a tolerance of 0.05 in scale allows 0.025 s of drift.
    EXPECT_NEAR(lesson->FirstAidPopup->getScale(), 0.5f, 0.05f);
    EXPECT_NEAR(lesson->Boy->getOpacity(), 128, 10);
    const size_t early = game.mark();
    tap(lesson->Tools[1]->getPosition() + Vec2(50, -50));
    EXPECT_FALSE(game.has(played("Tap button.mp3"), early)) << "no tool is taken while the pop-up grows";

    until(t + 1.98);
    EXPECT_FALSE(handShown());
    until(t + 2.05);
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 1);
    EXPECT_EQ(lesson->Boy->getOpacity(), 0);
    EXPECT_TRUE(handShown());
    // The hand is sliding at this moment, so x gets the wider tolerance of 15, while y may be off
    // by 5.
    EXPECT_NEAR(lesson->Hint->IndicationHand->getPositionX(), 602, 15) << "from the tools towards the wound";
    EXPECT_NEAR(lesson->Hint->IndicationHand->getPositionY(), 400, 5);

    // The playground is closed for good.
    until(t + 3.1);
    const size_t closed = game.mark();
    for (const Vec2& p : {at::puppy, at::girl, at::bigTreeTop, at::dangerArea}) tap(p);
    EXPECT_FALSE(game.has("sound.play", closed));
}

TEST_F(FirstAid, ToolsAreCalledInOnlyInTheirOrder) {
    openFirstAid();
    const size_t mark = game.mark();
    // The point is 24 above home 2, where a tool standing at home would be touched; tool 2 comes
    // there only after step 1.
    tap(Vec2(596, 500));  // home 2, above tool 1: tools 2 to 4 wait elsewhere at scale 0
    EXPECT_FALSE(game.has(played("Tap button.mp3"), mark));
    EXPECT_EQ(lesson->SelectedTool, 0);
}

// Every tool as a table: picked up, let go short and sent home with the hand
// shown again, then taken to the wound, its step's sounds at their moments.
struct Timed {
    const char* file;
    double at;  // from the step
};
// One row of the table below. Zero in lock or hand and null in line switch the matching checks off
// or turn them round, so a new row must fill in these fields with care.
struct ToolCase {
    int tool;
    const char* line;  // spoken at the first pick-up, or null
    Vec2 home;
    double lock;  // input off after the step (0: none)
    double hand;  // the sliding hand shows again this long after the step (0: not again)
    // The same file may stand here more than once with different times, as the two water drops of
    // tool 1 do at 0.1 and 0.67 s.
    std::vector<Timed> sounds;
};

class Tools : public FirstAid, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(Tools, PickedLetGoShortThenUsedOnTheWound) {
    const ToolCase& c = GetParam();
    const ToolRoad& road = kRoads[c.tool - 1];
    reachTool(c.tool);
    engine::Sprite* tool = lesson->Tools[c.tool];
    // The rest of the test measures from home, so it stops here if the earlier steps did not bring
    // the tool there.
    ASSERT_EQ(tool->getPosition(), c.home);

    // Picked up.
    size_t mark = game.mark();
    down(road.grab);
    EXPECT_NEAR(when(played("Tap button.mp3"), mark), now(), 0.02);
    EXPECT_EQ(lesson->SelectedTool, c.tool);
    EXPECT_EQ(tool->getLocalZOrder(), 5);
    EXPECT_FALSE(lesson->HUD->MenuButton->isVisible());
    EXPECT_FALSE(handShown());
    if (c.line)
        EXPECT_TRUE(game.has(played(c.line), mark));
    else
        EXPECT_FALSE(game.has("sound.play \"W", mark) || game.has("sound.play \"Y", mark));
    // Tool 1 changes its picture while it is held, and the check after the release expects the
    // first picture back.
    if (c.tool == 1) {
        EXPECT_EQ(tool->getPictureName(), "Tool1Use.png");
    }

    // Let go short of the wound.
    game.frames(1);
    // The finger goes in ten equal steps with a frame after each, so at i = 5 it is halfway.
    // Dividing by 10.0f matters: an integer division would give 0 up to the last step and make the
    // move one jump.
    for (int i = 1; i <= 10; ++i) {
        move(road.grab + (road.shortOf - road.grab) * (i / 10.0f));
        game.frames(1);
    }
    // With tool 4 the tissue follows the finger and not the box, so the tissue's position is
    // compared for that tool.
    EXPECT_NE(c.tool == 4 ? lesson->Tissue->getPosition() : tool->getPosition(), c.home) << "it followed the finger";
    // A fresh mark is needed because the steps of earlier tools have already logged Tool Exit.mp3,
    // and the search must find the one of this release.
    mark = game.mark();
    up(road.shortOf);
    const double letGo = now();
    EXPECT_NEAR(when(played("Tool Exit.mp3"), mark), letGo, 0.02);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(lesson->HUD->MenuButton->isVisible());
    EXPECT_EQ(lesson->SelectedTool, 0);
    // The release locks input for 0.2 s and the tool travels home in that time. Checking at 0.22 s
    // catches both a lock that lasts too long and a tool that is late.
    until(letGo + 0.22);
    EXPECT_TRUE(inputOn()) << "a 0.2 s lock";
    EXPECT_EQ(tool->getPosition(), c.home);
    EXPECT_EQ(tool->getLocalZOrder(), 2) << "home at order 2, not the 3 it was built with";
    if (c.tool == 1) {
        EXPECT_EQ(tool->getPictureName(), "Tool1.png");
    }
    if (c.tool == 4) {
        EXPECT_EQ(lesson->Tissue->getPosition(), kHome2);
    }
    // The two checks at 0.45 and 0.55 s pin the hand's return to about 0.5 s after the release.
    until(letGo + 0.45);
    EXPECT_FALSE(handShown());
    until(letGo + 0.55);
    EXPECT_TRUE(handShown()) << "the sliding hand shows the way again";
    // Letting go short must not count as a step, so the counter still stands at the number of
    // tools used before this one.
    EXPECT_EQ(lesson->StepsDone, c.tool - 1);

    // Taken to the wound.
    mark = game.mark();
    const double s = useTool(c.tool);
    ASSERT_GE(s, 0);
    EXPECT_EQ(lesson->StepsDone, c.tool);
    EXPECT_EQ(lesson->SelectedTool, 0);
    if (c.line) {
        // This search starts at from and not at mark, so it covers both pick-ups; a line repeated
        // at the second one would make the count 2.
        EXPECT_EQ(game.grep(played(c.line), from).size(), 1u) << "each line is spoken once";
    }
    // Tools 1 to 3 switch input off in the same step, while tool 4 has lock 0 and leaves it on, so
    // that the plus can be tapped at once.
    EXPECT_EQ(inputOn(), c.lock == 0);
    EXPECT_TRUE(lesson->HUD->MenuButton->isVisible()) << "the menu button is back once the tool is used";
    if (c.hand > 0) {
        until(s + c.hand - 0.05);
        EXPECT_FALSE(handShown());
        until(s + c.hand + 0.05);
        EXPECT_TRUE(handShown()) << "the hand shows the way to the next tool";
    }
    // By 3.3 s the latest moments in the table are over: the last sound and the end of the lock at
    // 2.7 s, the hand at 3.0 s and the next tool's arrival at 3.2 s.
    until(s + 3.3);
    if (c.hand == 0) {
        EXPECT_FALSE(handShown()) << "no hand after the last tool";
    }
    // The check must stop the test on an empty list, because back() on it would be undefined. The
    // last child is taken as the newest burst, since earlier steps may have left theirs in the
    // layer.
    ASSERT_GT(lesson->Particles->getChildrenCount(), 0u);
    EXPECT_EQ(lesson->Particles->getChildren().back()->getPosition(), Vec2(354, 510))
        << "the step's burst by the wound";
    for (const Timed& sound : c.sounds) {
        SCOPED_TRACE(sound.file);
        bool found = false;
        // A file can be played several times in one step, so one play within 0.025 s of the
        // expected moment is enough. For tool 1's second drop, due at s + 0.67, the play at s +
        // 0.1 is passed over.
        for (double at : timesOf(played(sound.file), mark)) found |= std::abs(at - (s + sound.at)) < 0.025;
        EXPECT_TRUE(found) << "expected at " << sound.at;
    }
    if (c.lock > 0) {
        const double on = when("input on", mark);
        EXPECT_NEAR(on, s + c.lock, 0.025);
    }
    EXPECT_EQ(tool->getScale(), 0) << "a used tool shrinks away";
    // There is no fifth tool, so this guard keeps the index within tools 1 to 4. The next tool
    // rests at scale 0.8, unlike tool 1, which is built at scale 1.
    if (c.tool < 4) {
        EXPECT_EQ(lesson->Tools[c.tool + 1]->getPosition(), kHome2);
        EXPECT_FLOAT_EQ(lesson->Tools[c.tool + 1]->getScale(), 0.8f);
    }
}

// In the first three rows the end of the lock, the next tool's entry sound and the burst's sound
// share one moment: 1.5 s for tool 1 and 2.7 s for tools 2 and 3. Changing one of these times in
// the lesson means changing all three here. Tool 4 calls no further tool, so its burst and the
// plus come at 0.0.
INSTANTIATE_TEST_SUITE_P(
    FourSteps, Tools,
    ::testing::Values(ToolCase{1,
                               "Yous hould always wash your wounds with water.mp3",
                               kHome1,
                               1.5,
                               2.0,
                               {{"water drop.mp3", 0.1},
                                {"water drop.mp3", 0.67},
                                {"Tool Exit.mp3", 1.0},
                                {"Tool Entry.mp3", 1.5},
                                {"Tool Complate Particle.mp3", 1.5}}},
                      ToolCase{2,
                               "Whenever you are wounded use the first aid kit.mp3",
                               kHome2,
                               2.7,
                               3.0,
                               {{"Boy_Pain.mp3", 0.25},
                                {"water drop.mp3", 0.25},
                                {"water drop.mp3", 0.97},
                                {"Tool Exit.mp3", 2.0},
                                {"Tool Entry.mp3", 2.7},
                                {"Tool Complate Particle.mp3", 2.7}}},
                      ToolCase{3,
                               nullptr,
                               kHome2,
                               2.7,
                               3.0,
                               {{"Boy_Pain.mp3", 0.25},
                                {"water drop.mp3", 0.25},
                                {"water drop.mp3", 0.97},
                                {"Tool Exit.mp3", 2.0},
                                {"Tool Entry.mp3", 2.7},
                                {"Tool Complate Particle.mp3", 2.7}}},
                      ToolCase{
                          4,
                          nullptr,
                          kHome2,
                          0,
                          0,
                          {{"Tool Complate Particle.mp3", 0.0}, {"Plus Sign Entry.mp3", 0.0}, {"Tool Exit.mp3", 1.8}}}),
    [](const ::testing::TestParamInfo<ToolCase>& testCase) { return "Tool" + std::to_string(testCase.param.tool); });

TEST_F(FirstAid, WaterRunsFromToolOneOntoTheWound) {
    reachTool(1);
    const double s = useTool(1);
    // Once used, the tool leaves the finger and is set at a fixed spot from which its water falls.
    // Two drops are visible at once and the third is still hidden.
    EXPECT_EQ(lesson->Tools[1]->getPosition(), Vec2(330, 544));
    EXPECT_TRUE(lesson->WaterDrops[1]->isVisible());
    EXPECT_TRUE(lesson->WaterDrops[2]->isVisible());
    EXPECT_FALSE(lesson->WaterDrops[3]->isVisible());
    until(s + 0.3);
    EXPECT_GT(lesson->WaterFlash->getScale(), 0.5f);
    until(s + 1.15);
    EXPECT_EQ(lesson->WaterDrops[1]->getOpacity(), 0) << "the drops fade after 1 s";
}

TEST_F(FirstAid, FoamAndAntisepticTipTheirBottles) {
    reachTool(2);
    double s = useTool(2);
    EXPECT_EQ(lesson->Tool2Used, 1);
    // The burst is built inactive and starts with this step. It is first set low by the wound and
    // is found at a second place 1.6 s into the step.
    EXPECT_TRUE(lesson->BubbleBurst->isActive());
    EXPECT_EQ(lesson->BubbleBurst->getPosition(), Vec2(327, 510));
    EXPECT_EQ(lesson->Tools[2]->getPosition(), Vec2(394, 503));
    until(s + 0.55);
    // The tilt is checked at 0.55 s and again at 2.35 s, so both the tipping and the turning back
    // are covered.
    EXPECT_NEAR(lesson->Tools[2]->getRotation(), -20, 0.01);
    EXPECT_NEAR(lesson->Tool2Drop->getScale(), 1.0f, 0.01f) << "its drop runs to the wound";
    until(s + 1.6);
    EXPECT_EQ(lesson->BubbleBurst->getPosition(), Vec2(345, 654));
    until(s + 2.35);
    EXPECT_NEAR(lesson->Tools[2]->getRotation(), 0, 0.01) << "turned back";
    // Tool 3 is home 3.2 s after step 2, so the test must wait this long before it can drag it
    // from there.
    until(s + 3.25);

    s = useTool(3);
    // The cap is hidden by opacity alone and is back at 255 by 2.05 s, so a cap left at 0 would
    // show up at the end of this test.
    EXPECT_EQ(lesson->Tool3Cap->getOpacity(), 0) << "its cap is off while it is used";
    until(s + 0.55);
    EXPECT_NEAR(lesson->Tools[3]->getRotation(), -60, 0.01);
    until(s + 0.85);
    EXPECT_GT(lesson->AntisepticFlash->getScale(), 0.5f);
    until(s + 2.05);
    EXPECT_EQ(lesson->Tool3Cap->getOpacity(), 255);
}

TEST_F(FirstAid, ToolOneKeepsItsLeftEdgeAtThreeHundred) {
    reachTool(1);
    down(kRoads[0].grab);
    game.frames(1);
    // Each row gives a finger position and where the tool must then be. The tool keeps an offset
    // of -150 and +110 from the finger, so x 500 gives 350 and x 400 gives 250; for a finger left
    // of 400, as at 399 and 380, x is 300.
    const struct {
        Vec2 finger;
        Vec2 tool;
    } path[] = {{{500, 200}, {350, 310}}, {{400, 200}, {250, 310}}, {{399, 200}, {300, 310}}, {{380, 200}, {300, 310}}};
    for (const auto& step : path) {
        move(step.finger);
        EXPECT_EQ(lesson->Tools[1]->getPosition(), step.tool) << "finger x " << step.finger.x;
        game.frames(1);
    }
    // The finger is still down and the path has not touched the wound, so no step may have been
    // counted.
    EXPECT_EQ(lesson->StepsDone, 0);
}

// A press on a tool still sliding in to home 2 picks it up at once (with its
// spoken line); the slide stops, so the tool stays in the finger, and let go
// short it goes home as any tool and stays there.
TEST_F(FirstAid, ToolSlidingInIsPickedUpAndSentHomeWhenLetGo) {
    reachTool(1);
    const double s = useTool(1);
    until(s + 1.75);  // input is back; tool 2 slides from 1.5 s to 2.0 s
    engine::Sprite* tool2 = lesson->Tools[2];
    ASSERT_TRUE(inputOn());
    // Shows that the slide is really under way; with the tool already at x 596 the test would
    // prove nothing about a moving tool.
    ASSERT_GT(tool2->getPositionX(), 600) << "on its way";
    const size_t mark = game.mark();
    // The tool is between the waiting place and home 2, so the press goes to its present centre
    // and not to the fixed grab point in kRoads.
    const Vec2 grab = centreOf(tool2);
    down(grab);
    EXPECT_TRUE(game.has(played("Tap button.mp3"), mark));
    EXPECT_TRUE(game.has(played("Whenever you are wounded use the first aid kit.mp3"), mark)) << "said at once";
    EXPECT_EQ(lesson->SelectedTool, 2);
    game.frames(1);
    move(Vec2(450, 400));
    // Three frames give a slide that was left running time to pull the tool away from the finger.
    // Tool 2 is held 110 above the finger, so y 400 gives 510.
    game.frames(3);
    EXPECT_EQ(tool2->getPosition(), Vec2(450, 510)) << "in the finger, not pulled on by its slide";
    up(Vec2(450, 400));
    EXPECT_EQ(lesson->SelectedTool, 0);
    until(now() + 0.25);
    EXPECT_EQ(tool2->getPosition(), kHome2) << "sent home";
    // The slide would have ended at s + 2.0, so looking again at s + 2.5 shows that nothing of it
    // moved the tool after it was sent home.
    until(s + 2.5);
    EXPECT_EQ(tool2->getPosition(), kHome2) << "and left there";

    // Taken again, it does its step.
    EXPECT_GE(useTool(2), 0);
    EXPECT_EQ(lesson->StepsDone, 2);
    // The mark was set before the first press, so the count covers both pick-ups and the line must
    // not be spoken at the second.
    EXPECT_EQ(game.grep(played("Whenever you are wounded use the first aid kit.mp3"), mark).size(), 1u);
}

// The same press carried straight to the wound does the step.
TEST_F(FirstAid, ToolSlidingInCanBeTakenStraightToTheWound) {
    reachTool(1);
    const double s = useTool(1);
    until(s + 1.75);
    ASSERT_TRUE(inputOn());
    EXPECT_GE(drag(centreOf(lesson->Tools[2]), kRoads[1].wound), 0);
    EXPECT_EQ(lesson->StepsDone, 2);
}

// The mended fault: the hidden plus at the pop-up's origin takes no tap.
TEST_F(FirstAid, HiddenPlusAtTheCornerCannotSkipTheFirstAid) {
    openFirstAid();
    const size_t mark = game.mark();
    tap(Vec2(10, 10));  // inside the unplaced button's box, by the window's bottom-left corner
    game.wait(0.3);
    // A plus that has been taken drops to opacity 254, as the closing pop-up's test shows, so 255
    // means that this tap did not reach it.
    EXPECT_EQ(lesson->PlusButton->getOpacity(), 255);
    EXPECT_EQ(lesson->ClosingPopup, nullptr);
    EXPECT_FALSE(game.has(played("cheer.mp3"), mark));
}

TEST_F(FirstAid, HealedBoyCheersAgainEveryFourSeconds) {
    reachTool(4);
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Sad") << "the 4 s check waits for the fourth step";
    const double s = useTool(4);
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Happy");
    EXPECT_EQ(slotAlpha(lesson->FirstAidBoy, "L_Eye_Lesh"), 0);
    EXPECT_EQ(slotAlpha(lesson->FirstAidBoy, "R_Eye_Lesh"), 0);
    EXPECT_FLOAT_EQ(slotAlpha(lesson->FirstAidBoy, "Injury"), 0.5f);
    // The used tissue box ends one below full opacity, the same small change that the plus shows
    // once it is tapped.
    EXPECT_EQ(lesson->Tools[4]->getOpacity(), 254);
    EXPECT_TRUE(lesson->PlusButton->isVisible());
    EXPECT_EQ(lesson->PlusButton->getPosition(), Vec2(890, 665));
    EXPECT_EQ(lesson->Tissue->getPosition(), Vec2(334, 478));

    // A second tap on the used tissue box does nothing.
    const size_t again = game.mark();
    tap(kRoads[3].grab);
    EXPECT_FALSE(game.has(played("Tap button.mp3"), again));

    // The next 4 s tick from the lesson's start turns him to "Happy_EB", then every tick again.
    const double tick = 4.0 * (static_cast<int>(s / 4.0) + 1);
    until(tick - 0.05);
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Happy");
    until(tick + 0.05);
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Happy_EB");
    // Happy is queued behind Happy_EB, so he falls back to it by himself, and the check just
    // before the next tick finds Happy again.
    EXPECT_EQ(queuedOn(lesson->FirstAidBoy), "Happy");
    until(tick + 3.95);
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Happy");
    until(tick + 4.05);
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Happy_EB");

    until(tick + 4.5);
    // The plus swings between about 1.0 and 1.1, so one reading needs a tolerance that covers the
    // whole pulse; the loop below then looks for the peak.
    EXPECT_NEAR(lesson->PlusButton->getScale(), 1.0f, 0.11f);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        peak = std::max(peak, lesson->PlusButton->getScale());
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f) << "the plus pulses";
}

// The closing pop-up: cheering and the rule line run side by side, the next
// button and the lesson's burst come 2 s later.
TEST_F(FirstAid, PlusOpensTheClosingPopupWithCheerAndRule) {
    reachTool(4);
    useTool(4);
    game.wait(0.5);
    const size_t mark = game.mark();
    tap(at::plus);
    // The tap is dated one frame before the present clock, and the times below count from there.
    const double p = now() - kFrame;
    EXPECT_EQ(lesson->PlusButton->getOpacity(), 254);
    until(p + 0.12);
    // The pop-up is made 0.1 s after the tap, so the pointer is still null before that; the test
    // stops here if it was not made.
    ASSERT_NE(lesson->ClosingPopup, nullptr);
    const size_t twice = game.mark();
    tap(at::plus);
    // The last event, the stop of the rule line, is due at p + 0.1 + 4.66 + 1.88 = p + 6.64, so
    // 6.8 s covers the whole sequence.
    until(p + 6.8);
    EXPECT_EQ(game.grep(played("pop up Window open.mp3"), mark).size(), 1u) << "the plus works once";
    (void)twice;

    // The stops are looked up by sound id, because cheer.mp3 is played twice and its file name
    // alone could not tell which play was cut.
    const unsigned cheer = idOf("cheer.mp3", mark);
    const unsigned rule = idOf("Kids should play carefully.mp3", mark);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), mark), p + 0.1, 0.02);
    const std::vector<double> cheers = timesOf(played("cheer.mp3"), mark);
    ASSERT_EQ(cheers.size(), 2u) << "the pop-up's cheer and the burst's";
    EXPECT_NEAR(cheers[0], p + 0.6, 0.02);
    EXPECT_NEAR(cheers[1], p + 2.1, 0.02);
    // The first cheer runs from p + 0.6 to p + 5.21 and the rule starts at p + 4.76, so the two
    // overlap for 0.45 s.
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(cheer), mark), p + 0.6 + 4.61, 0.02);
    EXPECT_NEAR(when(played("Kids should play carefully.mp3"), mark), p + 0.1 + 4.66, 0.02);
    EXPECT_LT(when(played("Kids should play carefully.mp3"), mark),
              when("sound.stop id=" + std::to_string(cheer), mark))
        << "the rule starts while the cheer still plays";
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(rule), mark), p + 0.1 + 4.66 + 1.88, 0.02);
    EXPECT_FALSE(game.has(played("great.mp3"), mark)) << "no praise word in this lesson";
}

TEST_F(FirstAid, ClosingPopupThenNextOpensLessonNine) {
    reachTool(4);
    useTool(4);
    game.wait(0.5);
    tap(at::plus);
    const double p = now() - kFrame;
    until(p + 0.65);
    // The first-aid pop-up is shrunk to 0 rather than merely covered, so its tools and plus no
    // longer lie under the closing pop-up as targets.
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 0) << "tool and plus tests stop";
    EXPECT_EQ(lesson->ClosingPopup->getScale(), 1);
    EXPECT_EQ(lesson->ClosingPopup->getLocalZOrder(), 2);
    EXPECT_EQ(lesson->ClosingBackdrop->getScale(), 1);
    EXPECT_EQ(lesson->ClosingShadow->getPosition(), Vec2(731, 150));
    EXPECT_EQ(lesson->ClosingShadow->getLocalZOrder(), 4);
    EXPECT_EQ(clipOn(lesson->ClosingBoy), "Slide");
    for (const char* slot : {"Injury", "slide2", "tree3"}) EXPECT_EQ(slotAlpha(lesson->ClosingBoy, slot), 0) << slot;
    EXPECT_FALSE(lesson->HUD->NextButton->isVisible());

    until(p + 2.15);
    EXPECT_TRUE(lesson->HUD->NextButton->isVisible());
    EXPECT_EQ(lesson->HUD->NextButton->getPosition(), Vec2(881, 120));

    // The closing boy waves every 4 s, cutting short what still plays alone.
    until(p + 4.05);
    EXPECT_EQ(clipOn(lesson->ClosingBoy), "Slide");
    until(p + 4.15);
    EXPECT_EQ(clipOn(lesson->ClosingBoy), "Idle_After_Hi");
    EXPECT_EQ(queuedOn(lesson->ClosingBoy), "Hi");
    until(p + 8.05);
    EXPECT_EQ(clipOn(lesson->ClosingBoy), "Idle_After_Hi_EB");
    until(p + 8.15);
    EXPECT_EQ(clipOn(lesson->ClosingBoy), "Idle_After_Hi");

    const size_t next = game.mark();
    // The lesson is squeezed sideways, so its own coordinates differ from the window's, and
    // game.tap needs the point in window coordinates.
    const Vec2 w = onWindow(Vec2(881, 120));
    game.tap(w.x, w.y);
    EXPECT_TRUE(game.has("sound.stopAll", next));
    // The transition is looked for after 0.5 s, and a further 0.7 s lets it finish before the
    // screen's name is read.
    game.wait(0.5);
    EXPECT_TRUE(transitionTo("Phase9", next));
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "Phase9");
    EXPECT_EQ(WhichLevel, 9);
}

}  // namespace
}  // namespace phase8test
