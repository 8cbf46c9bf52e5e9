// What each of the ten lessons puts into the frame they share: analytics
// name, music and its extras, HUD order, squeeze and the 1 s start step.

#include "tests/game/hud_support.h"

namespace hudtest {
namespace {

struct Row {
    int lesson;
    const char* track;
    const char* afterTrack;  // the next sound line right after the track starts, or null
    bool squeezed;
    int hudOrder;
    const char* atOneSecond;  // what the lesson itself plays at 1 s; null: no start step
    bool loopsAtOneSecond;
    const char* sceneAtOneSecond = nullptr;  // a sound of the lesson's scene that also falls at 1 s
};

const Row kRows[] = {
    {2, "level screen.mp3", nullptr, false, 100, "", false},
    {3, "level screen.mp3", "sound.stopAll", false, 100, "", false},
    {4, "level screen.mp3", "sound.play \"Boy singing in bathroom.mp3\"", true, 100,
     "kids should walk carefuly in slippery areas.mp3", false},
    {5, "Oakhollow_Level Screen 5, 6.mp3", "sound.play \"Swimming Pool Ambience5.mp3\"", true, 100,
     "kids should follow the sign board when they go for swiming.mp3", false},
    {6, "Oakhollow_Level Screen 5, 6.mp3", "music.volume 1", true, 1000, "", false},
    {7, "level screen.mp3", "sound.play \"Morning ambiance.mp3\"", true, 100, "Boy_Walk2.mp3", true},
    {8, "Oakhollow_Level Screen 8.mp3", nullptr, true, 100, "", false},
    {9, "Oakhollow_Level Screen 9,10,11.mp3", "sound.play \"Car_Drive.mp3\"", true, 100, nullptr, false},
    {10, "Oakhollow_Level Screen 9,10,11.mp3", "sound.play \"Outdoor Ambience.mp3\"", true, 100, "", false},
    {11, "Oakhollow_Level Screen 9,10,11.mp3", "sound.play \"Boy_Playing_Loop.mp3\"", true, 100, "Outdoor Ambience.mp3",
     true, "Laugh 01.mp3"},
};

bool isSoundOrMusic(const std::string& text) { return text.rfind("sound.", 0) == 0 || text.rfind("music.", 0) == 0; }

class LessonFrameTable : public HudTest {};

TEST_F(LessonFrameTable, EveryLessonBuildsItsRowOfTheFrame) {
    for (const Row& row : kRows) {
        const std::string name = "Phase" + std::to_string(row.lesson);
        SCOPED_TRACE(name);
        WhichLevel = 2;
        openLesson(row.lesson);
        const double start = clock();
        EXPECT_EQ(screen(), name);
        EXPECT_EQ(WhichLevel, row.lesson);
        EXPECT_FALSE(isShare);
        EXPECT_EQ(find("sendScreen \"Harrowmere : " + name + "\"").size(), 1u);

        // The music: stopped, then the lesson's track from its start, looping.
        std::vector<std::string> sounds;
        for (const Line& line : lines())
            if (isSoundOrMusic(line.text)) sounds.push_back(line.text);
        ASSERT_GE(sounds.size(), 2u);
        EXPECT_EQ(sounds[0], "music.stop");
        EXPECT_EQ(sounds[1], "music.play \"" + std::string(row.track) + "\" loop=1");
        if (row.afterTrack) {
            ASSERT_GE(sounds.size(), 3u);
            EXPECT_EQ(sounds[2].rfind(row.afterTrack, 0), 0u) << sounds[2];
        } else {
            EXPECT_EQ(sounds.size(), 2u);
        }

        EXPECT_FLOAT_EQ(lesson()->getScaleX(), row.squeezed ? 0.8f : 1.0f);
        EXPECT_FLOAT_EQ(lesson()->getScaleY(), 1.0f);
        EXPECT_EQ(hud()->getLocalZOrder(), row.hudOrder);
        EXPECT_EQ(lesson()->Particles->getLocalZOrder(), 100);
        EXPECT_EQ(lesson()->Hint->getLocalZOrder(), 100);

        // The 1 s start steps: the HUD's silent request, then the lesson's own.
        wait(0.95);
        EXPECT_TRUE(find("sound.play", start + 0.5).empty());
        wait(0.1);
        std::vector<Line> atOne;
        for (const Line& line : find("sound.play", start + 0.5))
            if (!row.sceneAtOneSecond || line.text.rfind(playOf(row.sceneAtOneSecond), 0) != 0) atOne.push_back(line);
        // Lesson 7's walk comes before its own silent start step, which follows it.
        ASSERT_EQ(atOne.size(), (row.atOneSecond ? 2u : 1u) + (row.lesson == 7 ? 1u : 0u));
        EXPECT_EQ(atOne[0].text.rfind(playOf(""), 0), 0u);
        if (row.atOneSecond) {
            EXPECT_EQ(atOne[1].text.rfind(playOf(row.atOneSecond), 0), 0u) << atOne[1].text;
            EXPECT_NE(atOne[1].text.find(row.loopsAtOneSecond ? "loop=1" : "loop=0"), std::string::npos);
        }
    }
}

// Lesson 4 starts its music only once its layers stand (the HUD's notices come first).
TEST_F(LessonFrameTable, BathroomLessonStartsItsMusicAfterItsLayers) {
    openLesson(4);
    int noticesBefore = -1, notices = 0;
    for (const Line& line : lines()) {
        if (line.text.find("host AppActivity.hideMore") != std::string::npos) ++notices;
        if (line.text.rfind("music.play", 0) == 0) noticesBefore = notices;
    }
    EXPECT_EQ(noticesBefore, 2);  // the lesson's and the HUD's
}

TEST_F(LessonFrameTable, GasStoveLessonPointsAtTheStoveFourSecondsAfterItsStart) {
    openLesson(2);
    HintAnimation* hint = lesson()->Hint;
    wait(4.9);
    EXPECT_GE(hint->CautionMark->getPositionX(), 5000);  // parked
    wait(0.3);
    EXPECT_NEAR(hint->CautionMark->getPositionX(), 371, 0.01);
    EXPECT_LE(hint->CautionMark->getPositionY(), 510);  // bobbing downward
}

}  // namespace
}  // namespace hudtest
