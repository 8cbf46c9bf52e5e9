#pragma once
// Turns SDL events into what the engine hears: the mouse is the single finger
// (press, drag while pressed, release, in window pixels), Escape and
// Backspace are the Back key (code 6), focus loss and minimising pause,
// focus gain and restoring resume (each once per change), and closing the
// window ends the loop. The 4:3 picture keeps its shape in any window (see
// fitDesign), and the mouse is mapped through the same fit. F11 and Alt+Enter
// ask for full screen to be toggled.

#include <SDL.h>

#include <functional>

#include "engine/base/Design.h"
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
    std::function<void()> onToggleFullscreen;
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
    SDL_Rect fit_{0, 0, static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)};
};

// The largest rectangle of the design's 4:3 shape that fits a target of that
// size, centred: bars at the sides or at top and bottom fill the rest.
SDL_Rect fitDesign(int width, int height);

}  // namespace engine::sdl
