// The emergency phone: the dial pad, the ambulance run, the siren and the
// call-back into the lesson.

#include "Classes/Phase11.h"
#include "Classes/Phase6.h"
#include "Classes/Phase9.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "tests/game/hud_support.h"

namespace hudtest {
namespace {

using engine::Vec2;

const char* const kSiren = "Running_( 16 time reapet ).mp3";

// The three lessons that use the phone, each noting the HUD's call-back.
class CalledPhase6 : public Phase6 {
public:
    int calls = 0;
    void Open_FinalLayer() override { ++calls; }
};
class CalledPhase9 : public Phase9 {
public:
    int calls = 0;
    void Open_FinalLayer() override { ++calls; }
};
class CalledPhase11 : public Phase11 {
public:
    int calls = 0;
    void CallPopup() override { ++calls; }
};

class Phone : public HudTest {
protected:
    // Lesson N with its phone built and opened, past the opening scale.
    void openPhone(int number) {
        openLesson(number);
        wait(1.2);
        hud()->CreatePhone();
        hud()->OpenPhone();
        wait(0.5);
    }
    Vec2 key(int n) { return onWindow(hud()->DialKeyPositions[n]); }
    int state() { return hud()->DialKeys[1]->getOpacity(); }
    std::string picture(int n) { return hud()->DialKeys[n]->getPictureName(); }
    void tapKey(int n) {
        tap(key(n));
        wait(0.8);  // past every input lock of the pad
    }
    void dialTheNumber() {
        for (int n : {1, 1, 2, 11}) tapKey(n);
    }
};

TEST_F(Phone, OpeningPopsThePhoneAndLightsKeyOne) {
    openLesson(9);
    hud()->CreatePhone();
    EXPECT_FLOAT_EQ(hud()->PhoneLayer->getScale(), 0);
    EXPECT_FALSE(hud()->PlusButton->isVisible());
    EXPECT_FALSE(hud()->Ambulance->isVisible());

    game->dictateRandom({2});  // lowest bit 0
    const double opened = clock();
    hud()->OpenPhone();
    EXPECT_TRUE(hud()->PhoneOpen);
    EXPECT_TRUE(heard("pop up Window open.mp3", opened));
    wait(0.35);
    EXPECT_FLOAT_EQ(hud()->PhoneLayer->getScale(), 1);
    EXPECT_EQ(picture(1), "HUD_Number_On_1.png");
    wait(0.1);
    EXPECT_TRUE(heard("call the emergency number.mp3", opened));
    EXPECT_TRUE(hud()->PhoneBackdrop->isVisible());
    // The prompt is cut after 1.85 s.
    const unsigned prompt = idOf("call the emergency number.mp3");
    wait(1.9);
    EXPECT_FALSE(find("sound.stop id=" + std::to_string(prompt)).empty());
}

// The phone's notice is the only text the child sees; building it puts the
// language back to English even when another choice was stored.
TEST_F(Phone, NoticeIsTheEnglishTextAndResetsTheLanguage) {
    game.reset();
    harrowmere::RunnerOptions options;
    options.beforeLaunch = [](harrowmere::GameRunner& runner) {
        runner.setting("IsLocalAppLanguage", "bool", "true");
        runner.setting("MyMultiLanguageID", "int", "40");
    };
    game = std::make_unique<harrowmere::GameRunner>(options);
    game->wait(0.1);
    EXPECT_EQ(LanguageID, 40);
    openLesson(11);
    hud()->CreatePhone();
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(hud()->NoticeLabel->getString(), "* Please get your emergency number verified by the local authority.");
    EXPECT_EQ(hud()->NoticeLabel->getParent(), hud()->PhonePanel);
    EXPECT_EQ(hud()->NoticeLabel->getLocalZOrder(), 2);
}

TEST_F(Phone, OddRandomValueGivesTheOtherPrompt) {
    openLesson(9);
    hud()->CreatePhone();
    game->dictateRandom({7});
    hud()->OpenPhone();
    wait(0.5);
    EXPECT_TRUE(heard("dial the emergency number.mp3"));
    EXPECT_FALSE(heard("call the emergency number.mp3"));
}

// Only 1, 1, 2 and the call key, in this order, lead on; the lit key is
// always the one the next step expects.
TEST_F(Phone, DialPadFollowsOnlyTheEmergencyNumber) {
    struct Row {
        int key;
        int stateAfter;
        const char* sound;  // null: nothing heard
        int litKey;
        const char* litPicture;
    };
    const Row rows[] = {
        {2, 255, nullptr, 1, "HUD_Number_On_1.png"},
        {11, 255, nullptr, 1, "HUD_Number_On_1.png"},
        {7, 255, nullptr, 1, "HUD_Number_On_1.png"},
        {1, 254, "Number Dial 1.mp3", 1, "HUD_Number_On_1.png"},
        {2, 254, nullptr, 1, "HUD_Number_On_1.png"},
        {1, 253, "Number Dial 1.mp3", 2, "HUD_Number_On_2.png"},
        {1, 253, nullptr, 2, "HUD_Number_On_2.png"},
        {11, 253, nullptr, 2, "HUD_Number_On_2.png"},
        {2, 252, "Number Dial 2.mp3", 11, "HUD_Number_On_11.png"},
        {1, 252, nullptr, 11, "HUD_Number_On_11.png"},
        {11, 251, "dial number pad.mp3", 11, "HUD_Number_Off_11.png"},
        {11, 251, nullptr, 11, "HUD_Number_Off_11.png"},
    };
    openPhone(9);
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(step++);
        const double tapped = clock();
        tap(key(row.key));
        wait(0.8);
        EXPECT_EQ(state(), row.stateAfter);
        if (row.sound) {
            EXPECT_TRUE(heard(row.sound, tapped));
        } else {
            EXPECT_TRUE(find("sound.play \"Number Dial", tapped).empty());
            EXPECT_TRUE(find(playOf("dial number pad.mp3"), tapped).empty());
        }
        EXPECT_EQ(picture(row.litKey), row.litPicture);
    }
    EXPECT_EQ(picture(1), "HUD_Number_Off_1.png");
    EXPECT_EQ(picture(2), "HUD_Number_Off_2.png");
    EXPECT_EQ(hud()->DigitDisplay1->getPictureName(), "Common_1_off.png");
    EXPECT_EQ(hud()->DigitDisplay2->getPictureName(), "Common_1_off.png");
    EXPECT_EQ(hud()->DigitDisplay3->getPictureName(), "Common_2_off.png");
}

// The first 1 locks input for 0.7 s: a quick second tap is lost, not queued.
TEST_F(Phone, QuickSecondTapOnKeyOneIsLostInItsLock) {
    openPhone(9);
    tap(key(1));
    EXPECT_EQ(state(), 254);
    EXPECT_FALSE(inputOn());
    wait(0.3);
    tap(key(1));
    EXPECT_EQ(state(), 254);
    wait(0.3);
    EXPECT_FALSE(inputOn());
    wait(0.15);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(find(playOf("Number Dial 1.mp3")).size(), 1u);
    tap(key(1));
    EXPECT_EQ(state(), 253);
    // The later steps lock for 0.5 s only.
    wait(0.45);
    EXPECT_FALSE(inputOn());
    wait(0.1);
    EXPECT_TRUE(inputOn());
}

TEST_F(Phone, KeyOneCountsDuringTheOpeningScale) {
    openLesson(9);
    hud()->CreatePhone();
    hud()->OpenPhone();
    wait(0.1);
    tap(key(1));
    EXPECT_EQ(state(), 254);
}

TEST_F(Phone, AmbulanceRunsOneSecondAfterTheCall) {
    openPhone(9);
    for (int n : {1, 1, 2}) tapKey(n);
    const double called = clock();
    tap(key(11));
    wait(0.95);
    EXPECT_FALSE(hud()->PlusButton->isVisible());
    EXPECT_FALSE(heard(kSiren));
    wait(0.1);
    EXPECT_TRUE(heard("Plus Sign Entry.mp3", called));
    ASSERT_FALSE(find(playOf(kSiren) + " id=").empty());
    EXPECT_NE(find(playOf(kSiren)).back().text.find("loop=1"), std::string::npos);

    UILayer* ui = hud();
    EXPECT_TRUE(ui->PlusButton->isVisible());
    EXPECT_TRUE(ui->RoadStrip->isVisible());
    EXPECT_TRUE(ui->AmbulanceShadow->isVisible());
    EXPECT_TRUE(ui->Ambulance->isVisible());
    EXPECT_FALSE(ui->HandWithPhone->isVisible());
    EXPECT_FALSE(ui->DigitDisplay1->isVisible());
    for (int n = 0; n < 13; ++n) EXPECT_FALSE(ui->DialKeys[n]->isVisible()) << n;
    ASSERT_NE(ui->Ambulance->getCurrent(1), nullptr);
    EXPECT_EQ(ui->Ambulance->getCurrent(1)->getAnimationName(), "Running_Light");
    EXPECT_TRUE(ui->Ambulance->getCurrent(1)->isLoop());
    EXPECT_FLOAT_EQ(ui->Ambulance->getScale(), 0.6f);
    // The road runs under the ambulance.
    std::vector<std::string> roads;
    for (int i = 0; i < 4; ++i) {
        wait(0.1);
        roads.push_back(ui->RoadStrip->getPictureName());
    }
    EXPECT_NE(roads[0], roads[1]);
    EXPECT_EQ(roads[0], roads[2]);
    // Only lesson 6 asks for the ambulance aloud.
    EXPECT_FALSE(heard("call the ambulance.mp3"));
}

TEST_F(Phone, LessonSixAsksForTheAmbulanceAloud) {
    openPhone(6);
    EXPECT_EQ(hud()->getLocalZOrder(), 1000);
    for (int n : {1, 1, 2, 11}) tapKey(n);
    wait(0.25);  // the ambulance shows 1 s after the call key
    const std::vector<Line> plus = find(playOf("Plus Sign Entry.mp3"));
    ASSERT_EQ(plus.size(), 1u);
    wait(0.5);
    const std::vector<Line> asked = find(playOf("call the ambulance.mp3"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NEAR(asked[0].clock - plus[0].clock, 0.36, 1.0 / 60 + 1e-6);
}

TEST_F(Phone, PlusButtonClosesThePhoneOnceAndStopsTheSiren) {
    openPhone(9);
    const Vec2 plus = onWindow(hud()->PlusButton->getPosition());
    tap(plus);  // hidden until the ambulance shows
    EXPECT_FALSE(heard("Tap button.mp3"));

    dialTheNumber();
    wait(0.5);
    const unsigned siren = idOf(kSiren);
    ASSERT_NE(siren, 0u);
    const double tapped = clock();
    tap(plus);
    EXPECT_TRUE(heard("Tap button.mp3", tapped));
    EXPECT_EQ(hud()->PlusButton->getOpacity(), 254);
    wait(1.0 / 60);
    EXPECT_FALSE(find("sound.stop id=" + std::to_string(siren), tapped).empty());
    EXPECT_FLOAT_EQ(hud()->PhoneLayer->getScale(), 0);
    EXPECT_FALSE(hud()->PhoneOpen);
    EXPECT_FALSE(inputOn());
    wait(0.5);
    EXPECT_TRUE(inputOn());

    tap(plus);  // once only
    EXPECT_EQ(find(playOf("Tap button.mp3"), tapped).size(), 1u);
    EXPECT_EQ(state(), 251);
}

TEST_F(Phone, MenuButtonStaysAboveTheOpenPhoneAndStopsTheSiren) {
    openPhone(11);
    dialTheNumber();
    wait(0.5);
    EXPECT_TRUE(heard(kSiren));
    const double tapped = clock();
    tap(onWindow(hud()->MenuButton->getPosition()));
    EXPECT_FALSE(find("sound.stopAll", tapped).empty());
    wait(1.1);
    EXPECT_EQ(screen(), "LevelScreen");
}

TEST_F(Phone, BackKeyStopsTheSiren) {
    openPhone(9);
    dialTheNumber();
    wait(0.5);
    const double pressed = clock();
    back();
    EXPECT_FALSE(find("sound.stopAll", pressed).empty());
    wait(1.1);
    EXPECT_EQ(screen(), "LevelScreen");
}

// Once the lesson is being left, nothing the phone still had to do makes a
// sound: not the prompt, not the ambulance due 1 s after the call key with
// its siren, not lesson 6's ambulance line.
TEST_F(Phone, PendingPhoneStepsStayQuietOnceTheLessonIsLeft) {
    enum class Leave { Back, Menu };
    struct Row {
        const char* what;
        int lesson;
        std::vector<int> keys;  // tapped before leaving (after the opening)
        double wait;            // from the last key (or the opening) to leaving
        Leave leave;
    };
    const Row rows[] = {
        {"Back during the opening, before the prompt", 11, {}, 0.1, Leave::Back},
        {"Back within a second of the call key", 9, {1, 1, 2, 11}, 0.6, Leave::Back},
        {"Back within a second of the call key, lesson 6", 6, {1, 1, 2, 11}, 0.6, Leave::Back},
        {"menu as the ambulance shows, before its line", 6, {1, 1, 2, 11}, 1.1, Leave::Menu},
    };
    const char* const quiet[] = {"call the emergency number.mp3", "dial the emergency number.mp3",
                                 "Plus Sign Entry.mp3", kSiren, "call the ambulance.mp3"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        openLesson(row.lesson);
        wait(1.2);
        hud()->CreatePhone();
        hud()->OpenPhone();
        if (!row.keys.empty()) wait(0.5);
        for (size_t i = 0; i < row.keys.size(); ++i) {
            tap(key(row.keys[i]));
            if (i + 1 < row.keys.size()) wait(0.8);
        }
        wait(row.wait);
        ASSERT_TRUE(inputOn());
        const double left = clock();
        if (row.leave == Leave::Back)
            back();
        else
            tap(onWindow(hud()->MenuButton->getPosition()));
        wait(1.5);
        ASSERT_EQ(screen(), "LevelScreen");
        for (const char* file : quiet) EXPECT_FALSE(heard(file, left + 1e-3)) << file;
    }
}

// Closing the phone cuts lesson 6's ambulance line, and drops it when it has
// not started yet, so it never plays over the rescue.
TEST_F(Phone, ClosingThePhoneCutsTheAmbulanceLine) {
    struct Row {
        double plusAfter;  // from the ambulance showing
        bool started;      // the line had begun by then
    };
    for (const Row& row : {Row{0.2, false}, Row{0.8, true}}) {
        SCOPED_TRACE(row.plusAfter);
        openPhone(6);
        for (int n : {1, 1, 2}) tapKey(n);
        const double called = clock();
        tap(key(11));
        wait(1.0 + row.plusAfter - (clock() - called));
        ASSERT_TRUE(hud()->PlusButton->isVisible());
        const double tapped = clock();
        tap(onWindow(hud()->PlusButton->getPosition()));
        wait(1.0 / 60);
        EXPECT_FALSE(hud()->PhoneOpen);
        const unsigned line = idOf("call the ambulance.mp3");
        if (row.started) {
            ASSERT_NE(line, 0u);
            EXPECT_FALSE(find("sound.stop id=" + std::to_string(line), tapped).empty()) << "cut at the close";
        }
        wait(2.0);
        EXPECT_FALSE(heard("call the ambulance.mp3", tapped + 1e-3)) << "nothing of it starts after the close";
        EXPECT_EQ(line != 0, row.started);
        back();
        wait(1.2);
    }
}

// When the phone closes the HUD calls its lesson back, chosen by WhichLevel.
TEST_F(Phone, ClosingCallsTheLessonBack) {
    struct Row {
        engine::Scene* (*scene)();
        int (*calls)(LessonLayer*);
    };
    const Row rows[] = {
        {&createLessonScene<CalledPhase6>, [](LessonLayer* l) { return dynamic_cast<CalledPhase6*>(l)->calls; }},
        {&createLessonScene<CalledPhase9>, [](LessonLayer* l) { return dynamic_cast<CalledPhase9*>(l)->calls; }},
        {&createLessonScene<CalledPhase11>, [](LessonLayer* l) { return dynamic_cast<CalledPhase11*>(l)->calls; }},
    };
    for (const Row& row : rows) {
        openScene(row.scene);
        SCOPED_TRACE(screen());
        wait(1.2);
        hud()->CreatePhone();
        hud()->OpenPhone();
        wait(0.4);
        dialTheNumber();
        wait(0.5);
        EXPECT_EQ(row.calls(lesson()), 0);
        tap(onWindow(hud()->PlusButton->getPosition()));
        wait(1.0 / 60);
        EXPECT_EQ(row.calls(lesson()), 1);
        wait(0.6);  // the closing lock ends before the next lesson replaces this one
    }
}

// A HUD whose WhichLevel names another lesson than its parent calls nothing.
TEST_F(Phone, CallBackOnlyIntoALessonOfThatClass) {
    openScene(&createLessonScene<CalledPhase6>);
    wait(1.2);
    hud()->CreatePhone();
    hud()->OpenPhone();
    wait(0.4);
    dialTheNumber();
    wait(0.5);
    WhichLevel = 9;  // as if lesson 9 had been built over it
    tap(onWindow(hud()->PlusButton->getPosition()));
    wait(1.0 / 60);
    EXPECT_FALSE(hud()->PhoneOpen);
    EXPECT_EQ(dynamic_cast<CalledPhase6*>(lesson())->calls, 0);
}

}  // namespace
}  // namespace hudtest
