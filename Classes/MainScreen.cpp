/*
 * Builds the animated title screen, plays its opening and answers taps on its figures and buttons.
 * Several sprites carry a busy mark in their opacity: kBusy blocks a new tap or idle until
 * markBusyFor or a closing action makes the sprite ready again. isShare is a second, wider lock
 * that holds back taps and the Back key. Input is off during the opening while timed steps start
 * the voice, the pop-up, the music and the notes. Afterwards update() refills the characters' clip
 * queues and wobbles a button now and then. The play button ends the screen by replacing it with
 * the level map.
 */
#include "Classes/MainScreen.h"

#include <functional>

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "Classes/MyEffect.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "extensions/TransitionRoundFade.h"
#include "platform/demoClass.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- data tables

struct CloudRow {
    Vec2 start;
    float scale;
};
// Start points before scaling by POSX and POSY; buildSky stores the scaled points in CloudStart.
const CloudRow kClouds[3] = {{{1300, 605}, 0.6f}, {{1300, 583}, 0.8f}, {{1300, 550}, 0.6f}};

// Shadows 1 to 4 (shadow 0 stays where all five are made).
struct ShadowRow {
    float x, y;  // x before the edge shift
};
const ShadowRow kShadows[5] = {{404, 33}, {140, 322}, {282, 344}, {381, 299}, {244, 273}};

struct DecorRow {
    const char* file;
    float x, y;
    float shift;  // multiples of the edge shift added to x
};
// A shift of -1 moves a picture left by the edge shift, +1 moves it right, and 0 leaves it where
// it is. The row order must match the list of members in buildDecor.
const DecorRow kDecor[6] = {
    {"MainScreen_tree1.png", 60, 300, -1},  {"MainScreen_tree2.png", 780, 724, +1},
    {"MainScreen_Swing.png", 251, 407, -1}, {"MainScreen_Slide.png", 204, 279, -1},
    {"MainScreen_ston.png", 448, 271, 0},   {"MainScreen_SlideUp.png", 218, 163, -1},
};

struct CaptionRow {
    int languageId;
    const char* file;
};
const CaptionRow kCaptions[] = {
    {2, "Arabic.png"},
    {10, "German.png"},
    {13, "English.png"},
    {15, "Spanish.png"},
    {19, "French.png"},
    {21, "Hindi.png"},
    {26, "Japanese.png"},
    {29, "Korean.png"},
    {34, "Dutch.png"},
    {41, "Russian.png"},
    {54, "Chinese(Simplified).png"},
};
// Must equal the id of the English.png row above. It selects the title made of eleven letters
// instead of a caption picture.
constexpr int kEnglish = 13;
const Vec2 kEnglishCaptionPoint(314, 627);
const Vec2 kCaptionHome(314, 600);

// Title letters: where they start, where they stand, and the wait before
// their opening and before the fly-in of a re-entry.
struct LetterRow {
    Vec2 start, home;
    float openingWait, reentryWait;
};
// The moves in openEnglishTitle must add up to home minus start. Letter 1 goes from -319 by +500
// and -100 to 81, and letter 5 from 1253 by -970 and +70 to 353. Title_Tap undoes the same
// distance, so a change to one of these numbers has to be made in all three places.
const LetterRow kLetters[11] = {
    {{304, 1187}, {304, 587}, 0.9f, 0.6f}, {{-319, 626}, {81, 626}, 0.85f, 0.55f},
    {{-218, 659}, {182, 659}, 0.7f, 0.4f}, {{-156, 666}, {244, 666}, 1.0f, 0.7f},
    {{292, 670}, {292, 670}, 0, 0},        {{1253, 675}, {353, 675}, 0.85f, 0.55f},
    {{1328, 670}, {428, 670}, 0.7f, 0.4f}, {{1383, 653}, {483, 653}, 0.85f, 0.55f},
    {{1446, 649}, {546, 649}, 1.0f, 0.7f}, {{321, 416}, {321, 566}, 0.7f, 0.4f},
    {{315, 589}, {315, 589}, 0, 0},
};
// Letters 5 to 8 sweep in from the right: the first sweep's duration and the settle's.
struct SweepRow {
    float sweep, settle;
};
// Row i - 5 belongs to letter i.
const SweepRow kSweeps[4] = {{0.4f, 0.3f}, {0.5f, 0.3f}, {0.4f, 0.3f}, {0.4f, 0.4f}};

struct CharacterRow {
    const char* skeleton;
    float scale;
    const char* firstClip;
    float x, y, shift;
};
const CharacterRow kFrontBoy = {"boy_View8", 0.5f, "Idle_UI_EB", 663, 63, +1};
const CharacterRow kRabbit = {"Rabbit", 0.23f, "Hide2", 575, 243, 0};
const CharacterRow kGirl = {"1", 1.27f, "Jump", 543, 87, 0};
const CharacterRow kSlidingBoy = {"boy_ui", 1.0f, "Slide", -175, -160, -1};
const CharacterRow kSquirrel = {"squarrle", 0.3f, "Idle", 998, 436, +1};

struct ButtonRow {
    const char* file;
    float x, y, shift;
    float wait, slideX;
};
// The buttons are made 1000 units off to the side and slide back by slideX: the play button goes
// from 1691 to 691, plus the edge shift. The growing waits bring them in one after the other.
const ButtonRow kPlay = {"MainScreen_play.png", 691 + 1000, 87, +1, 1.5f, -1000};
const ButtonRow kVoice = {"UI_voca-on.png", 82 - 1000, 70, -1, 1.7f, 1000};
const ButtonRow kShare = {"UI_share.png", 282 - 1000, 70, -1, 1.9f, 1000};
const char* const kVoiceOff = "UI_vocal-off.png";

// Tap areas as (left, bottom, width, height) in the layer's own coordinates.
Rect slidingBoyArea() { return Rect(380 - edgeShift(), 115, 45, 170); }
const Rect kRabbitArea(415, 330, 60, 100);
const Rect kSquirrelArea(970, 380, 40, 120);
const Rect kTreeArea(585, 625, 430, 200);

// Busy times of the marks kept in opacities.
constexpr float kSlidingBoyBusy = 2.6666f;
constexpr float kRabbitBusy = 2.33f;
constexpr float kSquirrelBusy = 2.0f;
constexpr float kWobbleEvery = 1.2f;
// Seconds until the English title takes the next tap, so that one fly-out and fly-in cannot be
// started over another.
constexpr float kEnglishTitleBusy = 3.9f;
constexpr float kElasticPeriod = 1.0f;

// The first clip plays once, on track 1. Nothing loops here: update() adds the next clip to the
// same track when the queue runs dry.
SkeletonAnimation* makeCharacter(Node* parent, const CharacterRow& row) {
    SkeletonAnimation* character = loadSkeleton(row.skeleton);
    character->setScale(row.scale);
    parent->addChild(character, 0);
    character->setAnimation(1, row.firstClip, false);
    character->setPosition(row.x + row.shift * edgeShift(), row.y);
    return character;
}

// Overshoots and swings before it settles exactly at the given distance, so a button ends on its
// planned place.
ActionInterval* elasticMoveBy(double seconds, const Vec2& by) {
    return EaseElasticOut::create(MoveBy::create(seconds, by), kElasticPeriod);
}

// The sideways and upward travel is zero, so a hop that runs to its end leaves the node where it
// began; one that is stopped halfway does not.
ActionInterval* hopInPlace(double seconds, float height, int hops = 1) {
    return JumpBy::create(seconds, Vec2(0, 0), height, hops);
}

// Four steps of 0.15 s, 0.6 s in all, ending at full scale.
ActionInterval* wobble() {
    return Sequence::create(ScaleTo::create(0.15, 0.97f), ScaleTo::create(0.15, 1.0f), ScaleTo::create(0.15, 0.97f),
                            ScaleTo::create(0.15, 1.0f));
}

}  // namespace

// ---------------------------------------------------------------- factories

Scene* MainScreen::createScene() { return engine::createSceneWithLayer<MainScreen>(); }

MainScreen* MainScreen::create() { return createZeroFilled<MainScreen>(); }

// ---------------------------------------------------------------- the build

bool MainScreen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Harrowmere : MainScreen");

    // Taps and the Back key wait until the opening has settled.
    isShare = true;
    // This delay is an action on the layer itself. The play button answers only when the layer
    // runs no action, so it depends on this one having finished too.
    runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] { ResetShare(); })));

    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    demoClass::QIRPromotion_HideMoreButton();

    Background = Sprite::create("MainScreen_bg.png");
    Background->setPosition(512, 384);
    Background->setScale(POSX, POSY);
    addChild(Background, 0);

    buildSky();
    // Fills DecorNames and DecorPositions, which buildDecor reads, and makes the shadows that
    // buildCharacters uses. buildCharacters also needs SlideTop from buildDecor, so these steps
    // cannot change places freely.
    buildGround();

    buildMusicBox();
    FrontBoy = makeCharacter(this, kFrontBoy);
    Rabbit = makeCharacter(this, kRabbit);
    // Queued behind the rabbit's first clip, so the rabbit goes on hiding before update() has to
    // find it something to do.
    Rabbit->addAnimation(1, "Hide_Behind", false, 0);
    buildDecor();
    buildTitle();
    buildCharacters();
    buildButtons();

    // The stone's mark starts the button wobble once the opening is over.
    Stone->setOpacity(kBusy);
    markBusyFor(Stone, 4);

    scheduleOnce(selector(&MainScreen::Start_Vocal), 1);
    scheduleOnce(selector(&MainScreen::ShowPopup), 2);

    startOpening();

    listenToTouches(this);

    // update() uses the characters, the stone and the buttons without null checks, so it is
    // switched on after all of them are built.
    scheduleUpdate();
    return true;
}

// The music box slides in from the right with its three note systems over it.
void MainScreen::buildMusicBox() {
    MusicBox = Sprite::create("MainScreen_sound.png");
    addChild(MusicBox, 0);
    // Made 500 units too far to the right; the elastic move takes it back to 928 plus the edge
    // shift.
    MusicBox->setPosition(928 + 500 + edgeShift(), 314);
    MusicBox->runAction(Sequence::create(DelayTime::create(1.5), elasticMoveBy(0.7, Vec2(-500, 0))));
    const char* noteFiles[3] = {"Blue.plist", "Green.plist", "pink.plist"};
    for (int i = 0; i < 3; ++i) {
        Notes[i] = ParticleSystemQuad::create(noteFiles[i]);
        Notes[i]->setScale(POSX, POSY);
        Notes[i]->setPosition(923 + edgeShift(), 298);
        addChild(Notes[i], 0);
        // The notes stay silent until Particle1 to Particle3 restart them one by one at 1.2, 2.4
        // and 3.6 s.
        Notes[i]->stopSystem();
    }
}

// The decor pictures, then the two trees' sways.
void MainScreen::buildDecor() {
    // Addresses of the members in the order of kDecor, so that the loop can fill each one. Moving
    // an entry in only one of the two lists would give a member the wrong picture.
    Sprite** decor[6] = {&Tree1, &Tree2, &Swing, &Slide, &Stone, &SlideTop};
    for (size_t i = 0; i < DecorNames.size(); ++i) {
        Sprite* picture = Sprite::create(DecorNames[i]);
        picture->setScale(POSX, POSY);
        addChild(picture, 0);
        picture->setPosition(DecorPositions[i]);
        *decor[i] = picture;
    }
    // With the anchor at the bottom centre, the tree's position is now its foot, and the tree
    // sways about that point. The two turns of +2 and -2 degrees cancel out.
    Tree1->setAnchorPoint(Vec2(0.5f, 0));
    Tree1->runAction(RepeatForever::create(Sequence::create(RotateBy::create(1, 2), RotateBy::create(1, -2))));
    Tree2->setAnchorPoint(Vec2(1, 1));
    Tree2->runAction(RepeatForever::create(Sequence::create(RotateBy::create(1, 1), RotateBy::create(1, -1))));
    // Anchored at its top-right corner it sways from there; shift it back so the picture stays put.
    const Size treeSize = Tree2->getContentSize();
    Tree2->setPosition(Tree2->getPosition() + Vec2(treeSize.width / 2, treeSize.height / 2));
    Tree2->setLocalZOrder(2);
}

// The opening zoom from 1.6 down to the squeezed width; input stays off until
// 4 s, the girl's jump sound starts, and the Back key listens after 1 s.
void MainScreen::startOpening() {
    setScale(1.6f);
    if (isIphone5) {
        runAction(ScaleTo::create(0.6, 0.8f, 1.0f));
        // The layer ends at 0.8 of its width, so the background is widened to make up for it: 0.8
        // x 1.3 = 1.04 of its normal width, just enough to leave no bare edge.
        Background->setScaleX(static_cast<float>(1.3 * static_cast<double>(POSX)));
    } else {
        runAction(ScaleTo::create(0.6, 1.0f, 1.0f));
    }

    Touch_Disable();
    scheduleOnce(selector(&MainScreen::Touch_Enable), 4);
    // An interval of 0 calls GirlJumpSound every frame; JumpSoundLocked inside it sets the real
    // rhythm.
    schedule(selector(&MainScreen::GirlJumpSound), 0);
    scheduleOnce(selector(&MainScreen::EnabledKeyBack), 1);
}

void MainScreen::buildSky() {
    auto* sky = ParticleSystemQuad::create("SkyParticle.plist");
    sky->setScale(POSX, POSY);
    sky->setPosition(512, 384 + 400);
    addChild(sky, 0);

    for (int i = 0; i < 3; ++i) {
        const double n = i + 1;
        CloudStart[i] = Vec2(kClouds[i].start.x * POSX, kClouds[i].start.y * POSY);
        Clouds[i] = createSprite(this, "MainScreen_cloud.png", CloudStart[i]);
        const Vec2 start = CloudStart[i];
        // One round of the first cloud takes 2.5 + 22 + 0.5 = 25 s, and of the third 7.5 + 22 +
        // 1.5 = 31 s, so the clouds keep changing their distance. The jump back goes to the stored
        // start, so no error builds up over the rounds.
        Clouds[i]->runAction(RepeatForever::create(Sequence::create(DelayTime::create(2.5 * n),
                                                                    MoveTo::create(22, Vec2(start.x - 1500, start.y)),
                                                                    Place::create(start), DelayTime::create(0.5 * n))));
    }
    for (int i = 0; i < 3; ++i) Clouds[i]->setScale(kClouds[i].scale);

    for (int i = 0; i < 2; ++i) {
        // Drawn one at a time into variables, because the order of evaluation inside a call's
        // arguments is not fixed.
        const float r1 = randomFraction();
        const float r2 = randomFraction();
        Birds[i] = createSprite(this, "Comm_Bird_1.png", Vec2(1200 + 600 * r1, 550 + 150 * r2));
        Birds[i]->setScale(0.8f);
        const float r3 = randomFraction();
        const float r4 = randomFraction();
        flyBirdAcross(Birds[i], 1.5 + 3.0 * static_cast<double>(r3), 15 + 10 * r4);
    }
}

void MainScreen::buildGround() {
    for (int i = 0; i < 5; ++i)
        Shadows[i] = createSprite(this, "Phase5_stand-characetr-shadow.png", Vec2(kShadows[0].x - edgeShift(), 33));
    for (int i = 1; i < 5; ++i) {
        Shadows[i]->setPosition(kShadows[i].x - edgeShift(), kShadows[i].y);
        Shadows[i]->setScale(0.7f);
    }
    // Hidden until the sliding boy has come down; buildCharacters shows it after one second, and
    // tapSlidingBoy repeats the same play.
    Shadows[0]->setVisible(false);

    // Emptied first so that the lists hold exactly one entry for each decor row.
    DecorNames.clear();
    DecorPositions.clear();
    for (const DecorRow& row : kDecor) {
        DecorNames.push_back(row.file);
        DecorPositions.push_back(Vec2(row.x + row.shift * edgeShift(), row.y));
    }
}

// ---------------------------------------------------------------- the title

void MainScreen::buildTitle() {
    const char* captionFile = nullptr;
    for (const CaptionRow& row : kCaptions)
        if (row.languageId == LanguageID) captionFile = row.file;
    // A stored language with no caption picture still gets a caption node: an
    // empty one, which shows nothing and answers no tap.
    Caption = captionFile ? Sprite::create(captionFile) : Sprite::create();
    addChild(Caption, 5);

    // The letters are made for every language but parked far outside the view. Only the English
    // branch below brings them to their start points.
    for (int i = 0; i < 11; ++i) {
        TitleLetters[i] = Sprite::create(format("MainScreen_BGPart%d.png", i));
        TitleLetters[i]->setScale(POSX, POSY);
        addChild(TitleLetters[i], 2);
        TitleLetters[i]->setPosition(100000, 100000);
    }

    if (LanguageID != kEnglish) {
        Caption->setPosition(kCaptionHome);
        // Grows from nothing to 0.9 after a short wait; tapTitle sets the same scale and position
        // again.
        Caption->setScale(0);
        Caption->runAction(Sequence::create(DelayTime::create(0.3), ScaleTo::create(0.2, 0.9f)));
        return;
    }

    // In English the caption is never shown: it is the title's hit area and busy mark.
    Caption->setPosition(kEnglishCaptionPoint);
    Caption->setVisible(false);
    Caption->setScaleY(0.6f);
    // Letter 0 goes to the back and 9 and 10 just above it, while 3, 4 and 8 keep order 2. Further
    // down 2, 5 and 7 are raised to 3 and 1 and 6 to 4, so neighbouring letters overlap in a set
    // way.
    TitleLetters[0]->setLocalZOrder(0);
    TitleLetters[10]->setLocalZOrder(1);
    TitleLetters[9]->setLocalZOrder(1);
    // Letter 9 waits below its place and must stay unseen until the Show in openEnglishTitle.
    TitleLetters[9]->setVisible(false);
    for (int i = 0; i < 11; ++i) TitleLetters[i]->setPosition(kLetters[i].start);
    openEnglishTitle(false);
    TitleLetters[1]->setLocalZOrder(4);
    TitleLetters[2]->setLocalZOrder(3);
    TitleLetters[6]->setLocalZOrder(4);
    TitleLetters[5]->setLocalZOrder(3);
    TitleLetters[7]->setLocalZOrder(3);
}

// The letters' opening; a re-entry starts from where the fly-out left them,
// with shorter waits, letter 0 without its drop and letter 10 pulsing.
void MainScreen::openEnglishTitle(bool reentry) {
    auto wait = [reentry](int i) {
        return DelayTime::create(reentry ? kLetters[i].reentryWait : kLetters[i].openingWait);
    };
    // Four hops of falling height, 20, 15, 10 and 5, like something dropped that comes to rest.
    // Only the length of the last one differs between callers.
    auto hops = [](float lastHop) {
        return Sequence::create(hopInPlace(0.25, 20), hopInPlace(0.3, 15), hopInPlace(0.35, 10),
                                hopInPlace(lastHop, 5));
    };
    Sprite** L = TitleLetters;

    // On re-entry the move is zero, because Title_Tap leaves letter 0 in place. The step is kept
    // so that the hops come after the same pause.
    L[0]->runAction(Sequence::create(wait(0), elasticMoveBy(0.3, reentry ? Vec2(0, 0) : Vec2(0, -600)), hops(0.4f)));
    L[1]->runAction(
        Sequence::create(wait(1), Spawn::create(MoveBy::create(0.5, Vec2(500, 0)), ScaleTo::create(0.5, 0.5f, 1.0f)),
                         Spawn::create(ScaleTo::create(0.3, 1.0f, 1.0f), MoveBy::create(0.5, Vec2(-100, 0)))));
    // A Spawn lasts as long as its longest part, so the first step takes 0.7 s even though the
    // move is over after 0.5 s. The letter is squeezed to 0.3 while it travels and widens as it
    // settles back.
    L[2]->runAction(
        Sequence::create(wait(2), Spawn::create(MoveBy::create(0.5, Vec2(425, 0)), ScaleTo::create(0.7, 0.3f, 1.0f)),
                         Spawn::create(MoveBy::create(0.3, Vec2(-25, 0)), ScaleTo::create(0.3, 1.0f, 1.0f))));
    L[3]->runAction(Sequence::create(wait(3), MoveBy::create(0.3, Vec2(400, 0))));
    // A scale of 0 in no time makes the letter vanish at once; after a second it pops up to 1.3
    // and settles at 1.
    L[4]->runAction(Sequence::create(ScaleTo::create(0, 0.0f), DelayTime::create(1.0), ScaleTo::create(0.3, 1.3f),
                                     ScaleTo::create(0.3, 1.0f)));
    for (int i = 5; i <= 8; ++i) {
        const SweepRow& sweep = kSweeps[i - 5];
        L[i]->runAction(Sequence::create(
            wait(i),
            Spawn::create(MoveBy::create(sweep.sweep, Vec2(-970, 0)), ScaleTo::create(sweep.sweep, 0.3f, 1.0f)),
            Spawn::create(MoveBy::create(sweep.settle, Vec2(70, 0)), ScaleTo::create(sweep.settle, 1.0f, 1.0f)),
            wobble()));
    }
    // Show is needed in both cases: the build hides letter 9 before the opening, and Title_Tap
    // hides it before a re-entry. The rise of 150 takes it from 416 to 566.
    L[9]->runAction(Sequence::create(wait(9), Show::create(), elasticMoveBy(0.5, Vec2(0, 150)), hops(0.45f)));
    if (!reentry) {
        L[10]->runAction(
            Sequence::create(ScaleTo::create(0, 0.0f), DelayTime::create(0.8), ScaleTo::create(0.4, 1.0f)));
    } else {
        auto pulse = [] { return Sequence::create(ScaleTo::create(0.2, 0.8f), ScaleTo::create(0.2, 1.0f)); };
        L[10]->runAction(Sequence::create(DelayTime::create(0.1), pulse(), pulse(), pulse()));
    }
}

void MainScreen::buildCharacters() {
    Girl = makeCharacter(this, kGirl);
    PrintAllAnimation(Girl);

    SlidingBoy = makeCharacter(this, kSlidingBoy);
    playEffect("Boy_Slide.mp3");
    PrintAllAnimation(SlidingBoy);
    SlideTop->setLocalZOrder(1);  // the top of the slide draws over the boy
    // The first slide is already playing, so the boy is marked busy for its length, just as after
    // a tap.
    SlidingBoy->setOpacity(kBusy);
    markBusyFor(SlidingBoy, kSlidingBoyBusy);
    Shadows[0]->runAction(Sequence::create(DelayTime::create(1), Show::create()));

    Squirrel = makeCharacter(this, kSquirrel);
}

void MainScreen::buildButtons() {
    auto make = [this](const ButtonRow& row, const char* file) {
        Sprite* button = Sprite::create(file);
        addChild(button, 1);
        button->setPosition(row.x + row.shift * edgeShift(), row.y);
        button->runAction(Sequence::create(DelayTime::create(row.wait), elasticMoveBy(0.7, Vec2(row.slideX, 0))));
        return button;
    };
    PlayButton = make(kPlay, kPlay.file);
    // The picture follows the stored effects setting, so sounds that are already off show the off
    // picture from the start.
    VoiceButton = make(kVoice, effects == 0 ? kVoiceOff : kVoice.file);
    scheduleOnce(selector(&MainScreen::Particle1), 1.2f);
    scheduleOnce(selector(&MainScreen::Particle2), 2.4f);
    scheduleOnce(selector(&MainScreen::Particle3), 3.6f);
    ShareButton = make(kShare, kShare.file);
}

// ---------------------------------------------------------------- touches

bool MainScreen::onTouchesBegan(Touch* touch, Event* event) {
    // The touch is kept even when isShare blocks the rest, so touchPoint stays current. After that
    // two separate chains are tried, and one touch can set off an answer in each of them.
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (isShare) return true;
    const Vec2 p = touchPoint;

    // Block A: the title and the characters; the first that answers wins.
    if (isReady(Caption) && hits(Caption, p)) {
        tapTitle();
    } else if (hits(MusicBox, p)) {
        toggleMusic();
    } else if (isReady(SlidingBoy) && slidingBoyArea().containsPoint(p)) {
        tapSlidingBoy();
    } else if (isReady(Rabbit) && kRabbitArea.containsPoint(p)) {
        tapRabbit();
    } else if (isReady(Squirrel) && kSquirrelArea.containsPoint(p)) {
        tapSquirrel();
    }

    // Block B: the tree and the buttons, whatever block A did.
    if (kTreeArea.containsPoint(p)) {
        shakeLeavesAt(p);
    } else if (runsNoAction(ShareButton) && hits(ShareButton, p)) {
        shareScreenshot();
    } else if (runsNoAction(this) && hits(PlayButton, p)) {
        // Reached only when the layer runs no action of its own, so neither the opening zoom nor
        // the two-second ResetShare delay can still be under way.
        leaveForMap();
    } else if (hits(VoiceButton, p)) {
        toggleVoice();
    }
    return true;
}

// English: the letters fly out and back in. Other languages: the caption
// speaks the title and wiggles.
void MainScreen::tapTitle() {
    // The idle hops would disturb the tap's animation. Start_Vocal schedules them again: at once
    // for a caption, and through Title_Entry in English.
    unschedule(selector(&MainScreen::Title_Idle));
    Caption->setOpacity(kBusy);
    TapSound();
    if (LanguageID == kEnglish) {
        markBusyFor(Caption, kEnglishTitleBusy);
        Title_Tap();
        return;
    }
    // Called directly, so the voice starts with the tap and the next idle is set for 3 s later,
    // when the wiggle below has just finished.
    Start_Vocal(0);
    // Stopping the idle may cut a hop short: put the caption back home
    // so it does not creep upward tap after tap.
    Caption->stopAllActions();
    Caption->setPosition(kCaptionHome);
    Caption->setScale(0.9f);
    auto wiggle = [] {
        return Sequence::create(RotateBy::create(0.15, 3), RotateBy::create(0.15, -3), RotateBy::create(0.15, -3),
                                RotateBy::create(0.15, 3));
    };
    // The steps take 0.4 s, three wiggles of 0.6 s and a pause of 0.8 s, 3 s in all. No
    // markBusyFor runs on this path: the FadeIn at the end brings the opacity back to full and so
    // makes the caption ready.
    Caption->runAction(Sequence::create(ScaleTo::create(0.2, 0.85f, 0.95f), ScaleTo::create(0.2, 0.9f, 0.9f), wiggle(),
                                        wiggle(), wiggle(), DelayTime::create(0.8), FadeIn::create(0)));
}

// The music box silences the music and its notes, or brings both back.
void MainScreen::toggleMusic() {
    TapEffect(MusicBox);
    if (music == 1) {
        music = 0;
        // The track is only turned down, not stopped, so it goes on from wherever it has got to
        // when the volume returns.
        audio().setBackgroundMusicVolume(0.0f);
        playEffect("Other button.mp3");
        for (ParticleSystemQuad* notes : Notes) {
            notes->stopSystem();
            notes->setVisible(false);
        }
        return;
    }
    music = 1;
    playEffect("Other button.mp3");
    audio().setBackgroundMusicVolume(1.0f);
    for (ParticleSystemQuad* notes : Notes) notes->setVisible(true);
    // The same spacing of 1.2 s as in the opening, but starting at once. If the music is switched
    // off again before a step is due, restartNotes stops that system straight away.
    scheduleOnce(selector(&MainScreen::Particle1), 0);
    scheduleOnce(selector(&MainScreen::Particle2), 1.2f);
    scheduleOnce(selector(&MainScreen::Particle3), 2.4f);
}

void MainScreen::tapSlidingBoy() {
    // The shadow belongs to the foot of the slide, so it disappears with the new slide and returns
    // after one second.
    Shadows[0]->setVisible(false);
    Shadows[0]->runAction(Sequence::create(DelayTime::create(1), Show::create()));
    TapSound();
    SlidingBoy->setOpacity(kBusy);
    markBusyFor(SlidingBoy, kSlidingBoyBusy);
    // Clears the queued idle clips, so the slide starts now and not after them.
    SlidingBoy->clearTracks();
    SlidingBoy->setAnimation(1, "Slide", false);
    playEffect("Boy_Slide.mp3");
}

void MainScreen::tapRabbit() {
    TapSound();
    Rabbit->setOpacity(kBusy);
    Rabbit->clearTracks();
    Rabbit->setAnimation(1, "HI", false);
    Rabbit->addAnimation(1, "Idle", false, 0);
    // The last voice is cut first so that two do not overlap. update() keeps its own rabbit sound
    // under the same id, so either place can stop the other's.
    stopSound(RabbitVoiceId);
    RabbitVoiceId = playEffect("Rebbit_HI.mp3");
    markBusyFor(Rabbit, kRabbitBusy);
}

// The squirrel climbs up the tree and back down, three climbs long.
void MainScreen::tapSquirrel() {
    // One second up and one down, equal and opposite, so the squirrel ends where it began. The two
    // seconds match kSquirrelBusy.
    Squirrel->runAction(Sequence::create(MoveBy::create(1, Vec2(0, 70)), MoveBy::create(1, Vec2(0, -70))));
    playEffect("squarrle_Climb2.mp3");
    Squirrel->clearTracks();
    Squirrel->setAnimation(1, "Climb_EB", false);
    Squirrel->addAnimation(1, "Climb_EB", false, 0);
    Squirrel->addAnimation(1, "Climb_EB", false, 0);
    fadeBackToReady(Squirrel, kSquirrelBusy);
    markBusyFor(Squirrel, kSquirrelBusy);
}

void MainScreen::shakeLeavesAt(const Vec2& p) {
    TapSound();
    // Each tap adds its own emitter as a child of the layer, so quick taps can leave several
    // bursts showing together.
    auto* leaves = ParticleSystemQuad::create("Tree_Particle.plist");
    leaves->setScale(POSX, POSY);
    leaves->setPosition(p);
    addChild(leaves, 0);
}

// The voice button switches every effect off, or back on with a click.
void MainScreen::toggleVoice() {
    TapEffect(VoiceButton);
    if (effects == 1) {
        effects = 0;
        VoiceButton->setTexture(kVoiceOff);
        audio().setEffectsVolume(0.0f);
        return;
    }
    effects = 1;
    VoiceButton->setTexture(kVoice.file);
    // The volume comes back before the click is played, so the click can be heard. Switching off
    // is silent for the same reason: the volume is already zero.
    audio().setEffectsVolume(1.0f);
    playEffect("Other button.mp3");
}

void MainScreen::onTouchesMoved(Touch* touch, Event* event) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void MainScreen::onTouchesEnded(Touch* touch, Event* event) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    engine::log("", format("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y));
}

// The screenshot is taken inside the tap: the buttons are hidden only while
// the layer is drawn into the picture, so the screen never shows them missing.
void MainScreen::shareScreenshot() {
    // Blocks further taps and the Back key. The method returns with isShare still set, although
    // Touch_Enable turns the dispatcher on again after half a second.
    isShare = true;
    isSharePending = true;
    TapEffect(ShareButton);
    Touch_Disable();
    scheduleOnce(selector(&MainScreen::Touch_Enable), 0.5f);
    playEffect("Other button.mp3");
    // The button returns to the mean of the two screen scales. While this action runs, the share
    // button does not answer, which also prevents a second picture.
    const float pulse = (POSX + POSY) / 2;
    ShareButton->runAction(Sequence::create(ScaleTo::create(0.2, 1.1f * pulse), ScaleTo::create(0.2, pulse)));

    textures().removeAllTextures();
    Scene* scene = director()->getRunningScene();
    // The vertical scale of the scene is taken out while the picture is drawn and put back
    // afterwards. With no running scene these steps are skipped and the layer is drawn all the
    // same.
    const float viewScale = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1.0f);
    const Size window = director()->getWinSize();
    RenderTexture* picture = RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    picture->setPosition(window.width / 2, window.height / 2);

    Sprite* buttons[4] = {VoiceButton, MusicBox, PlayButton, ShareButton};
    // Hiding, drawing and showing happen in one call with no early return, so the four buttons
    // come back even if saving the picture fails.
    for (Sprite* button : buttons) button->setVisible(false);
    picture->begin();
    picture->drawNode(this);
    picture->end();
    if (scene) {
        scene->setScaleY(viewScale);
        scene->setScaleY(ScalePixels / 100);
    }
    const std::string path = files().getWritablePath() + "Image_Save.png";
    if (picture->saveToFile(path)) runtime().trace.write("shot " + Trace::quote("Image_Save.png"));
    demoClass::Open_Share_Sheet();
    for (Sprite* button : buttons) button->setVisible(true);
}

void MainScreen::leaveForMap() {
    // Keeps Back and further taps out during the half second before ReplaceScene. The level map
    // clears the flag when it is built.
    isShare = true;
    auto* burst = ParticleSystemQuad::create("ToolCompleteParticle.plist");
    burst->setScale(POSX, POSY);
    burst->setPosition(PlayButton->getPosition());
    addChild(burst, 0);
    // Must come before the burst's own sound, which it would otherwise cut off.
    audio().stopAllEffects();
    demoClass::QIRPromotion_HideMoreButton();
    playEffect("Tool Complate Particle.mp3");
    Touch_Disable();  // the iris switches input on again when it ends
    MyEffect::ShakingJelly(PlayButton, 1.0f, 0);
    scheduleOnce(selector(&MainScreen::ReplaceScene), 0.5f);
}

void MainScreen::onKeyReleased(int keyCode, Event* event) {
    if (isShare || keyCode != static_cast<int>(KeyCode::Back)) return;
    audio().stopAllEffects();
    demoClass::getInstance();
}

// ---------------------------------------------------------------- steps in time

void MainScreen::ResetShare() { isShare = false; }

// Added one second into the opening, but isShare still holds Back off until ResetShare runs at two
// seconds.
void MainScreen::EnabledKeyBack(float dt) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void MainScreen::Start_Vocal(float dt) {
    playEffect("tollbrook.mp3");
    // Repeats until tapTitle unschedules it. The English interval is 1.7 s, the one for captions 3
    // s.
    schedule(selector(&MainScreen::Title_Idle), LanguageID == kEnglish ? 1.7f : 3.0f);
}

void MainScreen::ShowPopup(float dt) {
    // Input is switched on and then off again within this call, so what counts when it returns is
    // Touch_Disable further down.
    Touch_Enable();
    demoClass::QIRPromotion_ShowHomeScreenPopup(true);
    scheduleOnce(selector(&MainScreen::Touch_Enable), 1);
    demoClass::QIRPromotion_ShowMoreButton();
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic("main screen.mp3", true);
    playEffect("Lullowby.mp3");
    Touch_Disable();
    // The build's enable, still pending, keeps its moment: input returns at 4 s.
    scheduleOnce(selector(&MainScreen::Touch_Enable), 3);
    // Raises the volume only if the player has music on; with music off the new track keeps the
    // volume already set.
    if (music == 1) audio().setBackgroundMusicVolume(1.0f);
}

void MainScreen::restartNotes(int which) {
    // The system is restarted first and stopped again if music is off, so a late timer cannot
    // bring notes up on a silent music box.
    Notes[which]->resetSystem();
    if (music == 0) Notes[which]->stopSystem();
}
void MainScreen::Particle1(float dt) { restartNotes(0); }
void MainScreen::Particle2(float dt) { restartNotes(1); }
void MainScreen::Particle3(float dt) { restartNotes(2); }

void MainScreen::Title_Idle(float dt) {
    if (LanguageID == kEnglish) {
        // The hop runs along the title as a wave: letter 1 starts after 0.15 s and letter 8 after
        // 1.2 s. Letter 9 follows at 1.35 s with three hops in one second. It ends at 2.35 s,
        // before its next turn at 1.7 + 1.35 = 3.05 s.
        for (int i = 1; i <= 8; ++i)
            TitleLetters[i]->runAction(Sequence::create(DelayTime::create(0.15 * i), hopInPlace(0.3, 10)));
        TitleLetters[9]->runAction(Sequence::create(DelayTime::create(1.35), hopInPlace(1.0, 10, 3)));
        return;
    }
    // Five steps of 0.25 s take 1.25 s, so one idle is over well before the next comes 3 s after
    // it.
    Caption->runAction(Sequence::create(ScaleTo::create(0.25, 0.9f * POSX, 0.85f * POSY),
                                        ScaleTo::create(0.25, 0.8f * POSX, 0.9f * POSY), hopInPlace(0.25, 13 * POSY),
                                        ScaleTo::create(0.25, 0.9f * POSX, 0.9f * POSY), hopInPlace(0.25, 13 * POSY)));
}

// The fly-out: letters 1 to 8 leave from their home points (an idle hop may
// have been cut short), letter 9 drops away, and the fly-in follows.
void MainScreen::Title_Tap() {
    for (int i = 1; i <= 8; ++i) {
        TitleLetters[i]->stopAllActions();
        TitleLetters[i]->setPosition(kLetters[i].home);
    }
    TitleLetters[9]->runAction(Sequence::create(elasticMoveBy(0.1, Vec2(0, -150)), Hide::create()));
    // The way back to the start points: letter 1 goes from 81 to -319, where the re-entry expects
    // it. Letters 5 to 8 do the same to the right, from 353 to 1253 for letter 5.
    for (int i = 1; i <= 3; ++i) TitleLetters[i]->runAction(MoveBy::create(0.1, Vec2(-400, 0)));
    TitleLetters[4]->runAction(ScaleTo::create(0.1, 0.0f));
    // The move is over after 0.1 s, when Title_Entry runs, but the scaling lasts 0.3 s. It still
    // ends in time, because these letters wait at least 0.4 s before they sweep in.
    for (int i : {6, 5, 7, 8})
        TitleLetters[i]->runAction(Spawn::create(MoveBy::create(0.1, Vec2(900, 0)), ScaleTo::create(0.3, 1.0f, 1.0f)));
    scheduleOnce(selector(&MainScreen::Title_Entry), 0.1f);
}

void MainScreen::Title_Entry(float dt) {
    // Voice and idle start half a second into the fly-in. The first idle then comes 0.1 + 0.5 +
    // 1.7 = 2.3 s after the tap, just after letter 8 has finished its wobble at 2.2 s.
    scheduleOnce(selector(&MainScreen::Start_Vocal), 0.5f);
    openEnglishTitle(true);
}

void MainScreen::Touch_Enable(float dt) { director()->getEventDispatcher()->setEnabled(true); }
void MainScreen::Touch_Disable() { director()->getEventDispatcher()->setEnabled(false); }

void MainScreen::update(float dt) {
    // Runs each frame, but the stone's mark lets it choose a button only about every 1.2 s. The
    // rest of update() adds one clip to a character whose queue is running out, so its animation
    // goes on without a gap.
    Button_Idle();
    if (isReady(SlidingBoy) && queueRunsDry(SlidingBoy, 1))
        SlidingBoy->addAnimation(1, drawsRareIdle() ? "Idle_EB" : "Idle", false, 0);
    if (isReady(Girl) && queueRunsDry(Girl, 1)) Girl->addAnimation(1, drawsRareIdle() ? "Jump_EB" : "Jump", false, 0);
    if (isReady(FrontBoy) && queueRunsDry(FrontBoy, 1))
        FrontBoy->addAnimation(1, drawsRareIdle() ? "Idle_UI_EB" : "Idle_UI", false, 0);
    // The squirrel and the rabbit queue their idles whatever their marks say.
    if (queueRunsDry(Squirrel, 1)) {
        const char* clip = "Idle";
        if (drawsRareIdle()) {
            const char* choices[3] = {"Idle_EB", "Right", "Up"};
            clip = choices[random32() % 3];
        }
        Squirrel->addAnimation(1, clip, false, 0);
    }
    if (queueRunsDry(Rabbit, 1)) {
        // One number decides between three clips, and the test for 3 comes first: 12 gives
        // Idle_EB, 8 gives Rendon with its sound, and 7 gives Idle.
        const unsigned n = drawIdleNumber();
        if (n % 3 == 0) {
            Rabbit->addAnimation(1, "Idle_EB", false, 0);
        } else if (n % 4 == 0) {
            // This clip has a sound, so it replaces the track and starts at once with it; a queued
            // clip would begin later than its sound.
            Rabbit->clearTracks();
            Rabbit->setAnimation(1, "Rendon", false);
            stopSound(RabbitVoiceId);
            RabbitVoiceId = playEffect("Rebbit_Rendon.mp3");
        } else {
            Rabbit->addAnimation(1, "Idle", false, 0);
        }
    }
}

void MainScreen::Button_Idle() {
    if (!isReady(Stone)) return;
    Stone->setOpacity(kBusy);
    markBusyFor(Stone, kWobbleEvery);
    // Gives 1 to 6, and four of these pick a button. A remainder of 4 gives 5 and wobbles the
    // music box.
    switch (random32() % 6 + 1) {
        case 2:
            MyEffect::SmartJelly(ShareButton, 0.25f, 0);
            break;
        case 3:
            MyEffect::SmartJelly(VoiceButton, 0.25f, 0);
            break;
        case 5:
            MyEffect::SmartJelly(MusicBox, 0.25f, 0);
            break;
        case 6:
            MyEffect::SmartJelly(PlayButton, 0.25f, 0);
            break;
        default:
            break;  // 1 and 4: nothing wobbles
    }
}

void MainScreen::GirlJumpSound(float dt) {
    // The lock turns the call made every frame into one sound about every 1.33 s; ResetJump opens
    // it again. The previous sound is stopped first so that two jumps do not overlap.
    if (JumpSoundLocked) return;
    JumpSoundLocked = true;
    stopSound(JumpSoundId);
    JumpSoundId = playEffect("Girl_Jump.mp3");
    scheduleOnce(selector(&MainScreen::ResetJump), 1.3333f);
}

void MainScreen::ResetJump(float dt) { JumpSoundLocked = false; }

void MainScreen::ReplaceScene(float dt) {
    // The map is built here, at the moment of leaving, so its own one-second steps are scheduled
    // only now.
    director()->replaceScene(TransitionRoundFade::create(0.6f, LevelScreen::createScene()));
}
