#pragma once
// The animated title screen: a playground under a drifting sky, five
// characters that react to taps, the game's title (eleven flying letters in
// English, one caption picture in the other languages), the music box, and
// the play, voice and share buttons. Several busy marks live in node
// opacities: 255 ready, 254 busy.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ParticleSystemQuad;
class SkeletonAnimation;
}  // namespace engine

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();
    bool init() override;
    ~MainScreen() override = default;
    const char* className() const override { return "MainScreen"; }

    // The per-frame step: button wobble and the characters' idle clips.
    void update(float dt) override;
    // The Back key (code 6): silences the effects and asks the host shell.
    void onKeyReleased(int keyCode, engine::Event* event);

    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // Timed steps, in the order the screen's life meets them.
    void ResetShare();
    void Start_Vocal(float dt);
    void ShowPopup(float dt);
    void Particle1(float dt);
    void Particle2(float dt);
    void Particle3(float dt);
    void Title_Idle(float dt);
    void Title_Tap();
    void Title_Entry(float dt);
    void Touch_Enable(float dt = 0);
    void Touch_Disable();
    void EnabledKeyBack(float dt);
    void Button_Idle();
    void GirlJumpSound(float dt);
    void ResetJump(float dt);
    void ReplaceScene(float dt);

    // Members in the order the screen declares them; plain references into the tree.
    engine::Vec2 CloudStart[3];
    engine::Sprite* Background = nullptr;
    engine::Sprite* Tree1 = nullptr;
    engine::Sprite* Tree2 = nullptr;
    engine::Sprite* Swing = nullptr;
    engine::Sprite* Slide = nullptr;
    engine::Sprite* Stone = nullptr;  // its opacity is the button-wobble timer
    engine::Sprite* SlideTop = nullptr;
    engine::Sprite* Clouds[3] = {};
    engine::Sprite* Birds[2] = {};
    engine::Sprite* Shadows[5] = {};
    engine::Sprite* Caption = nullptr;  // its opacity is the title's busy mark
    engine::Sprite* TitleLetters[11] = {};
    engine::Sprite* PlayButton = nullptr;
    engine::Sprite* VoiceButton = nullptr;
    engine::Sprite* MusicBox = nullptr;
    engine::Sprite* ShareButton = nullptr;
    engine::Vec2 touchPoint;
    uint32_t RabbitVoiceId = 0;
    uint32_t JumpSoundId = 0;
    bool JumpSoundLocked = false;
    engine::ParticleSystemQuad* Notes[3] = {};  // blue, green, pink
    std::vector<std::string> DecorNames;
    std::vector<engine::Vec2> DecorPositions;
    engine::SkeletonAnimation* Rabbit = nullptr;
    engine::SkeletonAnimation* Girl = nullptr;
    engine::SkeletonAnimation* FrontBoy = nullptr;
    engine::SkeletonAnimation* SlidingBoy = nullptr;
    engine::SkeletonAnimation* Squirrel = nullptr;

private:
    void buildMusicBox();
    void buildDecor();
    void startOpening();
    void buildSky();
    void buildGround();
    void buildTitle();
    void buildCharacters();
    void buildButtons();
    void openEnglishTitle(bool reentry);
    // The touch's answers, one per thing a child taps.
    void tapTitle();
    void toggleMusic();
    void tapSlidingBoy();
    void tapRabbit();
    void tapSquirrel();
    void shakeLeavesAt(const engine::Vec2& point);
    void toggleVoice();
    void restartNotes(int which);
    void shareScreenshot();
    void leaveForMap();
};
