// The deep-pool lesson's danger road: the jump, the rule, the worried family,
// the close-up, the phone the child dials, the rescue with praise, the next
// button; and leaving by the Back key and the menu button on the way.

#include "tests/game/phase6_support.h"

#include <random>

#include "Classes/GlobalValues.h"
#include "Classes/Phase7.h"
#include "engine/scene/Sprite.h"

namespace phase6test {
namespace {

using engine::Vec2;

// Sound names are compared as text with what the game logs, so the odd spelling in the siren's
// name has to stay as it is.
const char* const kRule = "Kids should never jump into the deep pool.mp3";
const char* const kSiren = "Running_( 16 time reapet ).mp3";

// The lesson with the HUD's call-back watched: when and how often it came.
class WatchedPhase6 : public Phase6 {
public:
    // Both are static because the scene is built through a plain function, which leaves the test
    // no instance to set up. They outlive each scene, so a test zeroes the count itself before it
    // starts.
    static int calls;
    static double calledAt;
    // The time is noted before the base class does its work, so it is the moment of the call and
    // not of its effects.
    void Open_FinalLayer() override {
        ++calls;
        calledAt = engine::director()->getClock();
        Phase6::Open_FinalLayer();
    }
};
int WatchedPhase6::calls = 0;
double WatchedPhase6::calledAt = -1;

engine::Scene* watchedScene() { return createLessonScene<WatchedPhase6>(); }

// Times in these tests count on the lesson's clock, and the road is measured from t, the time of
// the jump: rule at t + 0.7, input back at t + 1, close-up at t + 2.5, phone at t + 5.5. Most
// checks start from a mark in the log, so that earlier sounds cannot satisfy or spoil them.
class DeepPoolRoad : public DeepPool {
protected:
    // From the jump to the open phone, with the number dialled and the
    // ambulance running.
    double reachTheAmbulance() {
        const double t = jumpAt(1.2);
        until(t + 5.9);  // the phone opened at t + 5.5 and has grown
        dialTheNumber();
        game.wait(1.2);  // the ambulance shows 1 s after the call key
        return t;
    }
};

// The jump comes at 6.0 s, late enough for the caution mark to matter;
// AJumpBeforeTheMarkShowsKeepsItHidden takes the early case.
TEST_F(DeepPoolRoad, TheJumpAndTheRuleRightAfterIt) {
    const double t = jumpAt(6.0);
    EXPECT_NEAR(when(played("Tap button.mp3"), from), t, 0.02);
    EXPECT_NEAR(when(played("Boy_Jump.mp3"), from), t, 0.02);
    // 254 cannot be told from 255 by eye, so only the exact value shows that the jump changed it.
    EXPECT_EQ(lesson->Boy->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->Boy), "Jump");
    EXPECT_EQ(queuedOn(lesson->Boy), "") << "nothing queued behind the jump";
    EXPECT_FALSE(lesson->BoyStandShadow->isVisible());
    EXPECT_FALSE(lesson->CautionMark->isVisible());
    EXPECT_EQ(lesson->CautionMark->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lesson->HUD->DangerMark->getPosition(), Vec2(184, 700));
    EXPECT_FALSE(inputOn());

    // Looking 0.02 s before and after the due time pins the step from both sides: silence at 0.68
    // and sound at 0.72 leave only the frames around 0.7.
    until(t + 0.68);
    EXPECT_FALSE(heard(kRule, from));
    until(t + 0.72);
    EXPECT_NEAR(when(played(kRule), from), t + 0.7, 0.02);
    EXPECT_NEAR(when(played("Girl_Sad6.mp3"), from), t + 0.7, 0.02);
    EXPECT_NEAR(when(played("Dad_Idle_To_Sad.mp3"), from), t + 0.7, 0.02);
    EXPECT_EQ(clipOn(lesson->Girl), "Sad");
    EXPECT_EQ(clipOn(lesson->Mother), "Front_Idle_EB");
    EXPECT_EQ(clipOn(lesson->Father), "Idle_To_Sad");
    // The figures' clips run on track 1, so the loop flag is read there and not on track 0.
    EXPECT_TRUE(lesson->Father->getCurrent(1)->isLoop());

    until(t + 0.98);
    EXPECT_FALSE(inputOn()) << "input rests a second after the jump";
    until(t + 1.02);
    EXPECT_TRUE(inputOn());
}

TEST_F(DeepPoolRoad, CloseUpAtTwoAndAHalfSecondsThenThePhone) {
    const double t = jumpAt(6.0);
    until(t + 2.48);
    EXPECT_TRUE(lesson->Boy->isVisible());
    EXPECT_EQ(lesson->Background->getOpacity(), 255);
    until(t + 2.52);
    EXPECT_NEAR(when(played("Girl_Animation.mp3"), from), t + 2.5, 0.02);
    EXPECT_EQ(lesson->Background->getOpacity(), 254) << "the lesson's gate is closed";
    EXPECT_TRUE(lesson->DimBackdrop->isVisible());
    // The four figures of the exploring scene go, and the parents return as separate close-up
    // skeletons. Hiding one set without showing the other would leave the scene empty or show the
    // parents twice.
    for (engine::Node* member : {lesson->Boy, lesson->Girl, lesson->Father, lesson->Mother})
        EXPECT_FALSE(member->isVisible());
    EXPECT_TRUE(lesson->FatherCloseUp->isVisible());
    EXPECT_TRUE(lesson->MotherCloseUp->isVisible());
    // This has to be an ASSERT: the pointer is used on the next line, and an EXPECT would carry on
    // into a crash.
    ASSERT_NE(lesson->CloseUpPicture, nullptr);
    EXPECT_EQ(lesson->CloseUpPicture->getPictureName(), "P6_popup.png");
    EXPECT_EQ(lesson->CloseUpWater->getPosition(), Vec2(553, 195));
    EXPECT_GT(lesson->HUD->DangerMark->getPositionX(), 5000) << "the danger mark is parked";

    until(t + 5.48);
    EXPECT_EQ(lesson->HUD->PhoneLayer, nullptr) << "the phone is built only when it opens";
    // The id is taken while the ambience still plays, so the checks before and after the phone
    // opens ask about the same sound.
    const unsigned ambience = lesson->AmbienceId;
    EXPECT_FALSE(stopped(ambience, from));
    until(t + 5.52);
    EXPECT_TRUE(stopped(ambience, from));
    EXPECT_NEAR(when(played("pop up Window open.mp3"), from), t + 5.5, 0.02);
    ASSERT_NE(lesson->HUD->PhoneLayer, nullptr);
    EXPECT_TRUE(lesson->HUD->PhoneOpen);
    EXPECT_FALSE(lesson->DimBackdrop->isVisible());
    EXPECT_FALSE(lesson->CloseUpPicture->isVisible());
    EXPECT_TRUE(lesson->FatherCloseUp->isVisible()) << "the parents wait under the phone";
    EXPECT_TRUE(lesson->MotherCloseUp->isVisible());
    EXPECT_TRUE(lesson->CloseUpWater->isVisible());
}

// The check waits until 6.0 s, four seconds after the jump, to show that the mark is not merely
// late.
TEST_F(DeepPoolRoad, AJumpBeforeTheMarkShowsKeepsItHidden) {
    jumpAt(2.0);
    until(6.0);
    EXPECT_FALSE(lesson->CautionMark->isVisible());
}

TEST_F(DeepPoolRoad, ThePoolAnswersUntilTheCloseUpAndNeverAfter) {
    const double t = jumpAt(1.2);
    tap(at::mat);
    EXPECT_FALSE(heard("Tap for mat.mp3", from)) << "input is off for the first second";

    // t + 1.1 lies in the window between the end of the input rest at 1 s and the close-up at 2.5
    // s, the only part of the road where the pool still answers.
    until(t + 1.1);
    size_t m = game.mark();
    tap(at::mat);
    tap(at::father);
    // With input on again, a silent danger spot proves that the jump has its own once-only guard
    // and does not rely on the input rest. The new mark keeps the first jump's sound out of the
    // check.
    tap(at::danger);
    EXPECT_TRUE(heard("Tap for mat.mp3", m));
    EXPECT_TRUE(heard("Male tap.mp3", m));
    EXPECT_FALSE(heard("Boy_Jump.mp3", m)) << "the jump happens once";

    until(t + 2.6);
    m = game.mark();
    // An empty list is stricter than asking for each spot's sound: no reaction at all may come.
    // The taps have to end before t + 5.5, when the phone's own sound would be logged.
    for (const Vec2& p : {at::girl, at::mother, at::sun, at::object3, at::tube, at::object1, at::danger}) tap(p);
    EXPECT_TRUE(sounds(m).empty()) << "the gate is closed for good";
}

TEST_F(DeepPoolRoad, DialledPhoneSaysCallTheAmbulanceAndCallsTheLessonBack) {
    openScene(&watchedScene);
    WatchedPhase6::calls = 0;
    const double t = jumpAt(1.2);
    until(t + 5.9);
    const size_t dialling = game.mark();
    // For digits the index into DialKeyPositions is the digit itself, so this dials 112; index 11,
    // used below, is the call key.
    for (int key : {1, 1, 2}) {
        tapHud(lesson->HUD->DialKeyPositions[key]);
        game.wait(0.8);
    }
    const double callKey = now();
    tapHud(lesson->HUD->DialKeyPositions[11]);
    // Comparing the whole list checks the order, the repeated 1 and the absence of any extra sound
    // in one go.
    EXPECT_EQ(sounds(dialling), (std::vector<std::string>{"Number Dial 1.mp3", "Number Dial 1.mp3", "Number Dial 2.mp3",
                                                          "dial number pad.mp3"}));

    game.wait(1.5);
    EXPECT_NEAR(when(played("Plus Sign Entry.mp3"), dialling), callKey + 1.0, 0.03);
    EXPECT_NEAR(when(played("call the ambulance.mp3"), dialling), callKey + 1.36, 0.03);
    EXPECT_TRUE(lesson->HUD->PlusButton->isVisible());
    EXPECT_EQ(WatchedPhase6::calls, 0) << "nothing comes back before the plus";

    game.wait(1.0);
    // The director's clock is read here, not the lesson's now(), because calledAt is taken from
    // the director and the two are compared below.
    const double plus = game.clock();
    tapPlus();
    EXPECT_EQ(WatchedPhase6::calls, 1);
    // One and a half frames at 60 a second is 0.025 s: a call one frame later (0.017 s) passes,
    // one two frames later (0.033 s) fails.
    EXPECT_NEAR(WatchedPhase6::calledAt, plus, 1.5 / 60) << "on the frame after the plus tap";
    EXPECT_FALSE(lesson->HUD->PhoneOpen);
    game.wait(1.0);
    tapPlus();
    EXPECT_EQ(WatchedPhase6::calls, 1) << "the plus answers once";
}

TEST_F(DeepPoolRoad, RescueSceneWithTheFamilyPraiseAndTheBurst) {
    reachTheAmbulance();
    const unsigned siren = idOf(kSiren, from);
    // The value has to be set before the plus tap, since the praise word is drawn during it. 6 is
    // binary 110, so its low two bits are 10, which is 2.
    game.dictateRandom({6});  // low bits 2: "great.mp3"
    const size_t m = game.mark();
    const double rescue = now();
    tapPlus();
    EXPECT_TRUE(stopped(siren, m));
    EXPECT_EQ(sounds(m), (std::vector<std::string>{"Tap button.mp3", "Swimming Pool Ambience.mp3",
                                                   "Mom_Front_Idle_Happy.mp3", "cheer.mp3", "great.mp3"}));
    // The log line is rebuilt with the sound's own id to read its loop flag: here the ambience is
    // played once and not looped.
    EXPECT_TRUE(game.has(played("Swimming Pool Ambience.mp3") +
                             " id=" + std::to_string(idOf("Swimming Pool Ambience.mp3", m)) + " loop=0",
                         m));

    // The family in the rescue picture, each on its clip.
    struct Placed {
        engine::SkeletonAnimation* skeleton;
        const char* clip;
        Vec2 at;
        int order;
        float scaleX, scaleY;
    };
    // The mother's negative scaleX mirrors her, so both scales are listed for each figure. The
    // girl's order of 6 draws her in front of the others at 5.
    const Placed placed[] = {
        {lesson->Boy, "Idle2_EB", {440, 102}, 5, 0.53f, 0.53f},
        {lesson->Father, "Idle_EB_2", {773, -70}, 5, 0.9f, 0.9f},
        {lesson->Girl, "Idle2_EB", {410, 110}, 6, 1.0f, 1.0f},
        {lesson->Mother, "Front_Idle_Happy_EB", {230, -50}, 5, -0.2f, 0.2f},
    };
    for (const Placed& p : placed) {
        EXPECT_TRUE(p.skeleton->isVisible()) << p.clip;
        EXPECT_EQ(clipOn(p.skeleton), p.clip);
        EXPECT_TRUE(p.skeleton->getCurrent(1)->isLoop());
        EXPECT_EQ(p.skeleton->getPosition(), p.at) << p.clip;
        EXPECT_EQ(p.skeleton->getLocalZOrder(), p.order);
        EXPECT_FLOAT_EQ(p.skeleton->getScaleX(), p.scaleX);
        EXPECT_FLOAT_EQ(p.skeleton->getScaleY(), p.scaleY);
    }
    EXPECT_EQ(lesson->Girl->findSlot("Tube")->color.a, 1.0f) << "she holds the swim ring";
    EXPECT_FALSE(lesson->FatherCloseUp->isVisible());
    EXPECT_FALSE(lesson->MotherCloseUp->isVisible());
    for (engine::Sprite* shown :
         {lesson->RescueFrame, lesson->DimBackdrop, lesson->RescuePicture, lesson->RescueWater}) {
        EXPECT_TRUE(shown->isVisible()) << shown->getPictureName();
        EXPECT_FLOAT_EQ(shown->getScaleX(), 1.26f) << shown->getPictureName();
    }
    EXPECT_EQ(lesson->RescueWater->getOpacity(), 150);
    ASSERT_NE(lesson->RescueWaterAnimation, nullptr);
    EXPECT_FLOAT_EQ(lesson->RescueWaterAnimation->getScaleX(), 1.26f);
    EXPECT_EQ(lesson->RescueWaterAnimation->getPosition(), Vec2(513, 261));
    EXPECT_EQ(lesson->RescueWaterAnimation->getLocalZOrder(), 5);

    // The next button at once, 3 I5_Width right of 915 (the squeeze brings it back).
    game.frames(1);
    EXPECT_TRUE(lesson->HUD->NextButton->isVisible());
    EXPECT_EQ(lesson->HUD->NextButton->getPosition(), Vec2(915 + 3 * 44, 94));

    // The burst cheers again a second later.
    const size_t burst = game.mark();
    // The burst mark was set after the first cheer, so this finds only the second; counting from m
    // then shows there were exactly two.
    until(rescue + 1.1);
    EXPECT_NEAR(when(played("cheer.mp3"), burst), rescue + 1.0, 0.03);
    EXPECT_EQ(game.grep(played("cheer.mp3"), m).size(), 2u);
    // At 0.7 s a picture, the third one shows from 1.4 to 2.1 s after the rescue, so 1.5 s falls
    // just inside its turn.
    until(rescue + 1.5);
    EXPECT_EQ(lesson->RescueWaterAnimation->getPictureName(), "PopupWaterAni_3.png") << "0.7 s a picture";
}

// The low two bits choose; the rest of the value does not matter.
TEST_F(DeepPoolRoad, PraiseWordFollowsTheLowTwoBits) {
    struct Praise {
        uint32_t value;
        const char* word;
    };
    // The last three rows have the top bit set. Read as signed, 0x80000001 and 4294967295 would
    // leave remainders of -3 and -1 when divided by 4, which match no word, so these rows catch a
    // signed calculation.
    const Praise table[] = {
        {0, "excellent.mp3"},
        {1, "good job.mp3"},
        {2, "great.mp3"},
        {3, "welldone.mp3"},
        {0xFFFFFFFCu, "excellent.mp3"},
        {0x80000001u, "good job.mp3"},
        {4294967295u, "welldone.mp3"},
    };
    for (const Praise& p : table) {
        // Each row needs a fresh lesson, because the plus answers only once.
        openLesson();
        reachTheAmbulance();
        game.dictateRandom({p.value});
        const size_t m = game.mark();
        tapPlus();
        const std::vector<std::string> heardNow = sounds(m);
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // sounded.
        ASSERT_FALSE(heardNow.empty());
        EXPECT_EQ(heardNow.back(), p.word) << p.value;
    }
}

TEST_F(DeepPoolRoad, NextButtonOpensTheSeventhLesson) {
    reachTheAmbulance();
    tapPlus();
    game.wait(1.2);  // past the input rest after the phone closes
    const size_t m = game.mark();
    tapNode(lesson->HUD->NextButton);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    game.wait(0.35);
    EXPECT_FALSE(transitionTo("Phase7", m));
    game.wait(0.1);
    EXPECT_TRUE(transitionTo("Phase7", m)) << "0.4 s after the tap";
    // Both times come from the log, so the delay is measured between the two events and does not
    // depend on how long the tap itself takes.
    EXPECT_NEAR(game.timeOf(" transition ", m) - game.timeOf("sound.stopAll", m), 0.4, 0.02);
    game.wait(1.0);
    EXPECT_NE(game.screenAs<Phase7>(), nullptr);
    EXPECT_EQ(WhichLevel, 7);
}

// ---------------------------------------------------------------- leaving

TEST_F(DeepPoolRoad, BackKeyWaitsASecondThenLeavesForTheMap) {
    until(0.9);
    game.back();
    EXPECT_FALSE(transitionTo("LevelScreen", from)) << "no Back key in the first second";

    until(3.0);
    tap(at::father);  // a busy father, a think bubble: all stop with the lesson
    const size_t m = game.mark();
    game.back();
    game.frames(1);  // the iris shows on the next frame
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_TRUE(game.has(" transition 1 LevelScreen", m));
    EXPECT_FALSE(game.has("music.stop", m)) << "the music plays on";
    EXPECT_FALSE(inputOn());
    // A fresh mark leaves the first press's transition out, so any transition found after it would
    // come from the second press.
    const size_t second = game.mark();
    game.back();
    EXPECT_FALSE(game.has(" transition ", second)) << "a second Back press does nothing";
}

TEST_F(DeepPoolRoad, BackKeyDuringTheRoadCancelsWhatWasStillToCome) {
    const double t = jumpAt(1.2);
    until(t + 1.5);
    const size_t m = game.mark();
    game.back();
    // Five seconds from t + 1.5 reaches t + 6.5, past both the close-up at 2.5 and the phone at
    // 5.5, so a step that survived would have been heard.
    game.wait(5.0);
    EXPECT_FALSE(heard("Girl_Animation.mp3", m)) << "no close-up over the map";
    EXPECT_FALSE(heard("pop up Window open.mp3", m)) << "no phone over the map";
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST_F(DeepPoolRoad, BackKeyWithTheAmbulanceRunningStopsTheSiren) {
    reachTheAmbulance();
    const unsigned siren = idOf(kSiren, from);
    // Without this check the test could pass with no siren ever started.
    ASSERT_NE(siren, 0u);
    const size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_TRUE(game.has(" transition 1 LevelScreen", m));
    game.wait(1.5);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST_F(DeepPoolRoad, MenuButtonLeavesForTheMapDuringTheLessonAndOverThePhone) {
    struct When {
        const char* name;
        bool throughThePhone;
    };
    for (const When w : {When{"exploring", false}, When{"with the phone open", true}}) {
        openLesson();
        if (w.throughThePhone)
            reachTheAmbulance();
        else
            until(2.0);
        const size_t m = game.mark();
        tapNode(lesson->HUD->MenuButton);
        EXPECT_TRUE(game.has("sound.stopAll", m)) << w.name;
        EXPECT_TRUE(heard("Tap button.mp3", m)) << w.name;
        game.wait(0.45);
        EXPECT_TRUE(transitionTo("LevelScreen", m)) << w.name;
        EXPECT_NEAR(game.timeOf(" transition ", m) - game.timeOf("sound.stopAll", m), 0.4, 0.02);
        game.wait(1.0);
        EXPECT_EQ(game.screenName(), "LevelScreen") << w.name;
    }
}

// The menu's iris leaves the lesson running for a second: the close-up and
// the phone, still to come, must not start in it. (The rule cannot be
// overtaken: input rests for the first second after the jump.)
TEST_F(DeepPoolRoad, MenuDuringTheRoadLeavesItsStepsUnstarted) {
    struct Moment {
        double afterJump;
        const char* notHeard;
    };
    // The menu's transition starts 0.4 s after the tap. A tap at 2.2 puts it at 2.6, so the
    // close-up due at 2.5 falls in between; a tap at 5.2 does the same to the phone due at 5.5.
    const Moment moments[] = {
        {2.2, "Girl_Animation.mp3"},      // just before the close-up
        {5.2, "pop up Window open.mp3"},  // just before the phone
    };
    for (const Moment& mo : moments) {
        openLesson();
        const double t = jumpAt(1.2);
        until(t + mo.afterJump);
        const size_t m = game.mark();
        tapNode(lesson->HUD->MenuButton);
        game.wait(1.5);
        EXPECT_EQ(game.screenName(), "LevelScreen") << mo.notHeard;
        EXPECT_FALSE(heard(mo.notHeard, m)) << mo.notHeard;
        EXPECT_FALSE(heard("call the emergency number.mp3", m));
        EXPECT_FALSE(heard("dial the emergency number.mp3", m));
    }
}

// ---------------------------------------------------------------- smoke

// A child let loose on the lesson: taps and drags anywhere, through the
// danger road and the phone, must never break it.
TEST_F(DeepPoolRoad, TwoThousandRandomTapsAndDrags) {
    // The fixed seed repeats the same run on one toolchain. The distributions' results and the
    // order in which call arguments are evaluated are left open by the standard, so another
    // toolchain may tap elsewhere.
    std::mt19937 rng(606);
    std::uniform_real_distribution<float> x(0, engine::kDesignWidth), y(0, engine::kDesignHeight);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int i = 0; i < 2000; ++i) {
        // A tap may have replaced the scene, so the pointer is fetched again each round; one kept
        // from the round before could point to a deleted lesson.
        if (auto* running = game.screenAs<Phase6>()) {
            lesson = running;
        } else {  // a next or menu tap left it: let the iris end, then come back
            game.wait(1.5);
            openLesson();
        }
        // Out of ten values one drags, one waits and eight tap, so about 80 % of the rounds are
        // plain taps.
        const int k = kind(rng);
        if (k == 0)
            game.drag(x(rng), y(rng), x(rng), y(rng), 0.1);
        else if (k == 1)
            game.wait(0.4);
        else
            game.tap(x(rng), y(rng));
        // Now and then go through the danger road to reach the phone and the rescue.
        if (i % 250 == 10 && game.screenAs<Phase6>()) {
            tap(at::danger);
            // Six seconds carry the road past the phone's opening at 5.5 s.
            game.wait(6.0);
            if (game.screenAs<Phase6>() && lesson->HUD->PhoneOpen) {
                dialTheNumber();
                game.wait(1.2);
                if (game.screenAs<Phase6>() && lesson->HUD->PlusButton->isVisible()) tapPlus();
            }
        }
    }
    // Without this the run could pass by tapping about in the pool and never testing the phone or
    // the rescue.
    EXPECT_TRUE(game.has(played("Mom_Front_Idle_Happy.mp3"))) << "the rescue was reached on the way";
}

}  // namespace
}  // namespace phase6test
