#pragma once
// The values the native methods set and the game reads. They live here, below
// the game, so that the host shell's calls need nothing of the game's classes.

// Set while a scene is starting, leaving or sharing; the Back key and the
// title screen's taps are ignored while it is set.
extern bool isShare;
// Set while the title screen's share waits for the host shell; the share
// also ends when the game comes back to the foreground, so a shell that
// never calls back cannot lock the title for good.
extern bool isSharePending;
// The game's share of the window height in percent (100 at start).
extern float ScalePixels;
