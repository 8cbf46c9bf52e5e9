// The custom timed actions: a sound that lasts its step, a picture switch
// after a delay, a restack inside a sequence.
#include "Classes/CustomActions.h"
#include "shell_fixture.h"

using namespace engine;
using shelltest::kFrame;

namespace {

// These tests judge timed actions from two sources: the sprite's state after each whole frame, and
// the trace lines the game writes. A test marks the trace, starts an action, advances the clock
// and then looks at what came after the mark. An action started between frames has already used up
// one kFrame when the first frame ends, so several checks add or subtract one.
class CustomActions : public shelltest::Stage {
protected:
    // The id in the last "sound.play "FILE" ..." line.
    std::string soundId(const std::string& file) {
        // The search covers the whole trace, so the newest play of the file wins. Callers run at
        // least one frame first, since the play line appears only once the step has started.
        std::vector<std::string> plays = game.grep("sound.play \"" + file + "\"");
        if (plays.empty()) return "";
        const std::string& line = plays.back();
        size_t at = line.find("id=");
        // Skips the three characters of "id=" and stops at the next space: in "id=12 loop=0" the
        // space is at + 5, so two characters remain. If the id ends the line, find gives npos and
        // substr clips to the end.
        return line.substr(at + 3, line.find(' ', at) - at - 3);
    }
};

}  // namespace

TEST_F(CustomActions, ASoundStepPlaysAndIsCutWhenItsTimeIsUp) {
    Sprite* node = sprite();
    double calledAt = -1;
    size_t from = game.mark();
    node->runAction(Sequence::create(SoundAction::create("pop up Window open.mp3", 0.39f, 0),
                                     CallFunc::create([&] { calledAt = game.clock(); })));
    game.frames(1);
    // One frame is already spent here, so the check below adds kFrame back. 0.39 s is 23.4 frames,
    // which rounds up to 24.
    const double start = game.clock();
    EXPECT_TRUE(game.has("sound.play \"pop up Window open.mp3\" id=", from));
    EXPECT_TRUE(game.has("loop=0", from));
    std::string id = soundId("pop up Window open.mp3");
    game.wait(0.5);
    // 0.39 s lands on the first frame at or after it: 24 frames.
    EXPECT_NEAR(calledAt - start + kFrame, 24 * kFrame, 1e-6);
    EXPECT_NEAR(game.timeOf("sound.stop id=" + id, from), calledAt, 1e-3);  // the trace has three decimals
}

TEST_F(CustomActions, ALoopingSoundStepPlaysExactlyItsDuration) {
    Sprite* node = sprite();
    size_t from = game.mark();
    node->runAction(SoundAction::create("Car_Door.mp3", 0.91f, 1));
    game.frames(1);
    double played = game.timeOf("sound.play \"Car_Door.mp3\"", from);
    EXPECT_TRUE(game.has("loop=1", from));
    std::string id = soundId("Car_Door.mp3");
    game.wait(1.0);
    double stopped = game.timeOf("sound.stop id=" + id, from);
    ASSERT_GT(stopped, 0);
    // 0.91 s is 54.6 frames and a cut can only land on a whole frame, hence the tolerance of one
    // frame.
    EXPECT_NEAR(stopped - played, 0.91, kFrame);
}

TEST_F(CustomActions, StoppingTheNodeCutsTheSoundAtOnce) {
    Sprite* node = sprite();
    size_t from = game.mark();
    node->runAction(SoundAction::create("long line.mp3", 2.0f, 0));
    game.wait(0.1);
    std::string id = soundId("long line.mp3");
    // A fresh mark, with no frame run before the check, proves that the stop comes from
    // stopAllActions itself and not from a later update.
    size_t before = game.mark();
    node->stopAllActions();
    EXPECT_TRUE(game.has("sound.stop id=" + id, before));
    // Goes past the full 2.0 s of the step, so a leftover timer would show up as a second stop
    // line.
    game.wait(2.0);
    EXPECT_EQ(game.grep("sound.stop id=" + id, from).size(), 1u);  // stopped once only
}

TEST_F(CustomActions, TheSoundStepKeepsWhatItWasMadeWith) {
    SoundAction* action = SoundAction::create("Tap button.mp3", 0.25f, 1);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getFileName(), "Tap button.mp3");
    EXPECT_EQ(action->getIDD(), 1);
    // The id stays 0 until the action runs; the last check sees it change after one frame.
    EXPECT_EQ(action->getID(), 0u);
    EXPECT_DOUBLE_EQ(action->getDuration(), 0.25f);
    SoundAction* copy = action->clone();
    EXPECT_EQ(copy->getFileName(), "Tap button.mp3");
    EXPECT_DOUBLE_EQ(copy->getDuration(), action->getDuration());
    EXPECT_EQ(copy->getIDD(), 1);
    Sprite* node = sprite();
    node->runAction(action);
    game.frames(1);
    EXPECT_NE(action->getID(), 0u);
}

TEST_F(CustomActions, ThePictureSwitchesInTheFrameTheNextStepStarts) {
    Sprite* node = sprite("Picture_Old.png");
    bool moveStarted = false;
    node->runAction(Sequence::create(ImageChange::create("Picture_New.png", 0.5f),
                                     CallFunc::create([&] { moveStarted = true; }),
                                     MoveTo::create(1.0, Vec2(600, 300))));
    int switchedFrame = -1, movedFrame = -1;
    // Ends once both frames are known, or after 60 frames, so a switch that never comes leaves -1
    // and fails instead of hanging.
    for (int frame = 1; frame <= 60 && (switchedFrame < 0 || movedFrame < 0); ++frame) {
        game.frames(1);
        if (switchedFrame < 0 && node->getPictureName() == "Picture_New.png") switchedFrame = frame;
        if (movedFrame < 0 && moveStarted) movedFrame = frame;
    }
    EXPECT_EQ(switchedFrame, 30);  // started between frames: 0.5 s is 30 frames on
    EXPECT_EQ(switchedFrame, movedFrame);
    game.wait(0.3);
    EXPECT_EQ(node->getPictureName(), "Picture_New.png");  // no return to the old picture
}

TEST_F(CustomActions, TwoSwitchesStartedTogetherLandAtTheirOwnTimes) {
    Sprite* node = sprite("Picture_Old.png");
    node->runAction(ImageChange::create("Picture_A.png", 0.3f));
    node->runAction(ImageChange::create("Picture_B.png", 0.6f));
    game.frames(1);
    const double start = game.clock() - kFrame;
    // Stops one frame short of the due time, so the next call advances a single frame and pins the
    // change to frame 18. The second switch is pinned to frame 36 in the same way.
    runUntil(start, 0.3 - kFrame);
    EXPECT_EQ(node->getPictureName(), "Picture_Old.png");
    runUntil(start, 0.3);
    EXPECT_EQ(node->getPictureName(), "Picture_A.png");
    runUntil(start, 0.6 - kFrame);
    EXPECT_EQ(node->getPictureName(), "Picture_A.png");
    runUntil(start, 0.6);
    EXPECT_EQ(node->getPictureName(), "Picture_B.png");
}

TEST_F(CustomActions, StoppingOnlyTheSequenceLeavesTheSwitchButStoppingTheSpriteCancelsIt) {
    Sprite* kept = sprite("Picture_Old.png");
    Action* sequence =
        kept->runAction(Sequence::create(ImageChange::create("Picture_New.png", 0.5f), DelayTime::create(1)));
    game.wait(0.2);
    // The switch is due at 0.5 s, after the sequence has gone, and must still arrive. Only
    // stopping everything on the sprite, as in the second half, takes the pending switch with it.
    kept->stopAction(sequence);
    game.wait(0.5);
    EXPECT_EQ(kept->getPictureName(), "Picture_New.png");

    Sprite* cancelled = sprite("Picture_Old.png");
    cancelled->runAction(Sequence::create(ImageChange::create("Picture_New.png", 0.5f), DelayTime::create(1)));
    game.wait(0.2);
    cancelled->stopAllActions();
    game.wait(0.5);
    EXPECT_EQ(cancelled->getPictureName(), "Picture_Old.png");
}

TEST_F(CustomActions, ARestackHappensExactlyWhenTheMoveBeforeItEnds) {
    Sprite* node = sprite();
    // A sibling to be ordered against. The child count at the end shows that restacking neither
    // drops nor duplicates a node.
    sprite("Picture_Other.png");
    EXPECT_EQ(ZorderLocal::create(5u)->getDuration(), 0);
    node->runAction(Sequence::create(MoveTo::create(0.5, Vec2(400, 300)), ZorderLocal::create(5u),
                                     MoveTo::create(0.5, Vec2(400, 400))));
    int arrived = -1, restacked = -1;
    for (int frame = 1; frame <= 45; ++frame) {
        game.frames(1);
        // Exact equality picks out the end point of the first move, and only the first hit is kept
        // because the second move leads away from it.
        if (arrived < 0 && node->getPosition() == Vec2(400, 300)) arrived = frame;
        if (restacked < 0 && node->getLocalZOrder() == 5) restacked = frame;
    }
    // Without this, two values of -1 would satisfy the equality below.
    EXPECT_GT(arrived, 0);
    EXPECT_EQ(restacked, arrived);
    EXPECT_EQ(stage->getChildren().size(), 2u);
}
