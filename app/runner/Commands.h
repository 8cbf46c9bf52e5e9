#pragma once
// The two faces of the harrowmere executable.
//
//   harrowmere [--data DIR] [--lang CODE] [--assets DIR] [--fullscreen]   the game in a window
//   harrowmere --headless [--script FILE] [--trace FILE] [--shots DIR]
//              [--data DIR] [--seed N] [--lang CODE] [--assets DIR]
//
// Both answer the process's exit status.

namespace harrowmere {

int runHeadlessCommand(int argc, char** argv);
int runWindowCommand(int argc, char** argv);
void printUsage();

}  // namespace harrowmere
