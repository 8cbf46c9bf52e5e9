#pragma once
// The desktop face of the harrowmere executable: the game in a window with
// real sound, and the offscreen drawing the headless face's shots use.
//
//   harrowmere [--data DIR] [--lang CODE] [--assets DIR] [--fullscreen]
//
// It answers the process's exit status.

namespace harrowmere {

int runWindowCommand(int argc, char** argv);

// Gives every GameRunner made afterwards SDL's picture decoder and offscreen
// renderer, so shots and the game's render textures are drawn.
void installDesktopDrawing();

}  // namespace harrowmere
