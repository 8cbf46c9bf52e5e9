// The title screen as a child meets it: its opening, its input lock, the
// characters' busy marks, the English title's fly-out, the music box and
// voice switches, the share and the Back key.

#include <sys/stat.h>

#include <algorithm>

#include "Classes/Toolkit.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/game/hubs_support.h"

using engine::Rect;
using engine::Vec2;

namespace hubstest {
namespace {

constexpr double kFrame = engine::kFrameSeconds;

// The letters' home points, where the opening and every fly-in leave them.
const Vec2 kLetterHomes[11] = {{304, 587}, {81, 626},  {182, 659}, {244, 666}, {292, 670}, {353, 675},
                               {428, 670}, {483, 653}, {546, 649}, {321, 566}, {315, 589}};

void expectAt(const engine::Node* node, const Vec2& where, const char* what) {
    EXPECT_NEAR(node->getPositionX(), where.x, 0.01) << what;
    EXPECT_NEAR(node->getPositionY(), where.y, 0.01) << what;
}

void expectLettersHome(MainScreen* screen, const char* when) {
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(testing::Message() << "letter " << i << " " << when);
        expectAt(screen->TitleLetters[i], kLetterHomes[i], "home point");
        EXPECT_NEAR(screen->TitleLetters[i]->getScaleX(), 1.0, 1e-4);
        EXPECT_NEAR(screen->TitleLetters[i]->getScaleY(), 1.0, 1e-4);
    }
    EXPECT_TRUE(screen->TitleLetters[9]->isVisible());
}

using TitleTest = HubsTest;

TEST_F(TitleTest, FirstSecondsLetterByLetter) {
    launchToTitle();
    MainScreen* screen = title();

    // Before anything flies in, the letters wait outside the window.
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(isShare);
    EXPECT_FALSE(screen->Caption->isVisible()) << "the English caption is only a hit area";
    EXPECT_FALSE(screen->TitleLetters[9]->isVisible());

    // The spoken title at 1.0 s, the notices and the music at 2.0 s.
    waitUntil(built + 2.1);
    EXPECT_NEAR(firstTime(playOf("tollbrook.mp3"), built), built + 1.0, kFrame + 1e-6);
    EXPECT_NEAR(firstTime("host AppActivity.mainScreenTrue", built), built + 2.0, kFrame + 1e-6);
    EXPECT_NEAR(firstTime("host AppActivity.showMore", built), built + 2.0, kFrame + 1e-6);
    EXPECT_NEAR(firstTime("music.play \"main screen.mp3\" loop=1", built), built + 2.0, kFrame + 1e-6);
    EXPECT_NEAR(firstTime(playOf("Lullowby.mp3"), built), built + 2.0, kFrame + 1e-6);
    EXPECT_FALSE(isShare);
    EXPECT_FALSE(inputOn()) << "input is off again from 2 s to 4 s";

    // Everything has flown and slid in by 2.6 s.
    waitUntil(built + 2.7);
    expectLettersHome(screen, "after the opening");
    expectAt(screen->MusicBox, Vec2(1060, 314), "music box");
    expectAt(screen->PlayButton, Vec2(823, 87), "play button");
    expectAt(screen->VoiceButton, Vec2(-50, 70), "voice button");
    expectAt(screen->ShareButton, Vec2(150, 70), "share button");
    EXPECT_FLOAT_EQ(screen->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 1.0f);

    // The build's one-shot enable keeps its moment: input returns at 4 s, not later.
    waitUntil(built + 3.95);
    EXPECT_FALSE(inputOn());
    waitUntil(built + 4.02);
    EXPECT_TRUE(inputOn());
    EXPECT_NEAR(find("input on", built).back().clock, built + 4.0, kFrame + 1e-6);
    EXPECT_EQ(count("input on", built + 2.1), 1u) << "one enable, at 4 s";
}

TEST_F(TitleTest, TapsBeforeFourSecondsDoNothing) {
    launchToTitle();
    waitUntil(built + 3.0);
    const double from = clock();
    tapAt(centreOnWindow(title()->MusicBox));
    game->back();
    EXPECT_EQ(music, 1);
    EXPECT_FALSE(seen(playOf("Other button.mp3"), from));
    EXPECT_FALSE(seen("sound.stopAll", from));
}

// Entered from the map, the iris switches input on at 0.6 s, yet taps and the
// Back key do nothing until 4 s.
TEST_F(TitleTest, InputLockWhenEnteredFromTheMap) {
    launchToReadyTitle();
    playToReadyMap();
    tapAt(centreOnWindow(map()->HomeButton));
    const double tapped = clock();
    while (!title() && clock() < tapped + 2) game->frames(1);
    ASSERT_NE(title(), nullptr);
    built = transitionTime("MainScreen", tapped);
    ASSERT_GT(built, 0);
    EXPECT_NEAR(built, tapped + 0.4, kFrame + 1e-6);

    waitUntil(built + 0.65);
    EXPECT_EQ(game->screenName(), "MainScreen");
    EXPECT_TRUE(inputOn()) << "the iris has ended";
    EXPECT_TRUE(isShare);
    double from = clock();
    tapAt(centreOnWindow(title()->MusicBox));
    game->back();
    EXPECT_EQ(music, 1) << "the music box is not taken while the title opens";
    EXPECT_FALSE(seen("sound.stopAll", from));

    waitUntil(built + 2.5);
    EXPECT_FALSE(inputOn()) << "input is off from 2 s to 4 s";
    waitUntil(built + 4.05);
    EXPECT_TRUE(inputOn());
    from = clock();
    tapAt(centreOnWindow(title()->MusicBox));
    EXPECT_EQ(music, 0);
    EXPECT_TRUE(seen("music.volume 0", from));
}

// Each busy mark: the first tap reacts, a second inside the busy time does
// nothing, and one after it reacts again.
struct BusyCase {
    const char* name;
    Vec2 layerPoint;  // inside the tap area
    const char* reaction;
    double busy;
};

TEST_F(TitleTest, EachCharacterIsBusyForItsTime) {
    const BusyCase cases[] = {
        {"sliding boy", {270, 200}, "Boy_Slide.mp3", 2.6666},
        {"rabbit", {445, 380}, "Rebbit_HI.mp3", 2.33},
        {"squirrel", {990, 440}, "squarrle_Climb2.mp3", 2.0},
        {"English title", {314, 627}, "Tap button.mp3", 3.9},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        launchToReadyTitle();
        ASSERT_TRUE(isReady(title()->SlidingBoy));
        const double first = clock();
        tapTitle(c.layerPoint);
        EXPECT_EQ(count(playOf(c.reaction), first), 1u) << "the first tap reacts";

        waitUntil(first + c.busy - 0.1);
        double from = clock();
        tapTitle(c.layerPoint);
        EXPECT_EQ(count(playOf(c.reaction), from), 0u) << "busy: a second tap does nothing";

        waitUntil(first + c.busy + 0.1);
        from = clock();
        tapTitle(c.layerPoint);
        EXPECT_EQ(count(playOf(c.reaction), from), 1u) << "ready again";
        game.reset();
    }
}

TEST_F(TitleTest, ATapOnTheSlidingBoyReplaysHisSlide) {
    launchToReadyTitle();
    MainScreen* screen = title();
    tapTitle(Vec2(270, 200));
    EXPECT_EQ(screen->SlidingBoy->getCurrent(1)->getAnimationName(), "Slide");
    EXPECT_FALSE(screen->Shadows[0]->isVisible());
    // His clip fits his busy time: it has ended before he takes a tap again.
    waitUntil(clock() + 2.6666);
    EXPECT_LE(screen->SlidingBoy->findAnimation("Slide")->duration, 2.6666f);
    EXPECT_TRUE(screen->Shadows[0]->isVisible());
    EXPECT_NE(screen->SlidingBoy->getCurrent(1)->getAnimationName(), "Slide");
}

// A title tap flies the letters out and back, and they end at their home
// points at scale 1, also when a hop of the idle wave was cut short.
TEST_F(TitleTest, EnglishTitleFliesOutAndBackHome) {
    launchToReadyTitle();
    MainScreen* screen = title();
    // The idle wave runs every 1.7 s from 2.7 s: at 4.3 s + 0.3 s letters 1 and 2 hop.
    waitUntil(built + 4.4 + 0.3);
    ASSERT_GT(screen->TitleLetters[1]->getPositionY(), kLetterHomes[1].y + 1) << "letter 1 is mid-hop";
    const double tapped = clock();
    tapTitle(Vec2(314, 627));
    EXPECT_EQ(screen->Caption->getOpacity(), 254);

    waitUntil(tapped + 0.12);
    EXPECT_NEAR(screen->TitleLetters[1]->getPositionX(), kLetterHomes[1].x - 400, 0.01) << "flown out left";
    EXPECT_NEAR(screen->TitleLetters[5]->getPositionX(), kLetterHomes[5].x + 900, 0.01) << "flown out right";
    EXPECT_FALSE(screen->TitleLetters[9]->isVisible());
    EXPECT_NEAR(screen->TitleLetters[4]->getScaleX(), 0, 1e-6);

    waitUntil(tapped + 0.6 + kFrame);
    EXPECT_NEAR(firstTime(playOf("tollbrook.mp3"), tapped), tapped + 0.6, 2 * kFrame) << "spoken again";

    waitUntil(tapped + 2.35 + kFrame);
    expectLettersHome(screen, "after the fly-in");
    waitUntil(tapped + 3.9 + kFrame);
    EXPECT_EQ(screen->Caption->getOpacity(), 255);
}

// A stored language choice shows that language's caption.
harrowmere::RunnerOptions storedLanguage(int id) {
    harrowmere::RunnerOptions options;
    options.beforeLaunch = [id](harrowmere::GameRunner& runner) {
        runner.settings().setBoolForKey("IsLocalAppLanguage", true);
        runner.settings().setIntegerForKey("MyMultiLanguageID", id);
        runner.settings().flush();
    };
    return options;
}

TEST_F(TitleTest, FrenchCaptionPopsUpAndSquashes) {
    launchToTitle(storedLanguage(19));
    MainScreen* screen = title();
    ASSERT_EQ(LanguageID, 19);
    ASSERT_NE(game->findPicture("French.png"), nullptr);
    EXPECT_FLOAT_EQ(screen->Caption->getScaleX(), 0);
    waitUntil(built + 0.5 + kFrame);
    EXPECT_NEAR(screen->Caption->getScaleX(), 0.9, 1e-5);
    expectAt(screen->Caption, Vec2(314, 600), "caption");
    EXPECT_EQ(screen->TitleLetters[1]->getPositionX(), 100000) << "the letters stay parked";

    // The idle squash comes every 3 s from 4 s; a tap in the middle of its hop
    // puts the caption back home, so taps never let it creep upward.
    // After a tap the idle starts again 3 s later.
    double idle = built + 4.0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        waitUntil(idle + 0.62);
        ASSERT_GT(screen->Caption->getPositionY(), 601) << "mid-hop";
        const double from = clock();
        tapAt(onWindow(screen, Vec2(314, 600)));
        EXPECT_TRUE(seen(playOf("tollbrook.mp3"), from)) << "the caption tap speaks at once";
        expectAt(screen->Caption, Vec2(314, 600), "back home");
        waitUntil(from + 3.05);
        EXPECT_EQ(screen->Caption->getOpacity(), 255);
        expectAt(screen->Caption, Vec2(314, 600), "still home");
        idle = from + 3.0;
    }
}

// A stored language the caption table does not list: an empty caption that
// shows nothing and takes no tap; the screen lives on.
TEST_F(TitleTest, LanguageWithoutCaptionGetsAnEmptyOne) {
    launchToTitle(storedLanguage(7));
    MainScreen* screen = title();
    ASSERT_NE(screen->Caption, nullptr);
    EXPECT_EQ(screen->Caption->getContentSize().width, 0);
    waitUntil(built + 7.1);  // two idle squashes on the empty caption
    const double from = clock();
    tapAt(onWindow(screen, Vec2(314, 600)));
    EXPECT_FALSE(seen(playOf("tollbrook.mp3"), from));
    EXPECT_EQ(screen->Caption->getOpacity(), 255);
}

TEST_F(TitleTest, MusicBoxAndVoiceSwitchCarryIntoTheMap) {
    launchToReadyTitle();
    MainScreen* screen = title();
    double from = clock();
    tapAt(centreOnWindow(screen->MusicBox));
    EXPECT_EQ(music, 0);
    EXPECT_TRUE(seen("music.volume 0", from));
    for (auto* notes : screen->Notes) EXPECT_FALSE(notes->isVisible());

    from = clock();
    tapAt(centreOnWindow(screen->VoiceButton));
    EXPECT_EQ(effects, 0);
    EXPECT_TRUE(seen("sound.volume 0", from));
    EXPECT_FALSE(seen(playOf("Other button.mp3"), from)) << "switching the voice off is silent";
    EXPECT_EQ(screen->VoiceButton->getPictureName(), "UI_vocal-off.png");

    playToReadyMap();
    EXPECT_TRUE(seen("music.play \"level screen.mp3\" loop=1", built));
    EXPECT_TRUE(seen("music.volume 0", built)) << "the map's music starts silent";
    EXPECT_FALSE(seen("sound.volume 1", built));
    EXPECT_EQ(effects, 0);
}

TEST_F(TitleTest, MusicBoxTwiceRestartsTheNotesOneAfterAnother) {
    launchToReadyTitle();
    MainScreen* screen = title();
    tapAt(centreOnWindow(screen->MusicBox));
    wait(0.5);
    const double from = clock();
    tapAt(centreOnWindow(screen->MusicBox));
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(seen("music.volume 1", from));
    for (auto* notes : screen->Notes) EXPECT_TRUE(notes->isVisible());
    game->frames(1);
    EXPECT_TRUE(screen->Notes[0]->isActive());
    EXPECT_FALSE(screen->Notes[1]->isActive());
    waitUntil(from + 1.2 + kFrame);
    EXPECT_TRUE(screen->Notes[1]->isActive());
    EXPECT_FALSE(screen->Notes[2]->isActive());
    waitUntil(from + 2.4 + kFrame);
    EXPECT_TRUE(screen->Notes[2]->isActive());
}

// Records what a capture draws, so a test sees which pictures are in it.
class RecordingRenderer : public engine::Renderer {
public:
    void renderToPixels(const engine::DrawList& list, int width, int height, std::vector<uint8_t>& rgba) override {
        ++captures;
        pictures.clear();
        for (const engine::Quad& quad : list.quads())
            if (quad.texture) pictures.push_back(quad.texture->getName());
        rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    }
    bool drew(const std::string& picture) const {
        for (const std::string& p : pictures)
            if (p == picture) return true;
        return false;
    }
    int captures = 0;
    std::vector<std::string> pictures;
};

TEST_F(TitleTest, ShareSavesTheScreenWithoutItsButtons) {
    launchToReadyTitle();
    MainScreen* screen = title();
    // The share button takes a tap only while it is still (no slide or wobble).
    while (screen->ShareButton->getNumberOfRunningActions() != 0) game->frames(1);

    RecordingRenderer renderer;
    engine::Renderer* previous = engine::offscreenRenderer();
    engine::setOffscreenRenderer(&renderer);
    const std::string file = game->dataDir() + "/Image_Save.png";
    const double from = clock();
    tapAt(centreOnWindow(screen->ShareButton));
    engine::setOffscreenRenderer(previous);

    EXPECT_EQ(renderer.captures, 1) << "captured at once, inside the tap";
    EXPECT_TRUE(renderer.drew("MainScreen_bg.png"));
    for (const char* button : {"MainScreen_play.png", "UI_voca-on.png", "UI_share.png", "MainScreen_sound.png"})
        EXPECT_FALSE(renderer.drew(button)) << button << " is left out of the picture";
    for (auto* button : {screen->PlayButton, screen->VoiceButton, screen->ShareButton, screen->MusicBox})
        EXPECT_TRUE(button->isVisible()) << "never missing from the screen";
    struct stat info;
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    std::vector<harrowmere::HostCall> shares = game->hostCalls("SaveImageAndroidJNI");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].simpleClass, "AndroidJNI");
    EXPECT_EQ(shares[0].argument.value_or(""), "Image_Save.png");
    EXPECT_TRUE(seen(playOf("Other button.mp3"), from));
    EXPECT_FALSE(inputOn());

    // Input is back after 0.5 s, but taps wait for the host shell.
    waitUntil(from + 0.55);
    EXPECT_TRUE(inputOn());
    tapAt(centreOnWindow(screen->MusicBox));
    EXPECT_EQ(music, 1) << "sharing: taps are ignored";
    game->native("saveShareCallback");
    EXPECT_FALSE(isShare);
    tapAt(centreOnWindow(screen->MusicBox));
    EXPECT_EQ(music, 0);
}

// A shell that never calls back: the share ends when the game comes back
// from the share sheet, and the title takes taps and the Back key again.
TEST_F(TitleTest, AShareTheShellNeverEndsEndsWhenTheGameComesBack) {
    launchToReadyTitle();
    MainScreen* screen = title();
    while (screen->ShareButton->getNumberOfRunningActions() != 0) game->frames(1);
    tapAt(centreOnWindow(screen->ShareButton));
    game->pause();  // the share sheet covers the game
    wait(1);
    tapAt(centreOnWindow(screen->MusicBox));
    EXPECT_EQ(music, 1) << "still sharing";
    game->resume();
    EXPECT_TRUE(seen("log - \"Sharing ended on return to the game\""));
    wait(0.5);  // the share's own half second without input, held while in the background
    tapAt(centreOnWindow(screen->MusicBox));
    EXPECT_EQ(music, 0) << "the title takes taps again";
    const double from = clock();
    game->back();
    EXPECT_TRUE(seen("host AppActivity.getInstance", from));

    // A later trip to the background ends nothing: no share is pending.
    game->pause();
    game->resume();
    EXPECT_EQ(find("Sharing ended").size(), 1u);
}

// Leaving also holds taps off through isShare; coming back mid-iris keeps it so.
TEST_F(TitleTest, ComingBackWhileLeavingKeepsTheTitleLocked) {
    launchToReadyTitle();
    tapAt(centreOnWindow(title()->PlayButton));
    game->pause();
    game->resume();
    EXPECT_TRUE(isShare);
    EXPECT_FALSE(seen("Sharing ended"));
}

// A plain headless run that has taken no shot yet still draws the share's
// picture: the title as it stands, not a black frame.
TEST_F(TitleTest, ShareDrawsItsPictureWithNoShotBefore) {
    launchToReadyTitle();
    MainScreen* screen = title();
    while (screen->ShareButton->getNumberOfRunningActions() != 0) game->frames(1);
    const double from = clock();
    tapAt(centreOnWindow(screen->ShareButton));
    ASSERT_TRUE(seen("shot \"Image_Save.png\"", from));

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(engine::sdl::SdlPictureDecoder().decode(game->dataDir() + "/Image_Save.png", rgba, width, height));
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    size_t lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] > 16 || rgba[i + 1] > 16 || rgba[i + 2] > 16) ++lit;
    EXPECT_GT(lit, rgba.size() / 4 / 2) << "most of the picture shows the title";
}

TEST_F(TitleTest, BackKeySilencesTheEffectsAndStays) {
    launchToReadyTitle();
    const double from = clock();
    game->back();
    EXPECT_TRUE(seen("sound.stopAll", from));
    EXPECT_TRUE(seen("host AppActivity.getInstance", from));
    wait(1);
    EXPECT_EQ(game->screenName(), "MainScreen");
}

TEST_F(TitleTest, TheGirlsJumpSoundComesEveryFourThirdsOfASecond) {
    launchToTitle();
    waitUntil(built + 6);
    std::vector<Line> jumps = find(playOf("Girl_Jump.mp3"), built);
    ASSERT_GE(jumps.size(), 4u);
    for (size_t i = 1; i < jumps.size(); ++i) {
        EXPECT_GE(jumps[i].clock - jumps[i - 1].clock, 1.3333 - 1e-3);
        EXPECT_LE(jumps[i].clock - jumps[i - 1].clock, 1.3333 + kFrame + 1e-3);
    }
}

}  // namespace
}  // namespace hubstest

namespace hubstest {
namespace {

size_t drawIndex(MainScreen* screen, const engine::Node* node) {
    screen->sortChildren();
    const auto& children = screen->getChildren();
    return static_cast<size_t>(std::find(children.begin(), children.end(), node) - children.begin());
}

// A new stacking order makes a node the last of its order: letters 10 and 9
// go to 1 in that order, the slide top after them, then the buttons.
TEST_F(TitleTest, RestackedPicturesDrawAsNewArrivals) {
    launchToTitle();
    MainScreen* s = title();
    EXPECT_LT(drawIndex(s, s->TitleLetters[10]), drawIndex(s, s->TitleLetters[9]));
    EXPECT_LT(drawIndex(s, s->TitleLetters[9]), drawIndex(s, s->SlideTop));
    EXPECT_LT(drawIndex(s, s->SlidingBoy), drawIndex(s, s->SlideTop)) << "the slide's top covers the boy";
    EXPECT_LT(drawIndex(s, s->SlideTop), drawIndex(s, s->PlayButton));
    EXPECT_LT(drawIndex(s, s->Tree2), drawIndex(s, s->TitleLetters[3])) << "tree 2 went to 2 before the letters came";
    EXPECT_LT(drawIndex(s, s->TitleLetters[8]), drawIndex(s, s->TitleLetters[2])) << "letter 2 restacked to 3";
    EXPECT_LT(drawIndex(s, s->TitleLetters[2]), drawIndex(s, s->TitleLetters[1])) << "letter 1 restacked to 4";
    EXPECT_LT(drawIndex(s, s->TitleLetters[1]), drawIndex(s, s->Caption));
}

// The slides overshoot their ends (elastic easing through a sequence) and settle.
TEST_F(TitleTest, ButtonsOvershootAndSettle) {
    launchToTitle();
    MainScreen* s = title();
    waitUntil(built + 1.5 + 0.35);
    EXPECT_LT(s->MusicBox->getPositionX(), 1060 - 10) << "past its end half way through";
    EXPECT_LT(s->PlayButton->getPositionX(), 823 - 20);
    waitUntil(built + 2.25);
    EXPECT_NEAR(s->MusicBox->getPositionX(), 1060, 0.01);
    EXPECT_NEAR(s->PlayButton->getPositionX(), 823, 0.01);
}

}  // namespace
}  // namespace hubstest
