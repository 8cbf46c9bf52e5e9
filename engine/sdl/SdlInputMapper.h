#pragma once
// Turns SDL events into what the engine hears: the mouse is the single finger
// (press, drag while pressed, release, in window pixels), Escape and
// Backspace are the Back key (code 6), focus loss and minimising pause,
// focus gain and restoring resume (each once per change), and closing the
// window ends the loop.

#include <SDL.h>

#include "engine/base/Types.h"
#include "engine/sdl/DesktopHooks.h"

namespace engine {
class EventDispatcher;
}

namespace engine::sdl {

class SdlInputMapper {
public:
    SdlInputMapper(EventDispatcher& dispatcher, const DesktopHooks& hooks) : dispatcher_(dispatcher), hooks_(hooks) {}

    // Handles one event; answers false when it asks the application to quit.
    bool handle(const SDL_Event& event);
    // The window's size in the pixels that mouse positions use.
    void setViewSize(int width, int height);
    bool isPaused() const { return paused_; }
    bool isFingerDown() const { return fingerDown_; }

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void pause();
    void resume();

    EventDispatcher& dispatcher_;
    const DesktopHooks& hooks_;
    bool fingerDown_ = false;
    bool paused_ = false;
    Vec2 lastFinger_;
};

}  // namespace engine::sdl
