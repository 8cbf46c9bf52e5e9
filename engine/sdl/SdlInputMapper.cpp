/*
 * Translates SDL events into single-finger touches, Back key presses and pause or resume hooks.
 * Window size changes go through fitDesign, whose rectangle sets both the dispatcher's view size
 * and the offset subtracted from mouse positions, so the two stay in step. The pressed state gates
 * motion and release, and losing the window clears it, so a drag has one ending: released or
 * cancelled.
 */
#include "engine/sdl/SdlInputMapper.h"

#include "engine/input/EventDispatcher.h"

namespace engine::sdl {

namespace {
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }
// Enter counts only while Alt is held; F11 works with or without modifiers.
bool isFullscreenKey(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}
}  // namespace

// Tries the full width first and falls back to the full height when that is too tall. At 1920x1080
// the width would need 1440 rows, so the height rules and the result is 1440x1080 at x 240; at
// 1000x1000 it is 1000x750 at y 125. The added 2 and 1 round the divisions to the nearest pixel.
// An empty window gives an empty rectangle.
SDL_Rect fitDesign(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0};
    // Whole pixels, the shape kept to within one of them.
    int w = width, h = static_cast<int>((static_cast<long>(width) * 3 + 2) / 4);
    if (h > height) {
        h = height;
        w = static_cast<int>((static_cast<long>(height) * 4 + 1) / 3);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

void SdlInputMapper::setViewSize(int width, int height) {
    fit_ = fitDesign(width, height);
    dispatcher_.setViewSize(Size(static_cast<float>(fit_.w), static_cast<float>(fit_.h)));
}

bool SdlInputMapper::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                fingerDown_ = true;
                // Positions are measured from the picture's corner, not the window's: with bars
                // 240 wide, a press at window x 300 is sent as 60.
                lastFinger_ =
                    Vec2(static_cast<float>(event.button.x - fit_.x), static_cast<float>(event.button.y - fit_.y));
                dispatcher_.touchBegan(lastFinger_);
            }
            break;
        case SDL_MOUSEMOTION:
            // After a cancelled drag the button may still be down; its motion and release are
            // ignored until a new press.
            if (fingerDown_) {
                lastFinger_ =
                    Vec2(static_cast<float>(event.motion.x - fit_.x), static_cast<float>(event.motion.y - fit_.y));
                dispatcher_.touchMoved(lastFinger_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                fingerDown_ = false;
                lastFinger_ =
                    Vec2(static_cast<float>(event.button.x - fit_.x), static_cast<float>(event.button.y - fit_.y));
                dispatcher_.touchEnded(lastFinger_);
            }
            break;
        case SDL_KEYDOWN:
            if (isFullscreenKey(event.key.keysym) && !event.key.repeat && onToggleFullscreen) onToggleFullscreen();
            // Held keys repeat; a phone's Back key does not.
            if (isBackKey(event.key.keysym.sym) && !event.key.repeat) dispatcher_.keyPressed(6);
            break;
        case SDL_KEYUP:
            if (isBackKey(event.key.keysym.sym)) dispatcher_.keyReleased(6);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        default:
            break;
    }
    return true;
}

void SdlInputMapper::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this for resizes made by the program as well as by the user, so a full-screen
        // switch that changes the size also updates the fit.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            setViewSize(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            pause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            resume();
            break;
        default:
            break;
    }
}

// Minimising can bring both a minimised and a focus-lost event; paused_ lets the hook run for the
// first of them only. The touch is cancelled before the hook runs, so the game pauses with no
// finger down.
void SdlInputMapper::pause() {
    // A drag in progress is given up, as a phone does when the app leaves.
    if (fingerDown_) {
        fingerDown_ = false;
        dispatcher_.touchCancelled(lastFinger_);
    }
    if (paused_) return;
    paused_ = true;
    if (hooks_.onPause) hooks_.onPause();
}

void SdlInputMapper::resume() {
    if (!paused_) return;
    paused_ = false;
    if (hooks_.onResume) hooks_.onResume();
}

}  // namespace engine::sdl
