#pragma once
// The headless face of the harrowmere executable (the window is
// app/window/WindowCommand.h).
//
//   harrowmere --headless [--script FILE] [--trace FILE] [--shots DIR]
//              [--data DIR] [--seed N] [--lang CODE] [--assets DIR]
//
// It answers the process's exit status. The usage names both faces.

namespace harrowmere {

int runHeadlessCommand(int argc, char** argv);
void printUsage();

}  // namespace harrowmere
